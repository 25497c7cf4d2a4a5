#!/usr/bin/python3
"""Usage: press_button.py PID TEXT

Presses the button showing TEXT in the program with process id PID through the desktop's
accessibility bus, the way a screen reader does: it needs no pointer or keyboard, so it
works where no input can be sent, as on a headless Wayland compositor. Waits up to 10 s for
the button; exits 1 when it can't be found or pressed.
"""
import sys
import time

import pyatspi


def find_button(pid, text):
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.get_process_id() != pid:
            continue
        return pyatspi.findDescendant(
            app, lambda node: node is not None and node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name == text)
    return None


def main():
    pid, text = int(sys.argv[1]), sys.argv[2]
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        button = find_button(pid, text)
        if button is not None and button.getState().contains(pyatspi.STATE_SHOWING):
            button.queryAction().doAction(0)
            return 0
        time.sleep(0.1)
    print(f"no button '{text}' shown by process {pid}", file=sys.stderr)
    return 1


sys.exit(main())
