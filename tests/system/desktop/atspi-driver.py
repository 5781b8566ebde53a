#!/usr/bin/python3
"""Drives the game through the accessibility bus (AT-SPI), as assistive
technology does: the only input that reaches a client under a compositor
with no input devices. Every wait is bounded (20 s).

  atspi-driver.py faces               waits for the main window, answering Yes to
                                      a replay question first; prints the front
                                      faces its three dice announce
  atspi-driver.py press NAME WINDOW   presses the control NAME of the window WINDOW
  atspi-driver.py shown WINDOW        waits until the window WINDOW shows
  atspi-driver.py gone WINDOW         waits until no window WINDOW shows
"""
import re
import sys

from atspi_tree import GAME_APPLICATION, Failed, find, game_frame, press, showing_window, subtree, wait_for

DIE_NAMES = ("Dé de gauche", "Dé du milieu", "Dé de droite")
SECONDS = 20


def window(name):
    return wait_for(f"the window {name!r}", lambda: showing_window(name, application=GAME_APPLICATION), SECONDS)


def press_control(name, window_name):
    control = find(window(window_name), None, name)
    if control is None:
        raise Failed(f"no control {name!r} to press in {window_name!r}")
    press(control)


def faces():
    frame = wait_for("the game's window", lambda: game_frame(application=GAME_APPLICATION), SECONDS)
    announced = {}
    for control in subtree(frame):
        match = re.fullmatch(r"(.*) : face (\d) \(.*\) devant", control.name or "")
        if match and match.group(1) in DIE_NAMES:
            announced[match.group(1)] = match.group(2)
    if len(announced) != 3:
        raise Failed(f"the dice announce {announced}")
    print(" ".join(announced[die] for die in DIE_NAMES))


def main(command, *arguments):
    if command == "faces":
        faces()
    elif command == "press":
        press_control(*arguments)
    elif command == "shown":
        window(arguments[0])
    elif command == "gone":
        wait_for(f"the window {arguments[0]!r} to close",
                 lambda: showing_window(arguments[0], application=GAME_APPLICATION) is None, SECONDS)
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    try:
        main(*sys.argv[1:])
    except Failed as failure:
        sys.exit(str(failure))
