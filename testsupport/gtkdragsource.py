#!/usr/bin/python3
# Another program for the drag tests, as a GTK program makes its drags: a GTK 3 text view
# holding the words selected, whose own drag carries them as a GTK editor's does (GTK's
# text formats, a copy or a move offered, the move proposed, the selection deleted when the
# drag ends in a move).
#   gtkdragsource.py textedit <words> [x y]  |  check
# Prints, as qv_dragsource does, "ready <x> <y>" once shown (a place on the selected words,
# in screen coordinates), "dragging" as each drag starts, "dropped <action>" after each drag
# (what the target answered: 0 nothing, 1 a copy, 2 a move, 4 a link) and then "kept <text>"
# (what the view holds after it). Ends when its input closes. Exits with 3 where GTK 3's
# introspection data is missing.
import os
import sys

try:
    import gi

    gi.require_version("Gtk", "3.0")
    gi.require_version("Gdk", "3.0")
    from gi.repository import Gdk, GLib, Gtk
except (ImportError, ValueError):
    print("no GTK 3", file=sys.stderr)
    sys.exit(3)


def say(*words):
    print(" ".join(words), flush=True)


def main():
    # "check": only whether GTK 3 can be used here (it could, to get this far).
    if len(sys.argv) == 2 and sys.argv[1] == "check":
        return 0
    if len(sys.argv) < 3 or sys.argv[1] != "textedit":
        return 2
    words = sys.argv[2]
    window = Gtk.Window(title="GTK drag source editor")
    window.set_default_size(200, 100)
    if len(sys.argv) >= 5:
        window.move(int(sys.argv[3]), int(sys.argv[4]))
    view = Gtk.TextView()
    buffer = view.get_buffer()
    buffer.set_text(words)
    buffer.select_range(buffer.get_start_iter(), buffer.get_end_iter())
    css = Gtk.CssProvider()
    # The selected words in a colour of their own: a test finds them on the screen so where
    # the program cannot say where its window is (a Wayland desktop's).
    css.load_from_data(
        b"textview { font-size: 18pt; }"
        b" textview text selection, textview text selection:backdrop"
        b" { background-color: #12fe34; color: #000000; }"
    )
    view.get_style_context().add_provider(css, Gtk.STYLE_PROVIDER_PRIORITY_APPLICATION)
    window.add(view)

    state = {"failed": False, "ready": False}

    def on_begin(_widget, _context):
        state["failed"] = False
        say("dragging")

    def on_failed(_widget, _context, _result):
        state["failed"] = True
        return False

    def on_end(_widget, context):
        action = 0
        if not state["failed"]:
            chosen = context.get_selected_action()
            if chosen & Gdk.DragAction.MOVE:
                action = 2
            elif chosen & Gdk.DragAction.COPY:
                action = 1
            elif chosen & Gdk.DragAction.LINK:
                action = 4

        # The view deletes a moved selection once the drag has ended; report after that.
        def report():
            say("dropped", str(action))
            start, end = buffer.get_bounds()
            say("kept", buffer.get_text(start, end, True))
            return False

        GLib.idle_add(report)

    view.connect("drag-begin", on_begin)
    view.connect("drag-failed", on_failed)
    view.connect("drag-end", on_end)

    def tell_ready():
        middle = buffer.get_iter_at_offset(len(words) // 2)
        rect = view.get_iter_location(middle)
        wx, wy = view.buffer_to_window_coords(Gtk.TextWindowType.TEXT, rect.x, rect.y + rect.height // 2)
        _ok, ox, oy = view.get_window(Gtk.TextWindowType.TEXT).get_origin()
        say("ready", str(ox + wx), str(oy + wy))
        return False

    def on_mapped(_widget, _event):
        # Once the window is where the window manager put it and its text is laid out.
        if not state["ready"]:
            state["ready"] = True
            GLib.timeout_add(100, tell_ready)
        return False

    window.connect("map-event", on_mapped)

    def on_input(_channel, _condition):
        if not os.read(0, 1):
            Gtk.main_quit()
            return False
        return True

    GLib.io_add_watch(GLib.IOChannel.unix_new(0), GLib.PRIORITY_DEFAULT, GLib.IO_IN | GLib.IO_HUP, on_input)
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    Gtk.main()
    return 0


if __name__ == "__main__":
    sys.exit(main())
