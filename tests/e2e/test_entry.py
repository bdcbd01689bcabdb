"""Entry in the real window: a paste the field refuses changes nothing, so Ctrl+Z still undoes
the typing before it and Ctrl+Shift+Z brings it back."""
import holvaster_e2e as e2e

# The "Töökoht" edit of the "Töökoht" section (a narrow field: no Cyrillic) and a point inside
# it to the right of its text; the surname cell of the grid's first row (a wide field).
TOOKOHT = (840, 190, 358, 29)
TOOKOHT_END = (840 + 330, 190 + 14)
SURNAME_CELL = (29 + 16 + 335, 321 + 43 + 45)
AWAY = (5, 740)


def edit_pixels(s):
    """The inside of the "Töökoht" edit, the mouse elsewhere."""
    s.move(*AWAY)
    image = s.image()
    x0, y0, width, height = TOOKOHT
    return [s.pixel(x, y, image) for x in range(x0 + 3, x0 + width - 3)
            for y in range(y0 + 3, y0 + height - 3)]


def settled(s, what):
    """The edit's pixels once they stay the same for a moment."""
    last = [None]

    def same():
        now = edit_pixels(s)
        stable, last[0] = now == last[0], now
        return stable and now
    return e2e.wait_until(same, what=what)


def test_refused_paste_keeps_the_undo_history():
    with e2e.Session() as s:
        # A Cyrillic letter on the clipboard, copied from the surname cell, which takes it (a
        # key by its keysym: xdotool's type cannot give it on a bare X server).
        s.click(*SURNAME_CELL)
        s.key("ctrl+a", "Cyrillic_ya", "ctrl+a", "ctrl+c", "Escape")
        before = settled(s, "the edit at rest")

        s.click(*TOOKOHT_END)
        s.key("End")
        s.type(" abc")
        s.key("Tab")
        typed = settled(s, "the typed text")
        assert typed != before, "the typed text should show"

        # The paste is refused with the beep and changes nothing; Ctrl+Z undoes the typing.
        s.click(*TOOKOHT_END)
        s.key("ctrl+v")
        s.key("ctrl+z")
        s.move(*AWAY)
        s.screenshot("/tmp/holvaster_entry_undo.png")
        s.key("Tab")
        e2e.wait_until(lambda: edit_pixels(s) == before, what="the text before the typing")

        s.click(*TOOKOHT_END)
        s.key("ctrl+shift+z")
        s.key("Tab")
        e2e.wait_until(lambda: edit_pixels(s) == typed, what="the typing back")
        assert s.close() == 0


if __name__ == "__main__":
    e2e.run([test_refused_paste_keeps_the_undo_history])
