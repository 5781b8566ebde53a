"""Plays the browser edition with real keys and clicks in a real browser
while Orca runs, and checks in Orca's debug log, line by line, what it
would have said, as orca_player.py does for the desktop: the faces of the
first deal; after a move by Space on a focused arrow or by a click, the
faces of the dice that turned and, in help mode, the counter once; the
counter when help mode comes on (by the keyboard, through the Aide menu);
on a win, by Space and by a click, as the question box takes the focus:
the faces of the dice that the winning move turned, the counter in help
mode and the banner, then the question, then Oui; the three new faces
after Oui (by Return, then by Alt+O) and after Jeu > Rejouer (by the
keyboard); nothing said twice; and, in browse mode, Down going from the
menu bar into the window, through the title, the dice and their arrows.
Every wait is bounded; the first failure names the browser and what was
expected, and quotes what Orca said.

    web_orca_player.py LOG URL WORK BROWSER...

BROWSER is firefox or chromium; each runs in turn on a profile of its own
in WORK, and the transcript of each game is printed."""

import os
import re
import signal
import subprocess
import sys
import time

import pyatspi

from atspi_tree import ARROWS, DICE, Failed, find, press, subtree, wait_for
from orca_player import (SAY_ALL, SETTING_2, Speech, checked_marker, click, counter_name, dice_names, expect_faces,
                         key, move, turned_dice)

BANNER = "Bravo , vous avez gagné !!!"
QUESTION = "voulez vous rejouer"
TITLE_OF_QUESTION = "bravo"
# A won die shows its six in front; from every die on 2, the middle die's
# down-arrow (Command8) wins.
WON_FACES = [f"Dé {'du' if die == 'milieu' else 'de'} {die} : face 6 (jaune) devant" for die in DICE]
SETTING_1 = SETTING_2.replace("2", "1")
TITLE = "les torvanes"
# What Orca says as the page's own announcements: the faces, the counter.
ANNOUNCEMENT = re.compile(r"^(Dé (de|du) \S+ : face|Coups restants : )")
FIREFOX_PREFERENCES = """\
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.newtab.preload", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("startup.homepage_welcome_url", "");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.sessionstore.resume_from_crash", false);
user_pref("app.update.enabled", false);
"""


class PageSpeech(Speech):
    """Orca's speech, which also fails when an announcement of the page is
    said twice between two marks, or a counter with its number twice."""

    def mark(self):
        said = [line.rstrip(". ") for line in self.since_mark() if ANNOUNCEMENT.match(line)]
        for line in said:
            if said.count(line) > 1:
                raise Failed(f'Orca said "{line}" {said.count(line)} times: {self.since_mark()}')
            if re.search(r"Coups restants : (\d+) \1\b", line):
                raise Failed(f'Orca said the counter\'s number twice: "{line}"')
        super().mark()


def start_browser(browser, url, profile):
    os.makedirs(profile, exist_ok=True)
    if browser == "firefox":
        with open(os.path.join(profile, "user.js"), "w", encoding="utf-8") as preferences:
            preferences.write(FIREFOX_PREFERENCES)
        command = ["firefox-esr", "--no-remote", "--profile", profile, url]
    else:
        os.makedirs(os.path.join(profile, "Default"), exist_ok=True)
        with open(os.path.join(profile, "Default", "Preferences"), "w", encoding="utf-8") as preferences:
            preferences.write('{"translate": {"enabled": false}}')
        command = ["chromium", "--no-sandbox", "--force-renderer-accessibility", f"--user-data-dir={profile}",
                   "--no-first-run", "--no-default-browser-check", "--password-store=basic", "--start-maximized",
                   url]
    return subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True,
                            env={**os.environ, "GNOME_ACCESSIBILITY": "1"})


def stop_browser(process):
    try:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait(timeout=10)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass


def page_document(browser):
    """The page's document, once its window shows the arrows."""
    desktop = pyatspi.Registry.getDesktop(0)
    application_name = "Firefox" if browser == "firefox" else "Chromium"
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is None or application.name != application_name:
            continue
        for node in subtree(application):
            if node.getRoleName() == "document web" and node.name == TITLE \
                    and find(node, "push button", ARROWS[0]) is not None:
                return node
    return None


