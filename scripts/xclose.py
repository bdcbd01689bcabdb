#!/usr/bin/python3
"""Closes an X11 window the way its close box does: a WM_DELETE_WINDOW client message.

Usage: xclose.py WINDOW_ID   (decimal or 0x hex; the display comes from $DISPLAY)
"""
import sys

from Xlib import X, display, protocol


def close_window(window_id: int) -> None:
    d = display.Display()
    window = d.create_resource_object("window", window_id)
    wm_protocols = d.intern_atom("WM_PROTOCOLS")
    wm_delete = d.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(
        window=window, client_type=wm_protocols,
        data=(32, [wm_delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=X.NoEventMask)
    d.sync()  # a round trip: the server has handled the request before we disconnect
    d.close()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    close_window(int(sys.argv[1], 0))
