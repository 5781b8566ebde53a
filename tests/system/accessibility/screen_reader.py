"""Walks the real game's accessibility tree over AT-SPI as a screen reader
does, presses controls through their Action interface and listens for
name changes. Every wait is bounded; the first failure ends the walk with
a message naming what was expected."""

import re
import sys

import pyatspi

from atspi_tree import ARROWS, Failed, applications, find, game_frame, press, showing_window, subtree, wait_for

SETTING = "Réglage de diagnostic {0} : mettre les trois dés sur la position {0} plus le décalage"
UNSEEN = "hors de la partie visible de la fenêtre"
MEANINGLESS = re.compile(r"^(Command\d+|Label\d|Text\d|Option\d.*|\d+|\W*)$")

heard_name_changes = []


def expect(condition, message):
    if not condition:
        raise Failed(message)


def on_name_change(event):
    heard_name_changes.append(event.source.name)


def walk(pid):
    wait_for("the game on the accessibility bus", lambda: next(applications(pid), None))
    frame = wait_for('the frame "les torvanes"', lambda: game_frame(pid))

    for arrow in ARROWS:
        expect(find(frame, "push button", arrow), f'no push button "{arrow}"')

    for node in subtree(frame):
        if node.getState().contains(pyatspi.STATE_FOCUSABLE) or node.getRoleName() == "label":
            expect(not MEANINGLESS.match(node.name or ""),
                   f'a {node.getRoleName()} is heard as "{node.name}"')
    for setting in range(1, 7):
        button = find(frame, "push button", SETTING.format(setting))
        expect(button, f'no push button "{SETTING.format(setting)}"')
        expect(UNSEEN in button.description, f"diagnostic setting {setting} has no description")
    for role, name in (("push button", "Quitter immédiatement"), ("text", "Décalage de diagnostic"),
                       ("text", "Copie du plan de solution"), ("label", "Position du dé de gauche"),
                       ("label", "Position du dé du milieu"), ("label", "Position du dé de droite"),
                       ("radio button", "Aucun coup indiqué")):
        control = find(frame, role, name)
        expect(control, f'no {role} "{name}"')
        expect(UNSEEN in control.description, f'"{name}" has no description')
    expect(find(frame, "label", "Bandeau"), 'no empty banner "Bandeau"')

    # Setting 1 with Text2 at "0" puts every die on 1: a plan of 14 steps.
    press(find(frame, "push button", SETTING.format(1)))
    wait_for('the counter "Coups restants : 14"', lambda: find(frame, "label", "Coups restants : 14"))
    left_die = wait_for("the left die on face 1",
                        lambda: find(frame, "image", "Dé de gauche : face 1 (vert) devant"))

    # The up-arrow of the middle die turns all three dice from 1 to 5.
    pyatspi.Registry.registerEventListener(on_name_change, "object:property-change:accessible-name")
    press(find(frame, "push button", "Dé du milieu : tourner vers le haut"))
    wait_for('the counter "Coups restants : 13"', lambda: find(frame, "label", "Coups restants : 13"))
    for die in ("Dé de gauche", "Dé du milieu", "Dé de droite"):
        wait_for(f"{die} on face 5", lambda: find(frame, "image", f"{die} : face 5 (cyan) devant"))
    expect(left_die.name == "Dé de gauche : face 5 (cyan) devant", "the left die's name did not follow its face")
    wait_for("the name-change events of the counter and the dice",
             lambda: "Coups restants : 13" in heard_name_changes
             and "Dé du milieu : face 5 (cyan) devant" in heard_name_changes, seconds=10)

    # The info window, opened from the menu bar, is a dialog with its texts.
    press(find(frame, "menu item", "Info"))
    info = wait_for('a dialog "info"', lambda: showing_window("info", {"dialog"}, pid))
    expect(find(info, "label", "Les torvanes"), 'the info window has no title text "Les torvanes"')
    expect(any(node.getRoleName() == "label" and "édition" in (node.name or "") for node in subtree(info)),
           "the info window has no notice")
    press(find(info, "push button", "Ok"))
    wait_for("the info window to close", lambda: showing_window("info", {"dialog"}, pid) is None)

    # Setting 6 puts every die on 6 and wins at once: the question box.
    press(find(frame, "push button", SETTING.format(6)))
    question = wait_for('the question box "bravo"', lambda: showing_window("bravo", {"alert", "dialog"}, pid))
    wait_for("the banner's victory text",
             lambda: find(frame, "label", "... Bravo , vous avez gagné !!!"))
    expect(find(frame, "label", "Coups restants : 0"), 'the counter is not "Coups restants : 0" after the win')
    expect(any("voulez vous rejouer" in (node.name or "") for node in subtree(question)),
           'the question box does not say "voulez vous rejouer"')
    expect(find(question, "push button", "Oui"), 'the question box has no "Oui"')
    no = find(question, "push button", "Non")
    expect(no, 'the question box has no "Non"')
    press(no)


def main():
    pid = int(sys.argv[1])
    try:
        walk(pid)
    except Failed as failure:
        print(f"screen reader: {failure}", file=sys.stderr)
        return 1
    print("screen reader: every check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