def focused(document):
    for node in subtree(document):
        if node.getState().contains(pyatspi.STATE_FOCUSED) and node.getRoleName() != "document web":
            return node
    return None


def stop_say_all(speech):
    """Orca reads a page that has loaded (say-all), its caret, and in
    Chromium the focus, going along, and a key pressed meanwhile may only
    stop it: Control stops it, once it has started."""
    speech.expect("that the page has loaded", lambda line: line.startswith(f"Chargement de {TITLE} terminé"))
    try:
        speech.expect("say-all", lambda line: line.startswith(SAY_ALL), seconds=5)
    except Failed:
        pass
    for _ in range(5):
        key("ctrl")
        speech.mark()
        time.sleep(2)
        if not any(line.startswith(SAY_ALL) for line in speech.since_mark()):
            return
    raise Failed(f"Orca's say-all went on after Control: {speech.since_mark()}")


def menu_command(speech, letter):
    """Alt and the menu's letter opens it on its first item, which Return
    runs."""
    speech.mark()
    key(f"alt+{letter}")
    time.sleep(1)
    key("Return")


def win(speech, document, button, by_mouse, with_counter):
    """The winning move, by Space on its focused arrow or by a click: as
    the question box takes the focus, Orca says the faces of the dice that
    the move turned, the counter at 0 in help mode and the banner, then the
    question, then "Oui"; each once, with nothing of the page said
    besides. Returns what it said."""
    arrow = find(document, "push button", ARROWS[button - 1])
    if not by_mouse and not arrow.getState().contains(pyatspi.STATE_FOCUSED):
        speech.mark()
        arrow.queryComponent().grabFocus()
        speech.expect(f'the arrow "{ARROWS[button - 1]}" when it takes the focus',
                      lambda line: line.startswith(ARROWS[button - 1]))
    speech.mark()
    if by_mouse:
        click(arrow)
    else:
        key("space")
    how = f"{'a click on' if by_mouse else 'Space on'} {ARROWS[button - 1]}"
    heard = speech.expect(f'"Oui" focused after the win by {how}', lambda line: line.startswith("Oui"))
    # Whatever else comes (a message said late, or twice) comes meanwhile.
    time.sleep(3)
    said = speech.since_mark()
    words = [WON_FACES[die] for die in turned_dice(button)] + (["Coups restants : 0"] if with_counter else []) + [BANNER]
    told = " ".join(line.strip() for line in heard)
    places = [told.find(part) for part in [TITLE_OF_QUESTION, *words, QUESTION]]
    if -1 in places or places != sorted(places):
        raise Failed(f'after the win by {how}, Orca did not say the question box "{TITLE_OF_QUESTION}", {words}, '
                     f'then the question, before "Oui": {heard}')
    everything = " ".join(said)
    for part in [*words, QUESTION, *WON_FACES]:
        if everything.count(part) > 1:
            raise Failed(f'after the win by {how}, Orca said "{part}" {everything.count(part)} times: {said}')
    unasked = [line for line in said if ANNOUNCEMENT.match(line) and line not in heard]
    if unasked:
        raise Failed(f"after the win by {how}, Orca said more of the page than the question's words: {said}")
    return said


def answer(speech, document, keys, what):
    """Answers the question by `keys`: Orca says the new game's faces. The
    window, inert while the question waited, comes back into the tree as
    the page takes the answer."""
    speech.mark()
    key(keys)
    wait_for(f"the dice back in the window after {what}", lambda: dice_names(document))
    expect_faces(speech, document, (0, 1, 2), False, what=f"the faces of the new game after {what}")
    time.sleep(1)


def follow_the_plan(speech, document):
    """Presses the marked arrow, the second step by a click, until the
    last step, which wins by Space."""
    steps = 0
    while True:
        button = wait_for("the marker of the next step", lambda: checked_marker(document))
        if counter_name(document) == "Coups restants : 1":
            return win(speech, document, button, by_mouse=False, with_counter=True)
        move(speech, document, button, by_mouse=steps == 1)
        steps += 1


