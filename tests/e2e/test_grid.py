"""The contact-person grid of the real window: a click on a cell opens its editor, typed text
goes into the row, and the value stays in the grid once the focus leaves the row."""
import time
from collections import Counter

import holvaster_e2e as e2e

# The grid stands at (16, 43) in the "Kontaktisikud" section, which stands at (29, 321).
GRID = (29 + 16, 321 + 43)
# Column widths: "Isikukood" 20 digits (about 220), then 250, 250 and 160. Points inside the
# first row, below the header, clear of the column edges: in "Perenimi" and in "MobiilTelefon".
ROW_HEIGHT = 28
SURNAME_CELL = (GRID[0] + 335, GRID[1] + 45)
MOBILE_CELL = (GRID[0] + 985, GRID[1] + 45)
# The e-mail edit of the "Kontaktandmed" section: another control of the window.
EMAIL_EDIT = (653 + 187 + 40, 21 + 86 + 10)


def pixels(s, centre, half_width=60, half_height=8):
    """The pixels of a rectangle around a point."""
    image = s.image()
    x0, y0 = centre
    return [s.pixel(x, y, image)
            for x in range(x0 - half_width, x0 + half_width)
            for y in range(y0 - half_height, y0 + half_height)]


def ink(s, centre, half_width=60, half_height=8):
    """How many pixels around a point stand out from the commonest colour there (text drawn);
    the slight shading of a highlight does not count."""
    found = pixels(s, centre, half_width, half_height)
    background, _ = Counter(found).most_common(1)[0]
    return sum(1 for p in found if sum(abs(a - b) for a, b in zip(p, background)) > 48)


def test_typed_value_stays_in_the_row():
    with e2e.Session() as s:
        assert ink(s, MOBILE_CELL) == 0, "the mobile number cell should start empty"
        s.click(*MOBILE_CELL)
        s.type("5551234")
        e2e.wait_until(lambda: ink(s, MOBILE_CELL) > 20, what="the typed number in the editor")
        # Leaving the row for another control of the window posts it.
        s.click(*EMAIL_EDIT)
        e2e.wait_until(lambda: ink(s, MOBILE_CELL) > 20, what="the number in the posted row")
        s.screenshot("/tmp/holvaster_grid_posted.png")
        assert s.close() == 0


def test_insert_then_escape_leaves_one_row():
    with e2e.Session() as s:
        second_row = (SURNAME_CELL[0], SURNAME_CELL[1] + ROW_HEIGHT)
        before = ink(s, second_row)
        assert ink(s, SURNAME_CELL) > 20, "the seeded surname should be shown"
        s.click(*SURNAME_CELL)
        s.key("Escape")  # closes the editor the click opened
        s.key("Insert")
        # The new empty row comes first; the seeded row moves down into the second band.
        e2e.wait_until(lambda: ink(s, second_row) > before + 20, what="the seeded row moved")
        s.key("Escape")
        e2e.wait_until(lambda: ink(s, second_row) <= before + 5, what="the new row gone")
        assert s.close() == 0


def test_closing_with_a_refused_number_in_a_cell_just_closes():
    with e2e.Session() as s:
        s.click(*SURNAME_CELL)
        s.key("Escape")  # closes the editor the click opened
        # The last column shown is "ArveSaaja"; "SeosPatsiendigaID" is just before it.
        s.key("End", "Left")
        s.type("1-2")
        time.sleep(0.3)
        # The field refuses "1-2" when the cell is left; with the window gone there is nobody to
        # tell, and the program ends at once.
        assert s.close(timeout=10) == 0


def test_a_refused_number_keeps_its_editor():
    with e2e.Session() as s:
        s.click(*SURNAME_CELL)
        s.key("Escape")  # closes the editor the click opened
        s.key("End", "Left")  # "SeosPatsiendigaID"
        s.type("1-2")
        s.key("Tab")
        e2e.wait_until(lambda: dialog(s), what="the error box")
        s.key("Return")
        e2e.wait_until(lambda: not dialog(s), what="the error box closed")
        time.sleep(0.3)
        s.screenshot("/tmp/holvaster_grid_refused_number.png")
        # The editor has the focus back with "1-2": Tab again meets the same refusal.
        s.key("Tab")
        e2e.wait_until(lambda: dialog(s), what="the error box again")
        s.key("Return")
        e2e.wait_until(lambda: not dialog(s), what="the error box closed again")
        # Corrected in place, the number is taken and Tab moves on without a box.
        s.key("ctrl+a")
        s.type("12")
        s.key("Tab")
        time.sleep(1.0)
        assert not dialog(s), "a whole number should be taken"
        assert s.close() == 0


