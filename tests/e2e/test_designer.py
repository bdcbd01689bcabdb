"""Qt Designer opens the window's form with the project's plugin: no message box, nothing on
stderr, and the form shows the real controls. The screenshot is kept for looking at."""
import os
import subprocess
import tempfile
import time

from Xlib import X, Xatom, display

import holvaster_e2e as e2e

DESIGNER = "/usr/lib/qt6/bin/designer"
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FORM = os.environ.get("HOLVASTER_DESIGNER_FORM") or os.path.join(
    SOURCE, "window", "IsikuandmedPats.ui")
SHOTS = os.environ.get("HOLVASTER_SHOTS") or tempfile.mkdtemp(prefix="holvaster-designer-")
# Designer's own lines on stderr that say nothing about the form (none known so far).
HARMLESS = ()


def _windows(dpy, pid):
    """The mapped top-level windows of the process: (window, title, is a dialog)."""
    pid_atom = dpy.intern_atom("_NET_WM_PID")
    type_atom = dpy.intern_atom("_NET_WM_WINDOW_TYPE")
    dialog = dpy.intern_atom("_NET_WM_WINDOW_TYPE_DIALOG")
    found = []
    for child in dpy.screen().root.query_tree().children:
        try:
            prop = child.get_full_property(pid_atom, Xatom.CARDINAL)
            if not prop or prop.value[0] != pid:
                continue
            if child.get_attributes().map_state != X.IsViewable:
                continue
            kinds = child.get_full_property(type_atom, Xatom.ATOM)
            name = child.get_full_property(dpy.intern_atom("_NET_WM_NAME"),
                                           dpy.intern_atom("UTF8_STRING"))
            title = name.value.decode("utf-8") if name else child.get_wm_name()
            found.append((child, title, bool(kinds and dialog in kinds.value)))
        except Exception:  # noqa: BLE001 - a window may go away while we look
            continue
    return found


def test_designer_opens_the_form_without_complaint():
    plugins = os.path.join(os.environ["HOLVASTER_BUILD_DIR"], "designer-plugins")
    assert os.path.isfile(os.path.join(plugins, "designer", "libholvaster_designer.so")), plugins
    with tempfile.TemporaryDirectory() as home:
        runtime = os.path.join(home, "runtime")
        os.mkdir(runtime, 0o700)
        name = e2e._free_display()
        xvfb = subprocess.Popen(["Xvfb", name, "-screen", "0", "1920x1080x24", "-nolisten",
                                 "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        proc = None
        dpy = None
        failures = []
        try:
            dpy = e2e.wait_until(lambda: _connect(name), what="Xvfb")
            env = dict(os.environ, DISPLAY=name, QT_QPA_PLATFORM="xcb", QT_PLUGIN_PATH=plugins,
                       HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                       XDG_RUNTIME_DIR=runtime)
            env.pop("WAYLAND_DISPLAY", None)
            # A plugin built with the sanitizers needs their run-time library loaded first.
            asan = _asan_runtime(os.path.join(plugins, "designer", "libholvaster_designer.so"))
            if asan:
                env["LD_PRELOAD"] = asan
                env["ASAN_OPTIONS"] = "detect_leaks=0"
            proc = subprocess.Popen([DESIGNER, FORM], env=env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.PIPE, text=True)
            e2e.wait_until(lambda: [w for w in _windows(dpy, proc.pid) if not w[2]],
                                  timeout=60, what="Designer's window")
            # A message box, if any, follows the window within moments of loading.
            time.sleep(3)
            windows = _windows(dpy, proc.pid)
            shot = os.path.join(SHOTS, "designer.png")
            subprocess.run(["import", "-display", name, "-window", "root", shot], check=True)
            print(f"screenshot: {shot}")
            if proc.poll() is not None:
                failures.append("Designer ended")
            dialogs = [title for _, title, is_dialog in windows if is_dialog]
            if dialogs:
                failures.append(f"message boxes: {dialogs}")
            # The real controls: blue section captions and red markers as at run time (placeholders
            # would be plain grey). Designer's own window has a few red pixels in its icons.
            blue, red = _caption_and_marker_pixels(shot)
            if blue < 500 or red < 40:
                failures.append(f"captions and markers missing: blue {blue}, red {red} pixels")
        finally:
            if proc and proc.poll() is None:
                proc.kill()
            errors = proc.communicate()[1] if proc else ""
            if dpy:
                dpy.close()
            xvfb.terminate()
            xvfb.wait()
    complaints = [line for line in errors.splitlines()
                  if line.strip() and not line.startswith(HARMLESS)]
    if complaints:
        failures.append("Designer said:\n" + "\n".join(complaints))
    assert not failures, "\n".join(failures)


def _caption_and_marker_pixels(png):
    raw = subprocess.run(["convert", png, "rgb:-"], capture_output=True, check=True).stdout
    blue = red = 0
    for i in range(0, len(raw), 3):
        r, g, b = raw[i], raw[i + 1], raw[i + 2]
        if b > 200 and r < 60 and g < 60:
            blue += 1
        elif r > 200 and g < 60 and b < 60:
            red += 1
    return blue, red


def _connect(name):
    try:
        return display.Display(name)
    except Exception:  # noqa: BLE001 - not up yet
        return None


def _asan_runtime(library):
    """The sanitizer run-time library the plugin needs, or None."""
    out = subprocess.run(["ldd", library], capture_output=True, text=True).stdout
    for line in out.splitlines():
        if "libasan" in line and "=>" in line:
            return line.split("=>")[1].split("(")[0].strip()
    return None


if __name__ == "__main__":
    e2e.run([test_designer_opens_the_form_without_complaint])
