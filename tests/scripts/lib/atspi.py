#!/usr/bin/python3
"""Finds and drives the desktop program's windows and controls through the
accessibility tree (AT-SPI), as a screen reader does.

Every command waits on state, never for a fixed time: for a window or a
control to appear, for the focus or a text to change. It fails (status 1,
the reason on standard error) when that does not happen within
$TOVEX_ATSPI_TIMEOUT seconds (30).

A window is found by a regular expression on its title; a control inside it
by its role as AT-SPI names it ("push button", "text", "combo box", ...) and
its accessible name, exactly; the name * takes the first control of the role.

Commands:
  window TITLE                    waits for a shown window; prints its title
  alert TEXT [BUTTON]             waits for a message box saying TEXT, answers
                                  it with BUTTON (by default its first) and
                                  waits for it to close
  geometry TITLE                  prints a shown window's X, Y, width, height
  gone TITLE                      waits until no shown window has that title
  close TITLE                     closes a window with Escape, waits till gone
  press TITLE ROLE NAME           presses a button or any control's first action
  press-cell TITLE TABLE INDEX    presses a cell of a drawn grid (in reading
                                  order from 0), waits until it is current
  menu TITLE ITEM...              triggers a menu item by its captions (the
                                  last ones of its path suffice)
  keys TITLE ROLE NAME KEY...     focuses a control, then presses keys
  type TITLE ROLE NAME TEXT       focuses a control and types TEXT into it
  set-text TITLE ROLE NAME TEXT   replaces the text of an edit
  wait-text TITLE ROLE NAME TEXT  waits until a control's text holds TEXT
  pick TITLE ITEM                 chooses ITEM in the drop-down list holding it
  select TITLE ROLE NAME ITEM     focuses a control, presses Down until the
                                  current entry starts with ITEM
  tree [TITLE]                    prints the tree of the shown windows (to
                                  see the roles and names a script can use)
  unnamed [TITLE]                 lists each focusable control without a name
                                  in the shown windows (status 1 if any)
"""

import os
import re
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

# The interface getters are deprecated in newer bindings but still the way
# that works from the oldest supported one.
warnings.filterwarnings("ignore", category=DeprecationWarning)

TIMEOUT = float(os.environ.get("TOVEX_ATSPI_TIMEOUT", "30"))
POLL = 0.05
LIST_ROLES = (Atspi.Role.LIST, Atspi.Role.TABLE, Atspi.Role.TREE_TABLE, Atspi.Role.TREE)
# The items of a long list say the same as the first ones.
LIST_ITEMS_WALKED = 100


class NotFound(Exception):
    pass


def fail(message):
    print("atspi: " + message, file=sys.stderr)
    titles = [name_of(w) for w in shown_windows()]
    print("atspi: shown windows: " + ", ".join(repr(t) for t in titles), file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe):
    """Calls probe until it gives something true; fails after the timeout."""
    deadline = time.monotonic() + TIMEOUT
    while True:
        try:
            found = probe()
        except (NotFound, GLib.GError):
            found = None  # a control went away while it was read
        if found:
            return found
        if time.monotonic() > deadline:
            fail("timed out waiting for " + what)
        time.sleep(POLL)


# --- reading the tree ---------------------------------------------------------

def children(node):
    try:
        count = node.get_child_count()
    except GLib.GError:
        return
    for i in range(count):
        try:
            child = node.get_child_at_index(i)
        except GLib.GError:
            continue
        if child is not None:
            yield child


def has_state(node, state):
    node.clear_cache()  # the states of some controls change without a notice
    return node.get_state_set().contains(state)


def is_shown(node):
    return has_state(node, Atspi.StateType.SHOWING)


def name_of(node):
    try:
        return node.get_name() or ""
    except GLib.GError:
        return ""


def shown_windows():
    """The program's shown top-level windows: frames, dialogs, message boxes
    and plain widgets shown as windows (popup menus are not in the tree)."""
    for app in children(Atspi.get_desktop(0)):
        for window in children(app):
            if is_shown(window):
                yield window


