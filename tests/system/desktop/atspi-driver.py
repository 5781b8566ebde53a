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
import time

import pyatspi

APPLICATION = "les-torvanes"
GAME_WINDOW = "les torvanes"
DIE_NAMES = ("Dé de gauche", "Dé du milieu", "Dé de droite")


def windows():
    """The application's top-level windows that show, by name."""
    shown = {}
    for application in pyatspi.Registry.getDesktop(0):
        if application is None or application.name != APPLICATION:
            continue
        for window in application:
            if window is not None and window.getState().contains(pyatspi.STATE_SHOWING):
                shown[window.name] = window
    return shown


def descendants(accessible):
    for child in accessible:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def waited(condition, what):
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.1)
    sys.exit(f"timed out waiting for {what}")


def press(name, window_name):
    window = waited(lambda: windows().get(window_name), f"the window {window_name!r}")
    for control in descendants(window):
        if control.name != name:
            continue
        action = control.queryAction()
        for index in range(action.nActions):
            if action.getName(index) == "Press":
                action.doAction(index)
                return
    sys.exit(f"no control {name!r} to press in {window_name!r}")


def faces():
    def game_window():
        shown = windows()
        if "bravo" in shown:  # a deal solved at once asks first
            press("Oui", "bravo")
            return None
        return shown.get(GAME_WINDOW)

    window = waited(game_window, "the game's window")
    announced = {}
    for control in descendants(window):
        match = re.fullmatch(r"(.*) : face (\d) \(.*\) devant", control.name or "")
        if match and match.group(1) in DIE_NAMES:
            announced[match.group(1)] = match.group(2)
    if len(announced) != 3:
        sys.exit(f"the dice announce {announced}")
    print(" ".join(announced[die] for die in DIE_NAMES))


def main(command, *arguments):
    if command == "faces":
        faces()
    elif command == "press":
        press(*arguments)
    elif command == "shown":
        waited(lambda: arguments[0] in windows(), f"the window {arguments[0]!r}")
    elif command == "gone":
        waited(lambda: arguments[0] not in windows(), f"the window {arguments[0]!r} to close")
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main(*sys.argv[1:])
