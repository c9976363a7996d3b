#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
"""A GTK 3 drag peer for end-to-end tests: the drag code of the file managers most desktops use.

  gtkpeer.py source --files PATH... [--geometry WxH+X+Y]
  gtkpeer.py source --text-file PATH [--geometry WxH+X+Y]
      A window that starts a drag of the files (text/uri-list and text/plain) when pressed and moved, or
      of the text in PATH (text/plain only, its bytes as they are: GTK sends large data in parts).
      It prints "ready <window id>" once shown, "status <copy|link|move|ignore>" whenever the target's
      answer changes, "action <...>" when the drop has been sent (ignore when the drag ended without a
      drop) and "done" when the drag is over; then it exits.
  gtkpeer.py target [--geometry WxH+X+Y] [--action copy|link]
      A window that takes drops of text/uri-list. It prints "ready <window id>", "offered <action list>"
      for the actions a drag over it allows, and for each drop "received <uri>" and "file <path>" per
      URI, then "dropped <action>".
  gtkpeer.py clipboard
      Prints the clipboard's targets ("target <name>" each); from x-special/gnome-copied-files its first
      line as "gnome <copy|cut>" and "gnome-file <path>" for each URI; "uri-file <path>" for each URI
      of text/uri-list; then "done".
"""
import argparse
import sys

import gi

# GDK reads the command line when it is imported and refuses one that is not UTF-8; a path argument
# may not be (its bytes come in as surrogates), so GDK sees only the program's name.
ARGUMENTS = sys.argv[1:]
sys.argv = sys.argv[:1]

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402

URI_LIST = 0
TEXT_PLAIN = 1
LINGER_MS = 10000


def say(line):
    print(line, flush=True)


# A path that is not UTF-8 comes from GLib with its bytes as surrogates: printed as those bytes.
sys.stdout.reconfigure(errors="surrogateescape")


def action_name(action):
    if action & Gdk.DragAction.COPY:
        return "copy"
    if action & Gdk.DragAction.MOVE:
        return "move"
    if action & Gdk.DragAction.LINK:
        return "link"
    return "ignore"


def action_list(actions):
    names = [n for n, a in (("copy", Gdk.DragAction.COPY), ("move", Gdk.DragAction.MOVE),
                            ("link", Gdk.DragAction.LINK)) if actions & a]
    return ",".join(names) or "none"


def make_window(geometry, title):
    """A window at WxH+X+Y whose whole inside is one event box."""
    size, x, y = geometry.split("+")
    width, height = size.split("x")
    window = Gtk.Window(title=title)
    window.connect("destroy", Gtk.main_quit)
    window.set_default_size(int(width), int(height))
    window.move(int(x), int(y))
    area = Gtk.EventBox()
    area.add(Gtk.Label(label=title))
    window.add(area)
    return window, area


def announce_when_mapped(window):
    def mapped(*_):
        window.get_display().flush()
        say("ready %d" % window.get_window().get_xid())
        return False
    window.connect("map-event", mapped)


def show_and_run(window, area, handlers):
    """Connects each handler (signal name -> function) to the area, shows the window and runs the loop
    until a handler ends it."""
    for signal, handler in handlers.items():
        area.connect(signal, handler)
    announce_when_mapped(window)
    window.show_all()
    Gtk.main()


def run_source(args):
    uris = [GLib.filename_to_uri(path, None) for path in args.files or []]
    text = None
    if args.text_file:
        with open(args.text_file, "rb") as f:
            text = f.read()
    window, area = make_window(args.geometry, "ledgewin gtk drag source")
    area.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, None,
                         Gdk.DragAction.COPY | Gdk.DragAction.MOVE | Gdk.DragAction.LINK)
    targets = Gtk.TargetList.new([])
    if text is None:
        targets.add_uri_targets(URI_LIST)
    targets.add_text_targets(TEXT_PLAIN)
    area.drag_source_set_target_list(targets)
    state = {"dropped": False}

    def begin(_widget, context):
        context.connect("action-changed", lambda _c, action: say("status " + action_name(action)))
        context.connect("drop-performed", lambda *_: state.update(dropped=True))

    def data_get(_widget, _context, data, info, _time):
        if info == URI_LIST:
            data.set_uris(uris)
        elif text is not None:
            data.set(data.get_target(), 8, text)
        else:
            # Text is UTF-8: a path that is not (its bytes came in as surrogates) shows U+FFFD there,
            # as GLib's display names do; its URI keeps the bytes.
            shown = "\n".join(args.files).encode("utf-8", "surrogateescape").decode("utf-8", "replace")
            data.set_text(shown, -1)

    def end(_widget, context):
        selected = context.get_selected_action() if state["dropped"] else 0
        say("action " + action_name(selected))
        say("done")
        GLib.timeout_add(0, Gtk.main_quit)

    def failed(_widget, _context, result):
        say("failed %s" % result.value_nick)
        return False

    show_and_run(window, area, {"drag-begin": begin, "drag-data-get": data_get, "drag-end": end,
                                "drag-failed": failed})


def run_target(args):
    window, area = make_window(args.geometry, "ledgewin gtk drop target")
    wanted = Gdk.DragAction.LINK if args.action == "link" else Gdk.DragAction.COPY
    area.drag_dest_set(Gtk.DestDefaults.ALL, None, wanted)
    area.drag_dest_add_uri_targets()
    seen = {"offered": None}

    def motion(_widget, context, _x, _y, _time):
        offered = action_list(context.get_actions())
        if offered != seen["offered"]:
            seen["offered"] = offered
            say("offered " + offered)
        return False

    def received(_widget, context, _x, _y, data, _info, _time):
        for uri in data.get_uris() or []:
            say("received " + uri)
            say("file " + GLib.filename_from_uri(uri)[0])
        say("dropped " + action_name(context.get_selected_action()))

    show_and_run(window, area, {"drag-motion": motion, "drag-data-received": received})


def run_clipboard(_args):
    clipboard = Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD)
    ok, atoms = clipboard.wait_for_targets()
    for atom in atoms if ok else []:
        say("target " + atom.name())
    gnome = clipboard.wait_for_contents(Gdk.Atom.intern("x-special/gnome-copied-files", False))
    if gnome is not None and gnome.get_data() is not None:
        lines = bytes(gnome.get_data()).decode("utf-8").split("\n")
        say("gnome " + lines[0])
        for uri in lines[1:]:
            say("gnome-file " + GLib.filename_from_uri(uri)[0])
    for uri in clipboard.wait_for_uris() or []:
        say("uri-file " + GLib.filename_from_uri(uri)[0])
    say("done")


def main():
    parser = argparse.ArgumentParser()
    sub = parser.add_subparsers(dest="mode", required=True)
    source = sub.add_parser("source")
    carried = source.add_mutually_exclusive_group(required=True)
    carried.add_argument("--files", nargs="+")
    carried.add_argument("--text-file")
    source.add_argument("--geometry", default="160x60+430+560")
    target = sub.add_parser("target")
    target.add_argument("--geometry", default="200x120+400+300")
    target.add_argument("--action", choices=("copy", "link"), default="copy")
    sub.add_parser("clipboard")
    args = parser.parse_args(ARGUMENTS)
    {"source": run_source, "target": run_target, "clipboard": run_clipboard}[args.mode](args)
    return 0


if __name__ == "__main__":
    sys.exit(main())