def find_window(title):
    pattern = re.compile(title)
    for window in shown_windows():
        if pattern.search(name_of(window)):
            return window
    raise NotFound(title)


def descendants(node, shown_only=True, depth=0):
    """Every node below node, depth first. Hidden parts are left out unless
    shown_only is false (a closed menu holds its items hidden)."""
    if depth > 40:
        return
    walked = 0
    for child in children(node):
        if shown_only and not is_shown(child):
            continue
        yield child
        yield from descendants(child, shown_only, depth + 1)
        walked += 1
        if node.get_role() in LIST_ROLES and walked >= LIST_ITEMS_WALKED:
            return


def find_control(title, role, name):
    for node in descendants(find_window(title)):
        if node.get_role_name() == role and name in ("*", name_of(node)):
            return node
    raise NotFound(name)


def control(title, role, name):
    return wait_for("%s '%s' in window '%s'" % (role, name, title), lambda: find_control(title, role, name))


def text_of(node):
    text = node.get_text_iface()
    if text is not None:
        return text.get_text(0, text.get_character_count())
    return name_of(node)


def path_of(node):
    parts = []
    while node is not None and node.get_role() != Atspi.Role.APPLICATION:
        parts.append("%s '%s'" % (node.get_role_name(), name_of(node)))
        node = node.get_parent()
    return " / ".join(reversed(parts))


def window_of(node):
    while node.get_parent().get_role() != Atspi.Role.APPLICATION:
        node = node.get_parent()
    return node


# --- acting -------------------------------------------------------------------

def a11y_bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                              GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1, None)
    flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
    return Gio.DBusConnection.new_for_address_sync(reply.unpack()[0], flags, None, None)


def do_action(node, action="Press"):
    """Starts the named action and does not wait for its answer: a button that
    opens a modal dialog answers only once that dialog is closed."""
    actions = node.get_action_iface()
    names = [actions.get_action_name(i) for i in range(actions.get_n_actions())] if actions else []
    if action not in names:
        fail("'%s' cannot %s (it can %s)" % (name_of(node), action, ", ".join(names) or "nothing"))
    message = Gio.DBusMessage.new_method_call(node.app.bus_name, node.path, "org.a11y.atspi.Action", "DoAction")
    message.set_body(GLib.Variant("(i)", (names.index(action),)))
    message.set_flags(Gio.DBusMessageFlags.NO_REPLY_EXPECTED)
    bus = a11y_bus()
    bus.send_message(message, Gio.DBusSendMessageFlags.NONE)
    bus.flush_sync(None)


def x_window(window):
    """The X window that shows this accessible window: the program's shown
    window at the same place and of the same size."""
    extents = window.get_extents(Atspi.CoordType.SCREEN)
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(window.get_process_id())],
                           capture_output=True, text=True).stdout.split()
    for wid in found:
        shape = dict(line.split("=") for line in subprocess.run(
            ["xdotool", "getwindowgeometry", "--shell", wid], capture_output=True, text=True).stdout.split())
        if (int(shape["X"]), int(shape["Y"]), int(shape["WIDTH"]), int(shape["HEIGHT"])) == \
                (extents.x, extents.y, extents.width, extents.height):
            return wid
    return None


def activate(window):
    """Gives the keyboard to a window: there is no window manager to do it."""
    if not has_state(window, Atspi.StateType.ACTIVE):
        wid = wait_for("the X window of '%s'" % name_of(window), lambda: x_window(window))
        subprocess.run(["xdotool", "windowfocus", wid], check=True)
        wait_for("'%s' to become active" % name_of(window), lambda: has_state(window, Atspi.StateType.ACTIVE))


def give_focus(node):
    """Gives the keyboard to the control's window, then the focus to the control."""
    activate(window_of(node))
    if not has_state(node, Atspi.StateType.FOCUSED):
        node.get_component_iface().grab_focus()
        wait_for("the focus on '%s'" % name_of(node), lambda: has_state(node, Atspi.StateType.FOCUSED))


