"""The real program starts, shows its window centred with its caption, and ends cleanly."""
import os
import tempfile

import holvaster_e2e as e2e
from Xlib import Xatom


def files_under(root):
    found = set()
    for folder, _, names in os.walk(root):
        found.update(os.path.join(folder, n) for n in names)
    return found


def test_window_caption_size_and_centre():
    with e2e.Session() as s:
        assert s.title() == "fmIsikuAndmedpats", s.title()
        x, y, w, h = s.geometry()
        assert (w, h) == (1264, 761), (w, h)
        # Centred in the 1920 x 1080 screen (no window manager, so no frame or taskbar).
        assert (x, y) == ((1920 - 1264) // 2, (1080 - 761) // 2), (x, y)
        # White between the sections and below them.
        for x, y in [(635, 100), (10, 740)]:
            assert s.pixel(x, y) == (255, 255, 255), (x, y, s.pixel(x, y))
        assert s.close() == 0


def test_window_centred_with_its_frame_under_a_window_manager():
    # (scale, screen, whether the manager tells the frame before mapping, placements seen): the
    # frame is counted in device pixels; a manager that cannot tell it first has the window
    # placed once more when it is first exposed.
    for scale, screen, frame_request, placements in [
            (None, (1920, 1080), True, 1), (1.5, (2560, 1600), True, 1),
            (None, (1920, 1080), False, 2), (1.5, (2560, 1600), False, 2)]:
        case = (scale, frame_request)
        with e2e.Session(scale=scale, screen=screen, window_manager=True,
                         frame_request=frame_request) as s:
            x, y, w, h = s.geometry()
            fx, fy, fw, fh = s.frame()
            assert fh > h and fw >= w, ("no frame around the window", s.frame(), s.geometry())
            ax, ay, aw, ah = s.work_area()
            # The whole window, title bar and borders included, is centred in the work area.
            assert abs(fx - (ax + (aw - fw) / 2)) <= 1 and abs(fy - (ay + (ah - fh) / 2)) <= 1, \
                (case, s.frame(), s.work_area())
            # It stood there from the moment it was mapped, or moved there once.
            moves = s.frame_moves()
            assert len(moves) == placements and moves[-1] == (fx, fy), (case, moves)
            assert s.close() == 0


def test_window_icon_offered_in_several_sizes():
    with e2e.Session() as s:
        prop = s.window.get_full_property(s.display.intern_atom("_NET_WM_ICON"),
                                          Xatom.CARDINAL)
        assert prop is not None, "no window icon"
        data, sizes = list(prop.value), []
        while data:
            width, height = data[0], data[1]
            sizes.append((width, height))
            data = data[2 + width * height:]
        # The whole icon: every size it is drawn in.
        assert sizes == [(n, n) for n in (16, 22, 24, 32, 48, 64, 128, 256)], sizes
        assert s.close() == 0


def test_scaled_window_is_one_and_a_half_times_larger():
    with e2e.Session(scale=1.5, screen=(2560, 1600)) as s:
        x, y, w, h = s.geometry()
        assert w == 1896 and abs(h - 1141.5) <= 1, (w, h)
        assert abs(x - (2560 - w) / 2) <= 2 and abs(y - (1600 - h) / 2) <= 2, (x, y)
        assert s.close() == 0


def test_qt_command_line_options_have_no_effect():
    # The program takes no arguments: Qt's own options change neither caption nor looks.
    with tempfile.NamedTemporaryFile("w", suffix=".qss") as sheet:
        sheet.write("* { background: rgb(255, 0, 0); }")
        sheet.flush()
        args = ["-qwindowtitle", "X", "-stylesheet", sheet.name, "-reverse"]
        with e2e.Session(args=args) as s:
            assert s.title() == "fmIsikuAndmedpats", s.title()
            for x, y in [(635, 100), (10, 740)]:
                assert s.pixel(x, y) == (255, 255, 255), (x, y, s.pixel(x, y))
            assert s.close() == 0


def test_close_writes_no_file():
    with tempfile.TemporaryDirectory() as home:
        runtime = os.path.join(home, "runtime")
        os.mkdir(runtime, 0o700)
        env = {"HOME": home, "XDG_RUNTIME_DIR": runtime,
               "XDG_CONFIG_HOME": os.path.join(home, "config"),
               "XDG_DATA_HOME": os.path.join(home, "data"),
               "XDG_CACHE_HOME": os.path.join(home, "cache")}
        before = files_under(home)
        with e2e.Session(env=env, cwd=home) as s:
            assert s.close() == 0
        written = files_under(home) - before
        # The font cache and the session bus that the desktop libraries start on a bare X
        # display are theirs, made for any program; anything else would be ours.
        written = {f for f in written if "fontconfig" not in f and "/.dbus/" not in f}
        assert not written, sorted(written)


if __name__ == "__main__":
    e2e.run([test_window_caption_size_and_centre,
             test_window_centred_with_its_frame_under_a_window_manager,
             test_window_icon_offered_in_several_sizes,
             test_scaled_window_is_one_and_a_half_times_larger,
             test_qt_command_line_options_have_no_effect, test_close_writes_no_file])
