#!/usr/bin/python3
"""Reads the game's board from outside its process, through the AT-SPI registry, as a screen
reader does. Prints one line per part of the board: "part<TAB>role<TAB>name<TAB>states", the
states being those of selected, focused and showing that hold. With --play it first listens while
it presses the Tab key (through xdotool) once a game is dealt and then presses the top arm's ring
ball and inner ball through their accessible actions, each step once the game has answered the
one before, and prints each event heard as "event<TAB>type<TAB>name".
Needs DISPLAY and DBUS_SESSION_BUS_ADDRESS of the game's session."""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

STATES = [("selected", pyatspi.STATE_SELECTED), ("checked", pyatspi.STATE_CHECKED),
          ("focused", pyatspi.STATE_FOCUSED), ("showing", pyatspi.STATE_SHOWING)]


def find_board(timeout):
    """The board: the panel "Spielbrett" of the game's main frame."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.name != "Rondara":
                continue
            for frame in app:
                if frame is None or frame.name != "Rondara V1.0":
                    continue
                for panel in frame:
                    if panel is not None and panel.name == "Spielbrett":
                        return panel
        time.sleep(0.2)
    return None


def dump(board):
    for part in board:
        states = part.getState()
        held = ",".join(name for name, state in STATES if states.contains(state))
        print(f"part\t{part.getRoleName()}\t{part.name}\t{held}", flush=True)


def named(board, prefix):
    return next(part for part in board if part.name.startswith(prefix))


def press(part):
    action = part.queryAction()
    action.doAction(0)


def play(board, timeout):
    heard = []

    def listen(event):
        heard.append(f"event\t{event.type}\t{event.source.name}")

    def heard_from(prefix):
        return lambda: any(line.split("\t")[2].startswith(prefix) for line in heard)

    types = ["object:property-change:accessible-name", "object:state-changed:selected",
             "object:state-changed:checked", "object:state-changed:focused"]
    pyatspi.Registry.registerEventListener(listen, *types)
    # Each step waits until the game has done what the one before asked, then acts: a new game is
    # dealt (with a screen reader listening the cursor stands on the first place), the Tab key takes
    # it to the second, the ring ball is selected, the swap costs a move.
    steps = [
        (lambda: any(part.name == "Züge: 50" for part in board),
         lambda: subprocess.run(["xdotool", "key", "Tab"], check=True)),
        (heard_from("Gabelspitze rechts, oberer Arm"), lambda: press(named(board, "Ring, oberer Arm"))),
        (heard_from("Ring, oberer Arm"), lambda: press(named(board, "Inneres Feld, oberer Arm"))),
        (heard_from("Züge: 49"), lambda: None),
    ]
    deadline = time.monotonic() + timeout

    def next_step():
        ready, act = steps[0]
        if ready():
            steps.pop(0)
            act()
        if not steps or time.monotonic() > deadline:
            pyatspi.Registry.stop()
            return False
        return True

    GLib.timeout_add(50, next_step)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(listen, *types)
    for line in heard:
        print(line, flush=True)


def main():
    board = find_board(20)
    if board is None:
        print("no board", flush=True)
        return 1
    if "--play" in sys.argv:
        play(board, 60)
    dump(board)
    return 0


if __name__ == "__main__":
    sys.exit(main())