def browse_down(speech, document):
    """Browse mode from the top: Down reads the title, the menu bar, then
    the window's dice and arrows, in order."""
    speech.mark()
    key("ctrl+Home")
    read = speech.expect(f'the title "{TITLE}" at the top', lambda line: line.rstrip(". ") == TITLE, seconds=15)[-1:]
    first_die = dice_names(document, (0,))[0]
    for _ in range(12):
        speech.mark()
        key("Down")
        speech.expect("a line after Down", lambda line: line.strip() != "", seconds=10)
        time.sleep(0.5)
        read += speech.since_mark()
        if any(line.startswith(ARROWS[0]) for line in read):
            break
    place = {name: next((index for index, line in enumerate(read) if line.startswith(name)), None)
             for name in ("Jeu", first_die, ARROWS[0])}
    if None in place.values() or list(place.values()) != sorted(place.values()):
        raise Failed(f'Down in browse mode did not go from the menu bar to "{first_die}" and '
                     f'"{ARROWS[0]}": {read}')
    return read


def play(browser, url, work, speech):
    """A whole game in `browser`; returns all that Orca said meanwhile, each
    part of the game under a heading."""
    begin = len(speech.lines())
    headings = []

    def part(heading):
        headings.append((len(speech.lines()), f"# {heading}"))

    part(f"{browser}: the page loads")
    speech.mark()
    process = start_browser(browser, url, os.path.join(work, f"profile-{browser}"))
    try:
        document = wait_for(f"the page in {browser}", lambda: page_document(browser), seconds=90)
        expect_faces(speech, document, (0, 1, 2), False, what="the faces of the first deal")
        wait_for("the focus on an arrow", lambda: (focused(document) or document).name in ARROWS)
        stop_say_all(speech)

        # A known position, which two moves cannot win: every die on 1.
        speech.mark()
        press(find(document, "push button", SETTING_1))
        expect_faces(speech, document, (0, 1, 2), False, what="the faces of the diagnostic setting 1")

        part("Space on the focused arrow, then a click on another")
        move(speech, document, 2, with_counter=False)
        move(speech, document, 9, by_mouse=True, with_counter=False)

        part("Aide > Afficher l'aide, by the keyboard")
        menu_command(speech, "a")
        speech.expect("the counter when help comes on",
                      lambda line: line.rstrip(". ") == (counter_name(document) or "?"))
        part("a known game: the diagnostic setting 2")
        speech.mark()
        press(find(document, "push button", SETTING_2))
        expect_faces(speech, document, (0, 1, 2), True, what="the faces of the diagnostic setting")

        part("the markers followed to the win, the second step by a click, the last by Space")
        follow_the_plan(speech, document)

        part("Oui: a new game")
        answer(speech, document, "Return", "Oui")

        part("Jeu > Rejouer, by the keyboard")
        menu_command(speech, "j")
        expect_faces(speech, document, (0, 1, 2), False, what="the faces of the new game after Jeu > Rejouer")
        time.sleep(1)

        part("every die on 2, then a win by a click")
        speech.mark()
        press(find(document, "push button", SETTING_2))
        expect_faces(speech, document, (0, 1, 2), False, what="the faces of the diagnostic setting 2")
        win(speech, document, 8, by_mouse=True, with_counter=False)

        part("Alt+O: a new game")
        answer(speech, document, "alt+o", "Alt+O")

        part("browse mode: Control+Home, then Down")
        browse_down(speech, document)
        speech.mark()
    finally:
        stop_browser(process)
    said = speech.lines()
    transcript = []
    for index in range(begin, len(said) + 1):
        transcript += [heading for at, heading in headings if at == index]
        if index < len(said):
            transcript.append(said[index].strip())
    return transcript


def main():
    log, url, work, browsers = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    # Stopped by timeout(1): the browser is stopped too (play's finally).
    signal.signal(signal.SIGTERM, lambda number, frame: sys.exit(1))
    speech = PageSpeech(log)
    try:
        speech.expect("that the screen reader started", lambda line: "activé" in line, seconds=240)
        for browser in browsers:
            started = time.monotonic()
            try:
                transcript = play(browser, url, work, speech)
            except Failed as failure:
                raise Failed(f"{browser}: {failure}") from None
            print("\n".join(transcript))
            print(f"# {browser}: {time.monotonic() - started:.0f} s")
    except Failed as failure:
        print(f"orca: {failure}", file=sys.stderr)
        return 1
    print(f"orca: every check passed in {', '.join(browsers)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