def press_keys(*keys):
    subprocess.run(["xdotool", "key", "--delay", "30"] + list(keys), check=True)


def drop_down_holding(title, item):
    for node in descendants(find_window(title)):
        if node.get_role() == Atspi.Role.COMBO_BOX and any(
                name_of(i) == item for i in descendants(node, shown_only=False)):
            return node
    raise NotFound(item)


# --- commands -----------------------------------------------------------------

def command_window(title):
    print(name_of(wait_for("window '%s'" % title, lambda: find_window(title))))


def command_geometry(title):
    window = wait_for("window '%s'" % title, lambda: find_window(title))
    extents = window.get_extents(Atspi.CoordType.SCREEN)
    print(extents.x, extents.y, extents.width, extents.height)


def command_close(title):
    """Closes a window with the Escape key and waits until it is gone."""
    window = wait_for("window '%s'" % title, lambda: find_window(title))
    activate(window)
    press_keys("Escape")
    wait_for("window '%s' to close on Escape" % title, lambda: not is_shown_still(window))


def is_shown_still(window):
    try:
        return is_shown(window)
    except GLib.GError:
        return False


def command_gone(title):
    def closed():
        try:
            find_window(title)
        except NotFound:
            return True
        return False

    wait_for("window '%s' to close" % title, closed)


def find_alert(text):
    for window in shown_windows():
        if window.get_role() == Atspi.Role.ALERT and any(
                node.get_role() == Atspi.Role.LABEL and text in name_of(node) for node in descendants(window)):
            return window
    raise NotFound(text)


def command_alert(text, button="*"):
    alert = wait_for("a message saying '%s'" % text, lambda: find_alert(text))
    node = next((n for n in descendants(alert)
                 if n.get_role() == Atspi.Role.PUSH_BUTTON and button in ("*", name_of(n))), None)
    if node is None:
        fail("the message '%s' has no button %s" % (text, button))
    do_action(node)

    wait_for("the message '%s' to close" % text, lambda: not is_shown_still(alert))


def command_press(title, role, name):
    node = control(title, role, name)
    wait_for("'%s' to be enabled" % name, lambda: has_state(node, Atspi.StateType.ENABLED))
    do_action(node)


def command_menu(title, *path):
    def item():
        node = find_window(title)
        for caption in path:
            node = next((n for n in descendants(node, shown_only=False)
                         if n.get_role() == Atspi.Role.MENU_ITEM and name_of(n) == caption), None)
            if node is None:
                raise NotFound(caption)
        return node if has_state(node, Atspi.StateType.ENABLED) else None

    do_action(wait_for("menu item " + " > ".join(path), item))


def command_press_cell(title, table, index):
    """Presses a cell of a drawn grid by its place in reading order and waits
    until it is the grid's current cell."""
    grid = control(title, "table", table)

    def cell():
        node = grid.get_child_at_index(int(index))
        return node if node is not None and node.get_role() == Atspi.Role.TABLE_CELL else None

    node = wait_for("cell %s of '%s'" % (index, table), cell)
    do_action(node)
    wait_for("cell %s of '%s' to be current" % (index, table), lambda: has_state(node, Atspi.StateType.SELECTED))


def command_keys(title, role, name, *keys):
    give_focus(control(title, role, name))
    press_keys(*keys)


def command_type(title, role, name, value):
    node = control(title, role, name)
    before = text_of(node)
    give_focus(node)
    subprocess.run(["xdotool", "type", "--delay", "30", value], check=True)
    wait_for("'%s' to take '%s'" % (name, value), lambda: text_of(node) != before and value in text_of(node))


def command_set_text(title, role, name, value):
    node = control(title, role, name)
    node.get_editable_text_iface().set_text_contents(value)
    wait_for("'%s' to show '%s'" % (name, value), lambda: text_of(node) == value)


