#!/usr/bin/python3
"""Walks Fenrik's windows through the accessibility bridge (AT-SPI), as a
screen reader sees them, and checks what a screen-reader user needs.

Usage: atspi_walk.py FENRIK FENRIK_BATCH TRIANGLE WORKDIR LANG

Starts FENRIK with the triangle in the language LANG (ja or en) on the
display and the session bus it is given, and checks:
  - every box and tick of both input windows has a name, the row's and
    column's, and a misread box's note is its description;
  - the status box is named, read-only, out of the tab order, and says
    "Analysis completed successfully." to the bridge after Analyze;
  - the results lists are tables of their items with headings, the same
    values as fenrik-batch lists prints; each picture has a name and a
    sentence; the member check table and the influence line's ordinates are
    tables too.
Prints one line per fault and exits 1 when there is any.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

FENRIK, BATCH, TRIANGLE, WORKDIR, LANG = sys.argv[1:6]

FORM1 = "Truss --- Nodal Data, Boundary Conditions and Loading Conditions"
FORM3 = "Truss --- Element Data"
# The English windows spell the results window's title right.
FORM2 = "Truss --- Structure, Stresses and Axial Forces of Members and " + \
    ("Deflections" if LANG == "en" else "Defloctions") + " of Nodes"
CHECK = "Truss --- Member Check"
INFLUENCE = "Truss --- Influence Line"
ACTIONS = "Truss --- Actions"

# The names a screen reader says, by language: (what it is, name).
NAMES = {
    "en": {
        "node x": "Node 3 x", "fix z": "Node 3 fixed in z", "load x": "Node 3 load x",
        "area": "Member 4 area", "e0": "E0", "file": "File name", "status": "Status",
        "stresses": "Stresses", "forces": "Axial forces", "displacements": "z displacements",
        "member": "Member", "node": "Node", "stress view": "Stresses",
        "strength": "Strength F", "groups": "Groups", "check": "Member check",
        "path": "Path", "influence": "Influence line",
        "kind": "Kind of action", "add row": "Add row",
        "action row": ["Settlement 1 node", "Settlement 1 direction",
                       "Settlement 1 settlement (mm)"],
    },
    "ja": {
        "node x": "節点 3 x", "fix z": "節点 3 z 方向固定", "load x": "節点 3 x 方向荷重",
        "area": "要素 4 断面積", "e0": "基準ヤング率 E0", "file": "ファイル名",
        "status": "ステータス", "stresses": "Stress (N/mm^2)", "forces": "Axial Force (N)",
        "displacements": "z-Displacement (mm)", "member": "部材", "node": "節点",
        "stress view": "応力図", "strength": "基準強度 F", "groups": "グループ",
        "check": "部材の検定", "path": "経路", "influence": "影響線",
        "kind": "作用の種類", "add row": "行の追加",
        "action row": ["支点沈下 1 節点", "支点沈下 1 方向", "支点沈下 1 沈下 (mm)"],
    },
}[LANG]

# The roles of boxes and ticks: what takes typing or a tick.
BOX_ROLES = {pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_CHECK_BOX,
             pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_SPIN_BUTTON}

faults = []


def fault(text):
    faults.append(text)
    print("FAULT:", text, flush=True)


def wait_for(what, find, timeout=20):
    deadline = time.time() + timeout
    while time.time() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    raise SystemExit(f"FAIL: timed out waiting for {what}")


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Fenrik":
            return app
    return None


def frame(app, caption):
    for i in range(app.childCount):
        child = app.getChildAtIndex(i)
        if child is not None and child.name == caption and \
                child.getState().contains(pyatspi.STATE_SHOWING):
            return child
    return None


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def named(window, name, role=None):
    for node in descendants(window):
        if node.name == name and (role is None or node.getRole() == role):
            return node
    return None


def check_input_window(window, caption):
    boxes = [n for n in descendants(window) if n.getRole() in BOX_ROLES]
    unnamed = [n for n in boxes if not n.name.strip()]
    if len(boxes) < 100:
        fault(f"{caption}: only {len(boxes)} boxes and ticks found")
    for n in unnamed[:5]:
        fault(f"{caption}: a {n.getRoleName()} has no name")
    return len(boxes), len(unnamed)


def cell(table, row, column):
    node = table.queryTable().getAccessibleAt(row, column)
    return node.name if node is not None else None


def check_table(window, name, expected_rows, headings=None):
    table = named(window, name, pyatspi.ROLE_TABLE)
    if table is None:
        fault(f"no table \"{name}\" in {window.name}")
        return None
    t = table.queryTable()
    if t.nRows != expected_rows:
        fault(f"table \"{name}\" has {t.nRows} rows, not {expected_rows}")
    for column, heading in enumerate(headings or []):
        header = t.getColumnHeader(column)
        if header is None or header.name != heading:
            fault(f"table \"{name}\" column {column} heading is "
                  f"{header.name if header else None!r}, not {heading!r}")
    return table


def batch_lists():
    """fenrik-batch lists: {heading: [(item, value), ...]} of the report."""
    out = subprocess.run([BATCH, "lists", WORKDIR], capture_output=True, text=True,
                         check=True).stdout
    lists, current = {}, None
    for line in out.splitlines():
        words = line.split()
        if not words:
            continue
        if words[0].isdigit() and current is not None:
            lists[current].append((words[1].replace("(*)", ""), words[1].endswith("(*)")))
        else:
            current = line.strip()
            lists[current] = []
    return lists


def events_during(kinds, action, seconds=3.0):
    """The (kind, source name, text) of the bridge's events while action runs."""
    seen = []

    def listen(event):
        try:
            seen.append((event.type, event.source.name, event.any_data))
        except Exception:  # a source gone meanwhile
            pass

    for kind in kinds:
        pyatspi.Registry.registerEventListener(listen, kind)

    def run():
        action()
        return False

    GLib.timeout_add(700, run)
    GLib.timeout_add(int(700 + seconds * 1000), lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()
    for kind in kinds:
        pyatspi.Registry.deregisterEventListener(listen, kind)
    return seen


def press(button):
    action = button.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click"):
            action.doAction(i)
            return
    action.doAction(0)


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def main():
    proc = subprocess.Popen([FENRIK, "--workdir", WORKDIR, "--lang", LANG, TRIANGLE],
                            env=dict(__import__("os").environ,
                                     QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
    try:
        app = wait_for("Fenrik on the bridge", application)
        form1 = wait_for("the nodal data window", lambda: frame(app, FORM1))
        form3 = wait_for("the element data window", lambda: frame(app, FORM3))
        for window in (form1, form3):
            if window.getRole() != pyatspi.ROLE_FRAME:
                fault(f"{window.name} has the role {window.getRoleName()}, not frame")
        n1, _ = check_input_window(form1, "nodal data window")
        n3, _ = check_input_window(form3, "element data window")
        print(f"{LANG}: {n1} boxes and ticks in the nodal data window, {n3} in the element "
              "data window", flush=True)
        for what in ("node x", "fix z", "load x", "e0", "file", "status"):
            if named(form1, NAMES[what]) is None:
                fault(f"nodal data window: nothing named \"{NAMES[what]}\"")
        if named(form3, NAMES["area"]) is None:
            fault(f"element data window: nothing named \"{NAMES['area']}\"")

        status = named(form1, NAMES["status"])
        states = status.getState() if status else None
        if status is not None and (not states.contains(pyatspi.STATE_READ_ONLY) or
                                   states.contains(pyatspi.STATE_FOCUSABLE)):
            fault("the status box can be typed in or takes the focus: " +
                  ", ".join(pyatspi.stateToString(x) for x in states.getStates()))

        # A box that does not read as it looks says so in its description.
        load = named(form1, NAMES["load x"])
        load.queryEditableText().setTextContents("1,5")
        time.sleep(0.3)
        note = "Read as 1" if LANG == "en" else "1 と読みました"
        if not load.description.startswith(note):
            fault(f"a misread box's description is {load.description!r}")
        load.queryEditableText().setTextContents("")

        # The Actions window: its kind box and a new row's boxes are named.
        subprocess.run(["xdotool", "search", "--name", "^" + FORM1 + "$", "windowfocus"],
                       check=False)
        key("ctrl+shift+a")
        actions = wait_for("the Actions window", lambda: frame(app, ACTIONS))
        if named(actions, NAMES["kind"]) is None:
            fault(f"Actions window: nothing named \"{NAMES['kind']}\"")
        press(named(actions, NAMES["add row"], pyatspi.ROLE_PUSH_BUTTON))
        time.sleep(0.5)
        for name in NAMES["action row"]:
            if named(actions, name) is None:
                fault(f"Actions window: nothing named \"{name}\"")
        shown = [n for n in descendants(actions) if n.getRole() in BOX_ROLES and
                 n.getState().contains(pyatspi.STATE_SHOWING)]
        if len(shown) != 4 or any(not n.name.strip() for n in shown):
            fault(f"Actions window: the boxes shown are {[n.name for n in shown]!r}")
        else:
            print(f"{LANG}: the Actions window's boxes: {[n.name for n in shown]!r}", flush=True)
        # Taken back, so that the triangle is analysed as ever.
        key("ctrl+z")
        key("Escape")
        wait_for("the Actions window to close",
                 lambda: True if frame(app, ACTIONS) is None else None, 5)

        analyze = named(form1, "Analyze", pyatspi.ROLE_PUSH_BUTTON)
        heard = events_during(["object:text-changed:insert"], lambda: press(analyze))
        said = [text for kind, source, text in heard if source == NAMES["status"]]
        if "Analysis completed successfully." not in said:
            fault(f"after Analyze the status box announced {said!r}")
        else:
            print(f"{LANG}: the status box announced {said!r}", flush=True)

        press(named(form1, "Post-Process", pyatspi.ROLE_PUSH_BUTTON))
        form2 = wait_for("the results window", lambda: frame(app, FORM2))
        lists = batch_lists()
        for name, listed in ((NAMES["stresses"], "Stress (N/mm^2)"),
                             (NAMES["forces"], "Axial Force (N)"),
                             (NAMES["displacements"], "z-Displacement (mm)")):
            items = lists.get(listed, [])
            table = check_table(form2, name, len(items),
                                [NAMES["node"] if "Disp" in listed else NAMES["member"]])
            if table is None:
                continue
            for row, (value, marked) in enumerate(items):
                if cell(table, row, 0) != str(row + 1) or cell(table, row, 1) != value:
                    fault(f"table \"{name}\" row {row + 1} reads {cell(table, row, 0)!r}, "
                          f"{cell(table, row, 1)!r}; the list prints {row + 1}, {value}")
                if "Stress" in listed and bool(cell(table, row, 2)) != marked:
                    fault(f"table \"{name}\" row {row + 1} says buckles {cell(table, row, 2)!r}")
        view = named(form2, NAMES["stress view"], pyatspi.ROLE_IMAGE)
        if view is None or not view.description:
            fault("the stress view has no name or no description")
        else:
            print(f"{LANG}: stress view: {view.description}", flush=True)

        key("ctrl+k")
        check = wait_for("the member check window", lambda: frame(app, CHECK))
        time.sleep(0.5)
        # No rule is chosen at a first start: the first one, from the rule's box.
        key("Down")
        time.sleep(0.5)
        check_table(check, NAMES["check"], 3, [NAMES["member"]])
        for what in ("strength", "groups"):
            if named(check, NAMES[what]) is None:
                fault(f"member check: nothing named \"{NAMES[what]}\"")
        boxes = [n for n in descendants(check) if n.getRole() in BOX_ROLES and not n.name]
        if boxes:
            fault(f"member check: {len(boxes)} boxes without a name")
        key("Escape")
        wait_for("the member check window to close",
                 lambda: True if frame(app, CHECK) is None else None, 5)

        subprocess.run(["xdotool", "search", "--name", "^" + FORM2 + "$", "windowfocus"],
                       check=False)
        key("ctrl+i")
        influence = wait_for("the influence line window", lambda: frame(app, INFLUENCE))
        named(influence, NAMES["path"], pyatspi.ROLE_TEXT).queryEditableText().setTextContents("1,3,2")
        named(influence, NAMES["member"], pyatspi.ROLE_TEXT).queryEditableText() \
            .setTextContents("1")
        time.sleep(0.5)
        table = check_table(influence, NAMES["influence"], 3)
        if table is not None and table.queryTable().nColumns < 2:
            fault("the influence line's table has no ordinates")
        elif table is not None:
            ordinates = [cell(table, row, 2) for row in range(3)]
            if ordinates != ["0", "0.5", "0"]:
                fault(f"the influence line's ordinates read {ordinates}, not 0, 0.5, 0")
    finally:
        proc.kill()
        proc.wait()
    if faults:
        sys.exit(1)


main()
