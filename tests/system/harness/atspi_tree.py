"""The one AT-SPI client of the accessibility tests: what they need of the
game's accessibility tree, as assistive technology reads and drives it.
Its events let in, a bounded wait for an object, a walk and a search of
the tree, the applications' shown windows, the game's main window once a
deal won at once has been answered, and a press of a control."""

import time

import pyatspi
from gi.repository import GLib

GAME_APPLICATION = "les-torvanes"
GAME_WINDOW = "les torvanes"
QUESTION_WINDOW = "bravo"
# The twelve arrows and their markers, 1 to 12, as a player hears them.
DICE = ("gauche", "milieu", "droite")
_DIRECTIONS = ("le haut", "la droite", "la gauche", "le bas")
ARROWS = [f"Dé {'du' if die == 'milieu' else 'de'} {die} : tourner vers {direction}"
          for die in DICE for direction in _DIRECTIONS]
MARKERS = [f"Repère : dé {'du' if die == 'milieu' else 'de'} {die}, vers {direction}"
           for die in DICE for direction in _DIRECTIONS]


class Failed(Exception):
    """What the test expected did not come; the message names it."""


def pump_events():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, find, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pump_events()
        try:
            found = find()
        except Exception:  # an object that went away while being read
            found = None
        if found:
            return found
        time.sleep(0.1)
    raise Failed(f"never found {what}")


def subtree(accessible):
    yield accessible
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield from subtree(child)


def find(root, role, name):
    """The first object below `root` of that role and name; any role where
    `role` is None."""
    for node in subtree(root):
        if (role is None or node.getRoleName() == role) and node.name == name:
            return node
    return None


def applications(pid=None, name=None):
    """The applications on the bus, those of process `pid` or named `name`
    where given."""
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is None:
            continue
        if pid is not None and application.get_process_id() != pid:
            continue
        if name is not None and application.name != name:
            continue
        yield application


def showing_window(name, roles=None, pid=None, application=None):
    """A top-level window named `name` that shows, of one of `roles` (any
    where None), of the applications that `pid` and `application` pick."""
    for candidate in applications(pid, application):
        for index in range(candidate.childCount):
            top = candidate.getChildAtIndex(index)
            if top is not None and top.name == name and (roles is None or top.getRoleName() in roles) \
                    and top.getState().contains(pyatspi.STATE_SHOWING):
                return top
    return None


def press(accessible):
    """Its Press action (the first where it has none of that name). A press
    that opens a modal box or ends the program answers late or never."""
    action = accessible.queryAction()
    names = [action.getName(index) for index in range(action.nActions)]
    try:
        action.doAction(names.index("Press") if "Press" in names else 0)
    except Exception:
        pass


def game_frame(pid=None, application=None):
    """The game's main window; None while a deal solved at once asks
    "voulez vous rejouer" before it shows, which Oui answers (a new deal)."""
    question = showing_window(QUESTION_WINDOW, {"alert", "dialog"}, pid, application)
    if question is not None:
        press(find(question, "push button", "Oui"))
        return None
    return showing_window(GAME_WINDOW, {"frame"}, pid, application)
