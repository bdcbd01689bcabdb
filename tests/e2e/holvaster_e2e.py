"""Drives the real Holvaster executable on a private Xvfb display.

    with Session() as s:                 # starts Xvfb and the program, waits for its window
        s.geometry()                     # (x, y, width, height) of the window's client area
        s.pixel(x, y)                    # (r, g, b) at window coordinates, device pixels
        s.key("Tab"); s.type("text"); s.click(x, y)
        s.screenshot("out.png")
        code = s.close()                 # as the close box does; returns the exit code

Session(scale=1.5) runs the program with QT_SCALE_FACTOR=1.5. Session(window_manager=True) runs
openbox on the display first, so the window gets a frame: s.frame() is the frame's rectangle,
s.frame_moves() where the frame stood each time the window manager placed it; with
frame_request=False openbox says it cannot tell a frame before mapping the window. Failures raise
AssertionError.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from Xlib import X, Xatom, display, protocol

SCREEN = (1920, 1080)


def _free_display():
    for n in range(150, 400):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return f":{n}"
    raise AssertionError("no free X display number")


def wait_until(predicate, timeout=10.0, step=0.05, what="condition"):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    raise AssertionError(f"timed out waiting for {what}")


class Session:
    def __init__(self, scale=None, env=None, args=(), cwd=None, binary=None, screen=SCREEN,
                 window_manager=False, frame_request=True):
        self.binary = os.path.abspath(binary or os.environ["HOLVASTER_BIN"])
        self.scale = scale
        self.screen = screen
        self.extra_env = env or {}
        self.args = list(args)
        self.cwd = cwd
        self.window_manager = window_manager
        self.frame_request = frame_request
        self.wm = None
        self.wm_home = None
        self._positions, self._placements = {}, {}
        self.xvfb = None
        self.proc = None
        self.display = None
        self.window = None

    # -- set-up -----------------------------------------------------------------------------
    def __enter__(self):
        self.display_name = _free_display()
        self.xvfb = subprocess.Popen(
            ["Xvfb", self.display_name, "-screen", "0", f"{self.screen[0]}x{self.screen[1]}x24",
             "-nolisten", "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.display = wait_until(self._connect, what="Xvfb")
        if self.window_manager:
            self._start_window_manager()
        env = dict(os.environ)
        env.update({"DISPLAY": self.display_name, "QT_QPA_PLATFORM": "xcb"})
        env.pop("WAYLAND_DISPLAY", None)
        if self.scale:
            env["QT_SCALE_FACTOR"] = str(self.scale)
        env.update(self.extra_env)
        self.env = env
        self.proc = subprocess.Popen([self.binary] + self.args, env=env, cwd=self.cwd)
        self.window = wait_until(self._find_window, timeout=30, what="the program's window")
        wait_until(lambda: self._is_viewable(self.window), what="the window to be mapped")
        time.sleep(0.5)  # let the first frame be painted
        return self

    def __exit__(self, *exc):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        if self.wm:
            self.wm.terminate()
            self.wm.wait()
        if self.wm_home:
            shutil.rmtree(self.wm_home, ignore_errors=True)
        if self.display:
            self.display.close()
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()
        return False

    def _connect(self):
        try:
            return display.Display(self.display_name)
        except Exception:
            return None

    def _is_viewable(self, window):
        try:
            return window.get_attributes().map_state == X.IsViewable
        except Exception:
            return False

    def _start_window_manager(self):
        """Starts openbox with its stock settings and waits until it manages the screen; from
        then on every window the manager places on the root window is recorded."""
        self.wm_home = tempfile.mkdtemp(prefix="holvaster-wm-")
        env = {**os.environ, "DISPLAY": self.display_name, "XDG_CONFIG_HOME": self.wm_home,
               "HOME": self.wm_home}
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        root = self.display.screen().root
        check = self.display.intern_atom("_NET_SUPPORTING_WM_CHECK")
        wait_until(lambda: root.get_full_property(check, Xatom.WINDOW), what="openbox")
        if not self.frame_request:
            # A manager that cannot tell a window's frame before mapping it: the request is
            # no longer listed as supported.
            supported = self.display.intern_atom("_NET_SUPPORTED")
            request = self.display.intern_atom("_NET_REQUEST_FRAME_EXTENTS")
            atoms = [a for a in root.get_full_property(supported, Xatom.ATOM).value
                     if a != request]
            root.change_property(supported, Xatom.ATOM, 32, atoms)
        root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.display.sync()

    def _top_level_windows(self):
        root = self.display.screen().root
        if self.window_manager:
            clients = root.get_full_property(self.display.intern_atom("_NET_CLIENT_LIST"),
                                             Xatom.WINDOW)
            return [self.display.create_resource_object("window", w)
                    for w in (clients.value if clients else [])]
        return root.query_tree().children

    def _find_window(self):
        if self.proc.poll() is not None:
            raise AssertionError(f"the program ended early with code {self.proc.returncode}")
        pid_atom = self.display.intern_atom("_NET_WM_PID")
        for child in self._top_level_windows():
            try:
                prop = child.get_full_property(pid_atom, Xatom.CARDINAL)
                if prop and prop.value[0] == self.proc.pid and self._is_viewable(child):
                    return child
            except Exception:
                continue
        return None

    # -- looking ----------------------------------------------------------------------------
    def title(self):
        prop = self.window.get_full_property(self.display.intern_atom("_NET_WM_NAME"),
                                             self.display.intern_atom("UTF8_STRING"))
        return prop.value.decode("utf-8") if prop else self.window.get_wm_name()

    def geometry(self):
        g = self.window.get_geometry()
        pos = self.window.translate_coords(self.display.screen().root, 0, 0)
        return (-pos.x, -pos.y, g.width, g.height)

    def frame_window(self):
        """The window manager's frame around the program's window (the window itself when
        there is no window manager)."""
        root = self.display.screen().root
        window = self.window
        while True:
            parent = window.query_tree().parent
            if parent == root:
                return window
            window = parent

    def frame(self):
        """(x, y, width, height) of the whole window, frame included, on the screen."""
        g = self.frame_window().get_geometry()
        return (g.x, g.y, g.width + 2 * g.border_width, g.height + 2 * g.border_width)

    def work_area(self):
        """(x, y, width, height) of the screen less the window manager's panels."""
        area = self.display.screen().root.get_full_property(
            self.display.intern_atom("_NET_WORKAREA"), Xatom.CARDINAL)
        return tuple(area.value[:4]) if area else (0, 0, *self.screen)

    def frame_moves(self):
        """Where the frame stood when it was mapped and each time it moved after that:
        [(x, y), ...]. One entry means the window never moved once it was on the screen."""
        frame = self.frame_window().id
        self.display.sync()
        while self.display.pending_events():
            event = self.display.next_event()
            if event.type in (X.CreateNotify, X.ConfigureNotify):
                self._positions[event.window.id] = (event.x, event.y)
                moves = self._placements.get(event.window.id)
                if moves and moves[-1] != (event.x, event.y):
                    moves.append((event.x, event.y))
            elif event.type == X.MapNotify:
                self._placements[event.window.id] = [self._positions.get(event.window.id)]
        return self._placements.get(frame, [])

    def image(self):
        """The window's pixels as (width, height, bytes in BGRX order)."""
        g = self.window.get_geometry()
        raw = self.window.get_image(0, 0, g.width, g.height, X.ZPixmap, 0xFFFFFFFF)
        return g.width, g.height, raw.data

    def pixel(self, x, y, image=None):
        w, h, data = image or self.image()
        i = (y * w + x) * 4
        return (data[i + 2], data[i + 1], data[i])

    def screenshot(self, path):
        subprocess.run(["import", "-display", self.display_name, "-window",
                        str(self.window.id), path], check=True)

    def screenshot_root(self, path):
        """The whole screen, popup menus and the window manager's frame included."""
        subprocess.run(["import", "-display", self.display_name, "-window", "root", path],
                       check=True)

    # -- input ------------------------------------------------------------------------------
    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], check=True,
                       env={**os.environ, "DISPLAY": self.display_name})

    def key(self, *keys):
        self.xdotool("key", "--clearmodifiers", *keys)

    def type(self, text, delay_ms=5):
        self.xdotool("type", "--delay", delay_ms, text)

    def move(self, x, y):
        """Moves the pointer to window coordinates."""
        self.xdotool("mousemove", "--window", self.window.id, x, y)

    def click(self, x, y, button=1):
        self.move(x, y)
        self.xdotool("click", button)

    # -- ending -----------------------------------------------------------------------------
    def close(self, timeout=30):
        """Closes the window as its close box does and returns the exit code."""
        wm_protocols = self.display.intern_atom("WM_PROTOCOLS")
        wm_delete = self.display.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=self.window, client_type=wm_protocols,
                                             data=(32, [wm_delete, X.CurrentTime, 0, 0, 0]))
        self.window.send_event(event, event_mask=X.NoEventMask)
        self.display.flush()
        return self.proc.wait(timeout=timeout)


def run(tests):
    """Runs test functions, prints 'N passed, N failed' and exits non-zero on any failure."""
    failed = 0
    for test in tests:
        try:
            test()
            print(f"PASS {test.__name__}")
        except Exception as error:  # noqa: BLE001 - report every failure and go on
            failed += 1
            print(f"FAIL {test.__name__}: {error!r}")
    print(f"{len(tests) - failed} passed, {failed} failed")
    sys.exit(1 if failed else 0)
