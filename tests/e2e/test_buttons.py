"""The four action buttons as a user sees them on the real program: normal, hot (after the fade),
pressed and focused looks, at scale 1 and 1.5, with real mouse and keyboard."""
import math
import time

import holvaster_e2e as e2e

BODY = (220, 226, 243)
HOT_FRAME = (66, 118, 159)
WHITE = (255, 255, 255)
FADE_DONE = 0.6  # seconds: longer than the 12 x 20 ms fade-out

# Window-relative rectangles at 96 DPI: the parent's place plus the button's own.
BUTTONS = {
    "Lisa uus": (29 + 886, 321 + 16, 97, 25),
    "Kustuta valitud": (29 + 1014, 321 + 16, 145, 25),
    "Vali põhjus(ed)...": (29 + 16, 505 + 27, 209, 25),
    "Kinnitan andmed": (1002, 704, 201, 29),
}
AWAY = (640, 300)  # white space between the sections


def to_device(value, scale):
    return math.floor(value * scale + 0.5)  # halves round up, as Qt places scaled widgets


def device_rect(rect, scale):
    x, y, w, h = rect
    left, top = to_device(x, scale), to_device(y, scale)
    return left, top, to_device(x + w, scale) - left, to_device(y + h, scale) - top


def ring_pixels(s, rect, inset, image):
    """The pixels of the one-pixel ring `inset` pixels inside the rectangle, at the middle of
    each side."""
    x, y, w, h = rect
    return {s.pixel(x + inset, y + h // 2, image), s.pixel(x + w - 1 - inset, y + h // 2, image),
            s.pixel(x + w // 2, y + inset, image), s.pixel(x + w // 2, y + h - 1 - inset, image)}


def body_pixel(s, rect, image):
    x, y, w, h = rect
    return s.pixel(x + 4, y + h // 2, image)  # left of the centred caption


def check_looks(scale, screen):
    with e2e.Session(scale=scale, screen=screen) as s:
        s.move(*(round(c * scale) for c in AWAY))
        time.sleep(FADE_DONE)
        for name, logical in BUTTONS.items():
            rect = device_rect(logical, scale)
            image = s.image()
            assert ring_pixels(s, rect, 0, image) == {BODY}, (scale, name, "normal frame")
            assert body_pixel(s, rect, image) == BODY, (scale, name, "normal body")

            s.move(rect[0] + rect[2] // 2, rect[1] + rect[3] // 2)
            time.sleep(FADE_DONE)
            image = s.image()
            assert ring_pixels(s, rect, 0, image) == {HOT_FRAME}, (scale, name, "hot frame")
            assert body_pixel(s, rect, image) == BODY, (scale, name, "hot body")

            s.move(*(round(c * scale) for c in AWAY))
            time.sleep(FADE_DONE)
            assert ring_pixels(s, rect, 0, s.image()) == {BODY}, (scale, name, "frame gone")

        # Tab onto "Lisa uus" (the ninth stop from the e-mail edit): the focused look.
        for _ in range(8):
            s.key("Tab")
        time.sleep(0.3)
        rect = device_rect(BUTTONS["Lisa uus"], scale)
        image = s.image()
        assert ring_pixels(s, rect, 0, image) == {BODY}, (scale, "focused frame")
        assert ring_pixels(s, rect, 1, image) == {WHITE}, (scale, "focused white ring")
        assert ring_pixels(s, rect, 2, image) == {BODY}, (scale, "focused body")
        assert s.close() == 0


def test_looks_at_scale_1():
    check_looks(1, e2e.SCREEN)


def test_looks_at_scale_1_5():
    check_looks(1.5, (2560, 1600))


def test_pressed_look_and_clicks_change_nothing_else():
    with e2e.Session() as s:
        for name, rect in BUTTONS.items():
            x, y, w, h = rect
            # A first click gives the button the focus; the second one must change nothing
            # outside the button, and nothing at all once released and left.
            s.click(x + w // 2, y + h // 2)
            s.move(*AWAY)
            time.sleep(FADE_DONE)
            before = s.image()

            s.move(x + w // 2, y + h // 2)
            s.xdotool("mousedown", 1)
            time.sleep(0.2)
            pressed = s.image()
            frame = ring_pixels(s, rect, 0, pressed)
            assert len(frame) == 1 and frame != {BODY} and frame != {HOT_FRAME}, (name, frame)
            assert body_pixel(s, rect, pressed) == BODY, name
            s.xdotool("mouseup", 1)
            s.move(*AWAY)
            time.sleep(FADE_DONE)
            after = s.image()
            width = before[0]
            changed = [(i // 4 % width, i // 4 // width) for i in range(0, len(before[2]), 4)
                       if before[2][i:i + 3] != after[2][i:i + 3]]
            assert not changed, (name, changed[:5])

            # Space while focused: also nothing.
            s.key("space")
            time.sleep(FADE_DONE)
            assert s.image()[2] == before[2], (name, "space")
        assert s.close() == 0


def test_tab_from_last_button_returns_to_email():
    with e2e.Session() as s:
        x, y, w, h = BUTTONS["Kinnitan andmed"]
        s.click(x + w // 2, y + h // 2)
        s.move(*AWAY)
        s.key("Tab")
        time.sleep(0.3)
        # The e-mail edit (left 653 + 187, top 21 + 86) shows its text selected whole.
        image = s.image()
        ex, ey = 653 + 187, 21 + 86
        highlighted = {s.pixel(ex + dx, ey + 14, image) for dx in range(4, 200, 3)}
        assert any(p[2] > 150 and p[0] < 100 for p in highlighted), highlighted
        assert ring_pixels(s, (x, y, w, h), 1, image) == {BODY}, "the button lost the focus"
        assert s.close() == 0


if __name__ == "__main__":
    e2e.run([test_looks_at_scale_1, test_looks_at_scale_1_5,
             test_pressed_look_and_clicks_change_nothing_else,
             test_tab_from_last_button_returns_to_email])
