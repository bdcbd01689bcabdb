"""Qt's own menus follow the system's language, Estonian included, while the window itself looks
the same in every language. Screenshots are kept for looking at."""
import os
import tempfile

import holvaster_e2e as e2e
from Xlib import X

SHOTS = os.environ.get("HOLVASTER_SHOTS") or tempfile.mkdtemp(prefix="holvaster-language-")
LANGUAGES = ["en_US.UTF-8", "et_EE.UTF-8"]
# Window coordinates of the controls whose context menus are opened (the Menu key opens the
# menu of the focused control): the e-mail edit has the focus at start, the explanation memo is
# twelve Tab presses on.
CONTROLS = [("email", 0), ("memo", 12)]
# The e-mail edit, whose caret blinks: left out when the window is compared.
EMAIL = (653 + 187, 21 + 86, 358, 26)


def without_email(image):
    width, height, data = image
    x, y, w, h = EMAIL
    rows = bytearray(data)
    for row in range(y - 4, y + h + 4):
        rows[(row * width + x - 4) * 4:(row * width + x + w + 4) * 4] = bytes((w + 8) * 4)
    return bytes(rows)


def popup(s):
    """(x, y, width, height) of the mapped popup window (a menu), or None."""
    for child in s.display.screen().root.query_tree().children:
        try:
            attributes = child.get_attributes()
            if (child.id != s.window.id and attributes.override_redirect
                    and attributes.map_state == X.IsViewable):
                g = child.get_geometry()
                return (g.x, g.y, g.width, g.height)
        except Exception:  # noqa: BLE001 - a window that has just gone away
            continue
    return None


def pixels(s, box):
    x, y, w, h = box
    return s.display.screen().root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF).data


def open_menus(lang):
    """The window's pixels, then for each control the menu's place and pixels."""
    env = {"LANG": lang, "LC_ALL": "", "LC_MESSAGES": "", "LANGUAGE": ""}
    menus = {}
    with e2e.Session(env=env) as s:
        window = without_email(s.image())
        for control, tabs in CONTROLS:
            for _ in range(tabs):
                s.key("Tab")
            s.key("Menu")
            box = e2e.wait_until(lambda: popup(s), what=f"the context menu of the {control}")
            shown = e2e.wait_until(lambda: (p := pixels(s, box)) == pixels(s, box) and p,
                                   what="the menu to be painted")
            shot = os.path.join(SHOTS, f"menu-{control}-{lang}.png")
            s.screenshot_root(shot)
            print(f"screenshot: {shot}")
            menus[control] = (box, shown)
            s.key("Escape")
            e2e.wait_until(lambda: popup(s) is None, what="the menu to close")
        assert s.close() == 0
    return window, menus


def test_menus_follow_the_language_and_the_window_does_not():
    results = {lang: open_menus(lang) for lang in LANGUAGES}
    (english_window, english), (estonian_window, estonian) = (results[l] for l in LANGUAGES)
    # The captions are the window's own, the same whatever the language.
    assert english_window == estonian_window
    for control, _ in CONTROLS:
        # The same menu at the same place, in other words (tst_application reads the words).
        assert english[control][0][:2] == estonian[control][0][:2], (english[control][0],
                                                                     estonian[control][0])
        assert english[control] != estonian[control], control


if __name__ == "__main__":
    e2e.run([test_menus_follow_the_language_and_the_window_does_not])