def test_insert_in_a_sorted_grid_puts_the_new_row_above_the_focused_one():
    with e2e.Session() as s:
        # Where the surnames of the first two rows start; the grid shows about two and a half.
        first = (SURNAME_CELL[0] - 50, SURNAME_CELL[1] - 6)
        second = (first[0], first[1] + ROW_HEIGHT)
        s.click(*SURNAME_CELL)
        s.key("Escape")  # closes the editor the click opened
        # Two more rows, each typed into a new row and posted by moving down to the next one.
        for surname in ("AAVIK", "MAGI"):
            s.key("Insert")
            s.type(surname)
            s.key("Return", "Down")
        # A second click on the header sorts descending: TIIRAKAS, MAGI, AAVIK.
        header = (SURNAME_CELL[0] - 60, GRID[1] + 12)
        s.click(*header)
        time.sleep(0.3)
        s.click(*header)
        time.sleep(0.3)
        s.click(*second)  # focuses MAGI
        s.key("Escape")
        surname_at = dict(half_width=50, half_height=3)
        e2e.wait_until(lambda: ink(s, second, **surname_at) > 20, what="MAGI second")
        top = pixels(s, first, **surname_at)
        s.key("Insert")
        # The new, empty row comes between TIIRAKAS and MAGI; the first row stays as it was, so
        # the grid did not scroll.
        e2e.wait_until(lambda: ink(s, second, **surname_at) == 0, what="the empty row second")
        assert pixels(s, first, **surname_at) == top, "TIIRAKAS should stay first, unmoved"
        s.screenshot("/tmp/holvaster_grid_sorted_insert.png")
        assert s.close() == 0

def dialog(s):
    """The program's other top-level window on the screen (a message box), or None."""
    pid_atom = s.display.intern_atom("_NET_WM_PID")
    for window in s._top_level_windows():
        try:
            prop = window.get_full_property(pid_atom, e2e.Xatom.CARDINAL)
            if (prop and prop.value[0] == s.proc.pid and window.id != s.window.id
                    and s._is_viewable(window)):
                return window
        except Exception:
            continue
    return None


def test_ctrl_right_keeps_the_row_highlighted_for_delete():
    with e2e.Session() as s:
        # The background of the row, away from any text: in "Perenimi" right of the surname.
        band = (SURNAME_CELL[0] + 100, SURNAME_CELL[1])

        def background():
            return Counter(pixels(s, band, half_width=10, half_height=2)).most_common(1)[0][0]

        white = (255, 255, 255)
        s.click(*SURNAME_CELL)
        e2e.wait_until(lambda: background() == white, what="the cell editor open")
        s.key("Escape")  # closes the editor the click opened
        highlight = e2e.wait_until(lambda: background() != white and background(),
                                   what="the highlighted row")
        s.key("ctrl+Right")
        time.sleep(0.5)
        # The highlight is drawn with a slight gradient: the same colour give or take a little.
        assert sum(abs(a - b) for a, b in zip(background(), highlight)) < 24, \
            "the row lost its highlight"
        s.screenshot("/tmp/holvaster_grid_ctrl_right.png")
        s.key("Delete")
        e2e.wait_until(lambda: dialog(s), what="the delete question")
        s.screenshot_root("/tmp/holvaster_grid_ctrl_right_delete.png")
        s.key("Return")  # OK
        e2e.wait_until(lambda: ink(s, SURNAME_CELL) == 0, what="the row deleted")
        assert s.close() == 0


if __name__ == "__main__":
    e2e.run([test_typed_value_stays_in_the_row, test_insert_then_escape_leaves_one_row,
             test_closing_with_a_refused_number_in_a_cell_just_closes,
             test_a_refused_number_keeps_its_editor,
             test_insert_in_a_sorted_grid_puts_the_new_row_above_the_focused_one,
             test_ctrl_right_keeps_the_row_highlighted_for_delete])
