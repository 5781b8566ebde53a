"""Plays the real game with real keys and clicks while Orca runs, and checks
in Orca's debug log, line by line, what it would have said: the faces after
a move by key or by mouse, the counter in help mode, the victory banner
before the replay question, the faces of every new game, the markers and
the counter in flat review, and the rules read line by line and by say-all.
Every wait is bounded; the first failure names what was expected and
quotes what Orca said."""

import os
import re
import subprocess
import sys
import time

import pyatspi

from atspi_tree import (ARROWS, MARKERS, Failed, find, game_frame, press, pump_events, showing_window, subtree,
                        wait_for)

# What Orca speaks, and what its say-all speaks, line by line.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)' ?\[?\{'established|SAY ALL: \[.*?\] '(.*)' \(\d+-\d+, current")
SETTING_2 = "Réglage de diagnostic 2 : mettre les trois dés sur la position 2 plus le décalage"
SAY_ALL = "say-all: "
RULES_TITLE = "les torvanes — règles du jeu"
VERBOSE = bool(os.environ.get("TORVANES_ORCA_VERBOSE"))


class Speech:
    """What Orca said, from its log; `expect` looks only at what it said
    since the last `mark`."""

    def __init__(self, log):
        self.log = log
        self.start = 0

    def lines(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as text:
                return [spoken or SAY_ALL + said_all for spoken, said_all in SPOKEN.findall(text.read())]
        except FileNotFoundError:
            return []

    def since_mark(self):
        return [line.strip() for line in self.lines()[self.start:]]

    def mark(self):
        self.start = len(self.lines())

    def expect(self, what, heard, seconds=60):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            pump_events()
            lines = self.since_mark()
            for index, line in enumerate(lines):
                if heard(line):
                    if VERBOSE:
                        print("\n".join(f"  heard: {said}" for said in lines[:index + 1]))
                    return lines[:index + 1]
            time.sleep(0.2)
        raise Failed(f"Orca never said {what}; it said: {self.since_mark()}")


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "150", *names], check=True)


