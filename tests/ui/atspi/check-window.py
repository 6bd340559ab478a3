#!/usr/bin/python3
"""Reads the window through the desktop accessibility bus (AT-SPI), as a
screen reader such as Orca does, and checks what it finds.

    check-window.py PROGRAM INPUT-FILE

Starts PROGRAM with INPUT-FILE, prints every object of its window (role,
name, states, labels), checks the roles, names and states of the inputs,
then presses Convert twice through its "Press" action and checks that each
press is announced on the status bar. PROGRAM must have no converter beside
it, so that each press is refused at once. Needs a display, a session bus
and QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 (run-window-check.sh sets them up).
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APP_NAME = "trellin-media-converter"
REFUSAL = "Unable to locate avformat.dll"

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def pump(seconds):
    """Lets the bus deliver its messages for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def find_application(timeout=20):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == APP_NAME and app.childCount > 0:
                return app
        pump(0.2)
    return None


def labels_of(obj):
    names = []
    for relation in obj.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def state_names(obj):
    return sorted(pyatspi.stateToString(s) for s in obj.getState().getStates())


def walk(obj, depth=0, found=None):
    """Prints the tree and returns its objects, list items left out."""
    found = [] if found is None else found
    found.append(obj)
    line = "%s%s | %r | %s" % ("  " * depth, obj.getRoleName(), obj.name, " ".join(state_names(obj)))
    labels = labels_of(obj)
    if labels:
        line += " | labelled by " + ", ".join(repr(name) for name in labels)
    print(line)
    children = [child for child in obj if child is not None]
    items = [child for child in children if child.getRole() == pyatspi.ROLE_LIST_ITEM]
    if items:
        print("%s(%d list items)" % ("  " * (depth + 1), len(items)))
    for child in children:
        if child.getRole() != pyatspi.ROLE_LIST_ITEM:
            walk(child, depth + 1, found)
    return found


def with_role(objects, role):
    return [obj for obj in objects if obj.getRole() == role]


def action_names(obj):
    action = obj.queryAction()
    return [action.getName(i) for i in range(action.nActions)]


def press(obj):
    action = obj.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            return action.doAction(i)
    return False


def check_tree(objects):
    buttons = {obj.name: obj for obj in with_role(objects, pyatspi.ROLE_PUSH_BUTTON)}
    for name in ("Browse for the input file", "Browse for the output folder", "Convert", "Cancel"):
        check(name in buttons, "no push button named %r (push buttons: %r)" % (name, list(buttons)))
        if name in buttons:
            states = state_names(buttons[name])
            check("Press" in action_names(buttons[name]), "%r offers no Press action" % name)
            check("enabled" in states and "focusable" in states,
                  "%r is not enabled and focusable: %s" % (name, states))
    fillers = [obj for obj in with_role(objects, pyatspi.ROLE_FILLER) if "focusable" in state_names(obj)]
    check(not fillers, "focusable objects without a role: %r" % [obj.name for obj in fillers])

    texts = {obj.name: obj for obj in with_role(objects, pyatspi.ROLE_TEXT)}
    for name in ("Input Video", "Output Directory"):
        check(name in texts and labels_of(texts[name])[:1] == [name],
              "no path box named and labelled %r" % name)
    if "Input Video" in texts:
        check("read only" in state_names(texts["Input Video"]), "the input path box is not read-only")

    lists = with_role(objects, pyatspi.ROLE_COMBO_BOX)
    list_labels = sorted(labels_of(obj)[0] if labels_of(obj) else "" for obj in lists)
    check(list_labels == sorted(["Video codec", "Video bit rate", "Frame Rate", "Resolution",
                                 "Extension", "Audio codec", "Audio bit rate", "Samples",
                                 "Convert Media"]),
          "the lists are labelled %r" % list_labels)
    for obj in lists:
        fields = [child for child in obj if child is not None and child.getRole() == pyatspi.ROLE_TEXT]
        for field in fields:
            check(field.name == labels_of(obj)[0],
                  "the text field of the list labelled %r is named %r" % (labels_of(obj), field.name))

    bars = with_role(objects, pyatspi.ROLE_PROGRESS_BAR)
    check([bar.name for bar in bars] == ["Conversion progress"],
          "progress bars: %r" % [bar.name for bar in bars])
    toggles = sorted(obj.name for obj in with_role(objects, pyatspi.ROLE_CHECK_BOX)
                     + with_role(objects, pyatspi.ROLE_RADIO_BUTTON))
    check(toggles == ["Interlace", "Maintain Quality", "Mono", "Stereo"], "toggles: %r" % toggles)


def check_announcements(objects):
    status_bars = with_role(objects, pyatspi.ROLE_STATUS_BAR)
    check(len(status_bars) == 1, "status bars: %d" % len(status_bars))
    convert = [obj for obj in with_role(objects, pyatspi.ROLE_PUSH_BUTTON) if obj.name == "Convert"]
    if len(status_bars) != 1 or not convert:
        return
    check(status_bars[0].name == "Loaded input.avi", "the status bar reads %r" % status_bars[0].name)
    # The loading of the input file may have been announced as well; only
    # what the presses bring counts.
    pump(0.5)
    announced.clear()
    for attempt in (1, 2):
        check(press(convert[0]), "the Press action on Convert was refused")
        end = time.monotonic() + 10
        while len(announced) < attempt and time.monotonic() < end:
            pump(0.1)
    pump(0.5)
    print("announced on the status bar: %r" % announced)
    check(announced == [REFUSAL, REFUSAL], "announced %r, not the refusal twice" % announced)
    check(status_bars[0].name == REFUSAL, "the status bar reads %r" % status_bars[0].name)


announced = []


def on_name_changed(event):
    if event.source.getRole() == pyatspi.ROLE_STATUS_BAR:
        announced.append(event.source.name)


def main():
    program, input_file = sys.argv[1], sys.argv[2]
    # Listening before the program starts: it reads the listeners at start.
    pyatspi.Registry.registerEventListener(on_name_changed, "object:property-change:accessible-name")
    window = subprocess.Popen([program, input_file])
    try:
        app = find_application()
        if app is None:
            print("FAIL: %s did not appear on the accessibility bus" % APP_NAME)
            return 1
        objects = walk(app)
        check_tree(objects)
        check_announcements(objects)
    finally:
        window.terminate()
        window.wait(timeout=20)
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
