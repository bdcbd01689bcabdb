"""A screen reader can use the window: the real program on a virtual display, read through the
accessibility bus (AT-SPI) while real keys (xdotool) move the focus and type."""
import atexit
import os
import signal
import subprocess
import tempfile
import time

import holvaster_e2e as e2e

SHOTS = os.environ.get("HOLVASTER_SHOTS") or tempfile.mkdtemp(prefix="holvaster-a11y-")

GRID_CAPTIONS = ["Isikukood", "Perenimi", "Eesnimi", "Telefon", "MobiilTelefon", "Email",
                 "Aadress", "SeosPatsiendigaID", "ArveSaaja"]
SEEDED_CONTACT = ["90000000003", "TIIRAKAS", "ARVEK", "+372000123", "", "", "", "", ""]

TAB_CYCLE = ["E-post:", "Mobiiltelefon:", "Telefon:", "Linn/vald:", "Riik:", "Aadress:",
             "Töökoht:", "Amet:", "Lisa uus", "Kustuta valitud", "Kontaktisikud",
             "Põhjus(ed):", "Selgitus:", "Vali põhjus(ed)...", "Kinnitan andmed"]


class Bus:
    """One private session bus for the whole script: the accessibility library binds itself to
    the first bus it meets, so every program started here joins the same one."""
    address = None
    pid = None

    @classmethod
    def start(cls):
        if cls.address is None:
            out = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1",
                                  "--print-pid=1"], stdin=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL, capture_output=False,
                                 stdout=subprocess.PIPE, text=True, check=True)
            cls.address, pid = out.stdout.split()[:2]
            cls.pid = int(pid)
            atexit.register(cls.stop)
            os.environ["DBUS_SESSION_BUS_ADDRESS"] = cls.address
        return cls.address

    @classmethod
    def stop(cls):
        if cls.pid:
            os.kill(cls.pid, signal.SIGTERM)
            cls.pid = None