def click(accessible):
    extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", "--sync", str(extents.x + extents.width // 2),
                    str(extents.y + extents.height // 2), "click", "1"], check=True)


def dice_names(frame, dice=(0, 1, 2)):
    images = [node for node in subtree(frame) if node.getRoleName() == "image"
              and (node.name or "").startswith("Dé ")]
    images.sort(key=lambda image: image.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x)
    return [images[die].name for die in dice]


# A label on the desktop, a status bar in the browsers.
def counter_name(frame):
    for node in subtree(frame):
        if node.getRoleName() in ("label", "status bar") and (node.name or "").startswith("Coups restants : "):
            return node.name
    return None


def checked_marker(frame):
    for node in subtree(frame):
        if node.getRoleName() == "radio button" and node.name in MARKERS \
                and node.getState().contains(pyatspi.STATE_CHECKED):
            return MARKERS.index(node.name) + 1
    return None


# The dice an arrow turns: its own and the middle one, or all three.
def turned_dice(button):
    return (0, 1, 2) if 5 <= button <= 8 else tuple(sorted({(button - 1) // 4, 1}))


def expect_faces(speech, frame, dice, with_counter, banner=None, what="the faces"):
    def expected():
        parts = dice_names(frame, dice)
        if with_counter:
            parts.append(counter_name(frame))
        if banner:
            parts.append(banner)
        return ". ".join(parts)
    # Read anew at every look: the names on the bus may lag behind Orca.
    # Orca ends each message with a full stop.
    return speech.expect(f'{what}: "{expected()}" (as the dice are named now)',
                         lambda line: line.rstrip(".") == expected().rstrip("."))


def move(speech, frame, button, by_mouse=False, with_counter=True, banner=None):
    arrow = find(frame, "push button", ARROWS[button - 1])
    if by_mouse:
        speech.mark()
        click(arrow)
    else:
        if not arrow.getState().contains(pyatspi.STATE_FOCUSED):
            speech.mark()
            arrow.queryComponent().grabFocus()
            speech.expect(f'the arrow "{ARROWS[button - 1]}" when it takes the focus',
                          lambda line: line.startswith(ARROWS[button - 1]))
        speech.mark()
        key("space")
    heard = expect_faces(speech, frame, turned_dice(button), with_counter, banner,
                         f"the faces after {'a click on' if by_mouse else 'Space on'} {ARROWS[button - 1]}")
    if not by_mouse and any(line.startswith(ARROWS[button - 1]) for line in heard):
        raise Failed(f"Space re-read the arrow's name: {heard}")
    return heard


def flat_review_lines(speech):
    """The lines of the window in flat review, from the top down."""
    speech.mark()
    key("KP_Subtract")
    speech.expect("that flat review started", lambda line: "balayage" in line, seconds=10)
    speech.mark()
    key("Insert+KP_Home")
    lines = [speech.expect("the top line in flat review", lambda line: True, seconds=10)[-1]]
    while len(lines) < 12:
        speech.mark()
        key("KP_Page_Up")
        try:
            lines.append(speech.expect("the next line in flat review", lambda line: True, seconds=4)[-1])
        except Failed:  # the bottom line: Orca says nothing more
            break
    return lines


def read_the_rules(speech, frame):
    """The rules viewer: its title, then line by line, then say-all from the top."""
    speech.mark()
    press(find(frame, "menu item", "règles"))
    heard = speech.expect(f'the rules\' title "{RULES_TITLE}"', lambda line: line.startswith(RULES_TITLE))
    viewer = wait_for("the rules viewer", lambda: showing_window(RULES_TITLE, {"frame"}))
    document = wait_for("the rules' text", lambda: next(
        node for node in subtree(viewer) if node.name == RULES_TITLE and "Text" in pyatspi.listInterfaces(node)))
    text = document.queryText().getText(0, -1)
    read = []
    while len(read) < 3:
        # A Down pressed while Orca still presents the new window may go
        # unspoken: another Down then reads on.
        for attempt in range(3):
            speech.mark()
            key("Down")
            try:
                heard += speech.expect("a line of the rules after Down", lambda line: line.strip() in text,
                                       seconds=15 if attempt < 2 else 60)
                break
            except Failed:
                if attempt == 2:
                    raise
        read.append(heard[-1].strip())
    places = [text.find(line) for line in dict.fromkeys(read)]
    if len(places) < 2 or places != sorted(places):
        raise Failed(f"Down did not read the rules line by line: {read}")
    key("ctrl+Home")
    time.sleep(1)
    speech.mark()
    key("KP_Add")
    first_line = text.strip().splitlines()[0].strip()
    heard += speech.expect(f'say-all from the top: "{first_line}"', lambda line: line.strip() == SAY_ALL + first_line)
    heard += speech.expect("say-all going on", lambda line: line.startswith(SAY_ALL) and line.strip() != SAY_ALL + first_line
                           and line[len(SAY_ALL):].strip() in text)
    key("Escape")
    return heard


def play(game, speech):
    speech.expect("that the screen reader started", lambda line: "activé" in line, seconds=240)
    speech.mark()
    process = subprocess.Popen([game])
    frame = wait_for('the frame "les torvanes"', lambda: game_frame(process.pid))
    transcript = ["# start"]
    # The three faces of the first deal, once the focus is in the window.
    transcript += expect_faces(speech, frame, (0, 1, 2), False, what="the faces of the first deal")

    transcript.append("# Space on the focused arrow, then a click")
    transcript += move(speech, frame, 2, with_counter=False)
    transcript += move(speech, frame, 9, by_mouse=True, with_counter=False)

    transcript.append("# help on, then a known game: every die on 2")
    speech.mark()
    press(find(frame, "menu item", "Afficher l'aide"))
    transcript += speech.expect("the counter when help comes on", lambda line: line.rstrip(".") == counter_name(frame))
    speech.mark()
    press(find(frame, "push button", SETTING_2))
    transcript += expect_faces(speech, frame, (0, 1, 2), True, what="the faces of the diagnostic setting")

    # Flat review: the marked arrow as the next step, the counter with its value.
    marked = checked_marker(frame)
    lines = flat_review_lines(speech)
    if VERBOSE:
        print("\n".join(f"  flat review: {line}" for line in lines))
    review = " | ".join(lines)
    if not re.search(rf"(^|[^n] )sélectionné {re.escape(MARKERS[marked - 1])}", review):
        raise Failed(f'flat review does not read "{MARKERS[marked - 1]}" as selected: {lines}')
    if counter_name(frame) not in review:
        raise Failed(f'flat review does not read "{counter_name(frame)}": {lines}')
    key("KP_Subtract")

    transcript.append("# the plan followed to the win")
    steps = 0
    while True:
        button = checked_marker(frame)
        last = counter_name(frame) == "Coups restants : 1"
        by_mouse = steps == 1
        banner = "Bravo , vous avez gagné !!!" if last else None
        heard = move(speech, frame, button, by_mouse=by_mouse, banner=banner)
        transcript += heard
        steps += 1
        if last:
            break
    question = speech.expect("the replay question after the banner", lambda line: "voulez vous rejouer" in line)
    transcript += question[len(heard):]
    transcript.append("# Oui: a new game")
    speech.mark()
    key("Return")
    transcript += expect_faces(speech, frame, (0, 1, 2), False, what="the faces of the new game after Oui")
    transcript.append("# Jeu > Rejouer")
    speech.mark()
    press(find(frame, "menu item", "Rejouer"))
    transcript += expect_faces(speech, frame, (0, 1, 2), False, what="the faces of the new game after Rejouer")

    transcript.append("# the rules")
    transcript += read_the_rules(speech, frame)
    print("\n".join(transcript))
    process.kill()


def main():
    game, log = sys.argv[1], sys.argv[2]
    speech = Speech(log)
    try:
        play(game, speech)
    except Failed as failure:
        print(f"orca: {failure}", file=sys.stderr)
        return 1
    print("orca: every check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
