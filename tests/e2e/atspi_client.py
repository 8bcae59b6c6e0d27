#!/usr/bin/python3
"""A screen reader's view of the window, through the AT-SPI accessibility bus.

usage: atspi_client.py FORM.ui [EditN=TEXT ...]

Finds the application "veltrano" on the accessibility bus, and in it each of
the fourteen boxes by the accessible name the form description gives it (a
text box of that name, exactly one) and the button "calculate" by its name.
Types each EditN=TEXT into its input box through the editable-text
interface, presses the button through the action interface, waits for the
calculation to write theta into Edit14 and prints the texts of Edit7 to
Edit14, TAB-separated, as veltrano-batch prints them.

Needs /usr/bin/python3 with Debian's python3-pyatspi, a D-Bus session with
the AT-SPI bus (at-spi2-core), and the program started with its
accessibility bridge on (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1).
"""
import sys
import time
import xml.etree.ElementTree as ElementTree

import pyatspi

TEXT_ROLES = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)
RESULT_BOXES = ["Edit%d" % n for n in range(7, 15)]


def fail(message):
    print("atspi_client: " + message, file=sys.stderr)
    sys.exit(1)


def accessible_names(form_file):
    """Control name -> accessible name, for the boxes and the button."""
    names = {}
    for widget in ElementTree.parse(form_file).getroot().iter("widget"):
        if widget.get("class") not in ("QLineEdit", "QPushButton"):
            continue
        name = widget.find("property[@name='accessibleName']/string")
        if name is None or not name.text:
            fail("%s has no accessible name in the form" % widget.get("name"))
        names[widget.get("name")] = name.text
    return names


def wait_for(what, find, seconds=20):
    deadline = time.monotonic() + seconds
    while True:
        found = find()
        if found:
            return found
        if time.monotonic() > deadline:
            fail("no " + what + " after %d s" % seconds)
        time.sleep(0.1)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "veltrano":
            return app
    return None


def controls(app, names):
    """Control name -> its accessible, once every control is on the bus."""
    everything = pyatspi.findAllDescendants(app, lambda accessible: True)
    found = {}
    for control, name in names.items():
        roles = (pyatspi.ROLE_PUSH_BUTTON,) if control.startswith("Button") else TEXT_ROLES
        matches = [a for a in everything if a.name == name and a.getRole() in roles]
        if len(matches) > 1:
            fail("%d controls are named '%s'" % (len(matches), name))
        if not matches:
            return None
        found[control] = matches[0]
    return found


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def press(button):
    action = button.queryAction()
    for index in range(action.nActions):
        if action.getName(index) == "Press":
            action.doAction(index)
            return
    fail("the button offers no Press action")


def main():
    if len(sys.argv) < 2:
        fail("usage: atspi_client.py FORM.ui [EditN=TEXT ...]")
    names = accessible_names(sys.argv[1])
    app = wait_for("application 'veltrano' on the accessibility bus", application)
    found = wait_for("box or button of every accessible name", lambda: controls(app, names))

    for assignment in sys.argv[2:]:
        box, _, text = assignment.partition("=")
        if box not in found or box.startswith("Button"):
            fail("no input box " + box)
        found[box].queryEditableText().setTextContents(text)
        if text_of(found[box]) != text:
            fail("%s reads '%s' after setting '%s'" % (box, text_of(found[box]), text))

    if text_of(found["Edit14"]):
        fail("Edit14 holds a result before the button is pressed")
    press(found["Button1"])
    wait_for("theta in Edit14 after the press", lambda: text_of(found["Edit14"]), 10)
    print("\t".join(text_of(found[box]) for box in RESULT_BOXES))


if __name__ == "__main__":
    main()