class AccessibleSession:
    """The program on Xvfb with accessibility on, read through pyatspi."""

    def __enter__(self):
        address = Bus.start()
        self.session = e2e.Session(env={"DBUS_SESSION_BUS_ADDRESS": address,
                                        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        self.session.__enter__()
        try:
            os.environ["DISPLAY"] = self.session.display_name
            import pyatspi  # needs the bus address and the display above
            self.atspi = pyatspi
            self.app = e2e.wait_until(self._find_app, timeout=20, what="the program on the bus")
        except BaseException:
            self.session.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        return self.session.__exit__(*exc)

    def _find_app(self):
        desktop = self.atspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.name == "Holvaster" and app.get_process_id() == \
                        self.session.proc.pid:
                    return app
            except Exception:  # noqa: BLE001 - an application that has just gone away
                continue
        return None

    def _all(self, root):
        found = []

        def walk(node):
            found.append(node)
            for child in node:
                if child is not None:
                    walk(child)
        walk(root)
        return found

    def nodes(self, role=None, name=None):
        return [n for n in self._all(self.app)
                if (role is None or n.getRoleName() == role)
                and (name is None or n.name == name)]

    def focused(self):
        # The outermost focused node: a memo's viewport reports the focus with it. A grid's
        # current cell reports the focus whether or not the grid has it, so cells are skipped;
        # the grid itself reports it while it holds it.
        for node in self._all(self.app):
            if (node.getState().contains(self.atspi.STATE_FOCUSED)
                    and node.getRoleName() != "table cell"):
                return node
        return None

    def wait_focus(self, name):
        return e2e.wait_until(lambda: (f := self.focused()) is not None and f.name == name and f,
                              what=f"the focus on {name!r}")

    @staticmethod
    def text(node):
        text = node.queryText()
        return text.getText(0, text.characterCount)

    def grid(self):
        grids = self.nodes(role="table", name="Kontaktisikud")
        assert len(grids) == 1, grids
        return grids[0]

    def pump(self, seconds):
        """Delivers the bus's events to the listeners for a while."""
        from gi.repository import GLib
        context = GLib.MainContext.default()
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            context.iteration(False)
            time.sleep(0.01)

    def labelled_by(self, node):
        names = []
        for relation in node.getRelationSet():
            if relation.getRelationType() == self.atspi.RELATION_LABELLED_BY:
                names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
        return names


def test_names_relations_and_markers():
    with AccessibleSession() as a:
        texts = {n.name: n for n in a.nodes(role="text")}
        assert set(texts) == {"E-post:", "Mobiiltelefon:", "Telefon:", "Linn/vald:", "Riik:",
                              "Aadress:", "Töökoht:", "Amet:", "Põhjus(ed):",
                              "Selgitus:"}, sorted(texts)
        assert a.text(texts["E-post:"]) == "arvek.tiirakas@example.com"
        assert a.text(texts["Riik:"]) == "Eesti"
        assert a.text(texts["Linn/vald:"]) == "Viljandi"
        assert a.text(texts["Töökoht:"]) == "AS Hea Asutus"
        assert a.text(texts["Põhjus(ed):"]) == "Trauma (kukkumine, löök)"
        assert a.text(texts["Mobiiltelefon:"]) == ""
        # The bound labels are announced with their captions.
        for value, caption in [("ARVEK TIIRAKAS", "Ees- ja perekonnanimi:"),
                               ("900000000012", "Isikukood:"), ("02.12.1976", "Sünniaeg:")]:
            labels = a.nodes(role="label", name=value)
            assert len(labels) == 1, value
            assert caption in a.labelled_by(labels[0]), (value, a.labelled_by(labels[0]))
        assert len(a.nodes(role="label", name="kohustuslik")) == 3
        assert len(a.nodes(name="Kontaktisikud")) >= 2  # the section and the grid
        assert a.session.close() == 0


def test_keyboard_through_the_window():
    with AccessibleSession() as a:
        s = a.session
        visited = [a.wait_focus("E-post:").name]
        for expected in TAB_CYCLE[1:] + TAB_CYCLE[:1]:
            s.key("Tab")
            visited.append(a.wait_focus(expected).name)
        assert visited == TAB_CYCLE + TAB_CYCLE[:1], visited

        # Entered by Tab, the e-mail is selected whole: typing replaces it.
        s.type("uus@example.com")
        email = a.wait_focus("E-post:")
        e2e.wait_until(lambda: a.text(email) == "uus@example.com", what="the new e-mail")
        s.key("Tab")
        a.wait_focus("Mobiiltelefon:")
        assert a.text(email) == "uus@example.com"

        # The unbound mobile edit takes the focus but no typing.
        s.type("5551234")
        s.key("BackSpace")
        time.sleep(0.3)
        assert a.text(a.wait_focus("Mobiiltelefon:")) == ""

        # Ctrl+Enter in the country's button edit changes nothing.
        for name in ["Telefon:", "Linn/vald:", "Riik:"]:
            s.key("Tab")
            a.wait_focus(name)
        s.key("ctrl+Return")
        time.sleep(0.3)
        country = a.wait_focus("Riik:")
        assert a.text(country) == "Eesti"
        assert s.close() == 0


def test_typed_text_is_kept_as_shown():
    """Real keys into the narrow workplace edit: letters its code page lacks are refused as they
    are typed, its own letters are kept, and leaving the edit changes nothing of what it
    shows."""
    with AccessibleSession() as a:
        s = a.session
        a.wait_focus("E-post:")
        for name in TAB_CYCLE[1:7]:
            s.key("Tab")
            a.wait_focus(name)
        workplace = a.wait_focus("Töökoht:")
        # Entered by Tab, the text is selected whole: typing replaces it.
        # Letters the keyboard map lacks are typed through a remapped key, one at a time.
        s.type("Иванов P")
        s.key("otilde")
        s.type("ld")
        e2e.wait_until(lambda: a.text(workplace) == " Põld", what="the typed workplace")
        s.screenshot(os.path.join(SHOTS, "typed-workplace.png"))
        s.key("Tab")
        a.wait_focus("Amet:")
        assert a.text(workplace) == " Põld", a.text(workplace)
        assert s.close() == 0


def grid_columns(a):
    """The contact grid's columns as its table gives them: the captions, each column's header
    and the first row's texts."""
    table = a.grid().queryTable()
    columns = range(table.nColumns)
    return ([table.getColumnDescription(c) for c in columns],
            [table.getColumnHeader(c).name for c in columns],
            [table.getAccessibleAt(0, c).name for c in columns])


def test_grid_table_holds_the_columns_shown():
    """The contact grid's table holds the columns the clerk sees, in the order shown: neither the
    hidden column nor the fields without a column, and a column dragged to another place is
    there in the table too."""
    with AccessibleSession() as a:
        grid = a.grid()
        table = grid.queryTable()
        assert (table.nRows, table.nColumns) == (1, 9), (table.nRows, table.nColumns)
        assert grid_columns(a) == (GRID_CAPTIONS, GRID_CAPTIONS, SEEDED_CONTACT), grid_columns(a)
        children = [(child.getRoleName(), child.name) for child in grid]
        assert children == [("table column header", c) for c in GRID_CAPTIONS] + \
            [("table cell", t) for t in SEEDED_CONTACT], children
        # The receiver of invoices is not set: neither checked nor unchecked.
        receiver = table.getAccessibleAt(0, 8).getState()
        assert receiver.contains(a.atspi.STATE_INDETERMINATE)
        assert not receiver.contains(a.atspi.STATE_CHECKED)

        # The clerk drags the first-name header onto the personal code's place.
        def centre(column, share):
            x, y, width, height = table.getColumnHeader(column).queryComponent().getExtents(
                a.atspi.DESKTOP_COORDS)
            return x + int(width * share), y + height // 2
        (x0, y0), (x1, _) = centre(2, 0.5), centre(0, 0.25)
        s = a.session
        s.xdotool("mousemove", x0, y0, "mousedown", "1")
        for step in range(1, 5):
            time.sleep(0.05)
            s.xdotool("mousemove", x0 + (x1 - x0) * step // 4, y0)
        s.xdotool("mouseup", "1")
        order = [2, 0, 1] + list(range(3, 9))
        moved = ([GRID_CAPTIONS[c] for c in order],) * 2 + ([SEEDED_CONTACT[c] for c in order],)
        e2e.wait_until(lambda: grid_columns(a) == moved, what="the dragged column in the table")
        s.screenshot(os.path.join(SHOTS, "grid-column-dragged.png"))
        assert s.close() == 0


def test_grid_focus_names_the_current_cell():
    """Moving through the grid by keys, the focus a screen reader follows lands on the cell that
    became current."""
    with AccessibleSession() as a:
        focused = []

        def on_focus(event):
            if event.detail1 == 1:
                focused.append((event.source.getRoleName(), event.source.name))
        a.atspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
        s = a.session
        a.wait_focus(TAB_CYCLE[0])
        for name in TAB_CYCLE[1:11]:
            s.key("Tab")
            a.wait_focus(name)
        for key, cell in [("Right", "TIIRAKAS"), ("Right", "ARVEK"), ("Left", "TIIRAKAS"),
                          ("Home", "90000000003")]:
            focused.clear()
            s.key(key)
            e2e.wait_until(lambda: a.pump(0.1) or focused[-1:] == [("table cell", cell)],
                           what=f"the focus on {cell!r} after {key}")
        assert s.close() == 0


if __name__ == "__main__":
    e2e.run([test_names_relations_and_markers, test_keyboard_through_the_window,
             test_typed_text_is_kept_as_shown, test_grid_table_holds_the_columns_shown,
             test_grid_focus_names_the_current_cell])
