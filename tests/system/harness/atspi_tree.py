"""What the accessibility tests need of the game's AT-SPI tree: its events
let in, a bounded wait for an object, and a walk and a search of the tree."""

import time

from gi.repository import GLib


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
    for node in subtree(root):
        if node.getRoleName() == role and node.name == name:
            return node
    return None