def command_wait_text(title, role, name, value):
    wait_for("'%s' to show '%s'" % (name, value), lambda: value in text_of(control(title, role, name)))


def command_pick(title, item):
    """Opens the list and steps through it with the arrow keys, as a keyboard
    user does, until the item is highlighted; Enter takes it."""
    combo = wait_for("a drop-down list with '%s'" % item, lambda: drop_down_holding(title, item))
    items = [i for i in descendants(combo, shown_only=False) if i.get_role() == Atspi.Role.LIST_ITEM]
    names = [name_of(i) for i in items]
    do_action(combo, "ShowMenu")
    wait_for("the list of '%s' to open" % item, lambda: is_shown(items[0].get_parent()))

    def highlighted():
        return next((name_of(i) for i in items if has_state(i, Atspi.StateType.SELECTED)), None)

    while True:
        current = wait_for("a highlighted item in the list of '%s'" % item, highlighted)
        if current == item:
            break
        press_keys("Down" if names.index(current) < names.index(item) else "Up")
        wait_for("the list to move on from '%s'" % current, lambda: highlighted() != current)
    press_keys("Return")
    wait_for("the list to show '%s'" % item, lambda: name_of(combo) == item)


def command_select(title, role, name, item):
    """Focuses a control and presses the Down key until the entry current in
    the window (of a list or tree the control steps through) starts with ITEM.
    A tree marks its current entry focused, a list selected."""
    give_focus(control(title, role, name))
    entries = (Atspi.Role.TABLE_CELL, Atspi.Role.LIST_ITEM, Atspi.Role.TREE_ITEM)

    def selected():
        return next((name_of(n) for n in descendants(find_window(title))
                     if n.get_role() in entries and (has_state(n, Atspi.StateType.SELECTED)
                                                     or has_state(n, Atspi.StateType.FOCUSED))), "")

    seen = set()
    while not selected().startswith(item):
        current = selected()
        if current in seen:
            fail("'%s' reaches no '%s'" % (name, item))
        seen.add(current)
        press_keys("Down")
        wait_for("'%s' to move on from '%s'" % (name, current), lambda: selected() != current)


def print_tree(node, depth=0):
    for child in children(node):
        states = "focusable" if has_state(child, Atspi.StateType.FOCUSABLE) else ""
        shown = "" if is_shown(child) else " hidden"
        print("%s%s '%s' %s%s" % ("  " * depth, child.get_role_name(), name_of(child), states, shown))
        if not (child.get_role() in LIST_ROLES and child.get_child_count() > 20):
            print_tree(child, depth + 1)


def command_tree(title="."):
    for window in shown_windows():
        if re.search(title, name_of(window)):
            print("%s '%s'" % (window.get_role_name(), name_of(window)))
            print_tree(window, 1)


def command_unnamed(title="."):
    """A table's cells are data, not controls: a blank one is read by its
    column's header (a drawn grid's blank cells take no focus)."""
    offenders = [path_of(node) for window in shown_windows() if re.search(title, name_of(window))
                 for node in descendants(window)
                 if node.get_role() != Atspi.Role.TABLE_CELL and has_state(node, Atspi.StateType.FOCUSABLE)
                 and not name_of(node).strip()]
    for offender in offenders:
        print(offender)
    sys.exit(1 if offenders else 0)


COMMANDS = {
    "window": command_window,
    "alert": command_alert,
    "geometry": command_geometry,
    "gone": command_gone,
    "close": command_close,
    "press": command_press,
    "menu": command_menu,
    "press-cell": command_press_cell,
    "keys": command_keys,
    "type": command_type,
    "set-text": command_set_text,
    "wait-text": command_wait_text,
    "pick": command_pick,
    "select": command_select,
    "tree": command_tree,
    "unnamed": command_unnamed,
}

if __name__ == "__main__":
    if len(sys.argv) < 2 or sys.argv[1] not in COMMANDS:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    COMMANDS[sys.argv[1]](*sys.argv[2:])
