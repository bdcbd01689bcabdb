"""The real program's window on a virtual display: white, with blue section captions, red
markers and the seeded patient, at scale 1 and 1.5. Screenshots are kept for looking at."""
import os
import tempfile

import holvaster_e2e as e2e

SHOTS = os.environ.get("HOLVASTER_SHOTS") or tempfile.mkdtemp(prefix="holvaster-window-")

# Window coordinates at 96 DPI (scale 1) of places worth looking at.
WHITE = [(15, 400), (1240, 745), (635, 250), (300, 690)]
CAPTIONS = {  # the caption's left part: section origin plus the caption's inset
    "Üldandmed": (37, 21, 90, 22),
    "Kontaktandmed": (661, 21, 120, 22),
    "Tegelik elukoht": (37, 181, 120, 22),
    "Töökoha andmed": (661, 174, 120, 22),
    "Kontaktisikud": (37, 321, 110, 22),
    "Pöördumine EMO-sse": (37, 505, 160, 22),
}
MARKERS = [(239, 494, 12, 34), (164, 309, 12, 34), (807, 9, 12, 34)]
NAME_VALUE = (29 + 226, 21 + 19, 343, 26)
INSURANCE_VALUE = (29 + 225, 21 + 105, 334, 33)


def is_blue(c):
    return c[2] > 200 and c[0] < 90 and c[1] < 90


def is_red(c):
    return c[0] > 200 and c[1] < 90 and c[2] < 90


def is_dark(c):
    return max(c) < 100


def count(session, image, area, scale, predicate):
    x, y, w, h = (round(v * scale) for v in area)
    return sum(1 for yy in range(y, y + h) for xx in range(x, x + w)
               if predicate(session.pixel(xx, yy, image)))


def check_window(scale, screen):
    with e2e.Session(scale=scale if scale != 1 else None, screen=screen) as s:
        shot = os.path.join(SHOTS, f"window-{scale}.png")
        s.screenshot(shot)
        print(f"screenshot: {shot}")
        _, _, width, height = s.geometry()
        assert abs(width - 1264 * scale) <= 1 and abs(height - 761 * scale) <= 1, (width, height)
        image = s.image()
        for x, y in WHITE:
            assert s.pixel(round(x * scale), round(y * scale), image) == (255, 255, 255), (x, y)
        for caption, area in CAPTIONS.items():
            blue = count(s, image, area, scale, is_blue)
            assert blue > 40 * scale * scale, (caption, blue)
            assert count(s, image, area, scale, is_red) == 0, caption
        for area in MARKERS:
            red = count(s, image, area, scale, is_red)
            assert red > 12 * scale * scale, (area, red)
        # The seeded name in bold black; the insurance value empty.
        assert count(s, image, NAME_VALUE, scale, is_dark) > 250 * scale * scale
        assert count(s, image, INSURANCE_VALUE, scale, is_dark) == 0
        assert s.close() == 0


def test_window_at_scale_1():
    check_window(1, e2e.SCREEN)


def test_window_at_scale_1_5():
    check_window(1.5, (2560, 1600))


if __name__ == "__main__":
    e2e.run([test_window_at_scale_1, test_window_at_scale_1_5])
