/*
 * Checks what Qt's accessibility layer reports for the grid's database table view: its columns and
 * headers, its cells and their check states, its row order, and its selection and focus. Fixture
 * builds a client data set with its fields and links it through a data source to the view's
 * columns. It then creates the data set and posts one seeded row. shownFixture shows the form and
 * waits for it to be exposed, so that rectangles and hit tests have real geometry. Each test
 * compares the table interface with what the view's model and header say, after hiding, showing or
 * mouse-dragging columns.
 */
#include "platform/application/Form.h"
#include "platform/dataset/BooleanField.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/IntegerField.h"
#include "platform/dataset/StringField.h"
#include "platform/dataset/WideStringField.h"
#include "platform/grid/cxGrid.h"
#include "platform/grid/cxGridDBTableView.h"
#include "ui_GridFixture.h"

#include <QAccessible>
#include <QHash>
#include <QHeaderView>
#include <QTest>

#include <memory>

namespace {

// The shown grid columns in build order. addRow fills fields by position in this list, and
// columns_data expects these header texts when nothing changes.
const QStringList Captions{"Isikukood", "Perenimi",          "Eesnimi",
                           "Telefon",   "MobiilTelefon",     "Email",
                           "Aadress",   "SeosPatsiendigaID", "ArveSaaja"};

// Names missing here get 0 from value(), and that 0 is passed to setWidth.
const QHash<QString, int> Widths{{"Perenimi", 250}, {"Eesnimi", 250}, {"Telefon", 160}};

// The contact grid as the main window builds it: every field of the table, the grid's columns
// (one of them hidden) and the seeded row.
struct Fixture : public TForm, public Ui::TfmGridFixture
{
    Fixture()
    {
        // Must come first: it creates cxGridKontaktisikud and the view that view() returns, which
        // the columns below are attached to.
        setupUi(this);
        table = new TClientDataSet(this);
        table->setObjectName(QStringLiteral("cdKontaktisikud"));
        // column() and text() address the view's model by each field's Index(), not by accessible
        // column, which counts only shown grid columns.
        field<TIntegerField>("KontaktIsikID");
        field<TIntegerField>("IsikID");
        field<TStringField>("Isikukood");
        field<TWideStringField>("Perenimi", 200);
        field<TWideStringField>("Eesnimi", 200);
        field<TStringField>("Telefon", 100);
        field<TStringField>("MobiilTelefon", 25);
        field<TStringField>("Email", 255);
        field<TStringField>("Aadress", 255);
        field<TIntegerField>("SeosPatsiendigaID");
        arveSaaja = field<TBooleanField>("ArveSaaja");
        field<TIntegerField>("KontaktIsikuIsikID")->setVisible(false);
        field<TBooleanField>("EsmaneKontaktIsik")->setVisible(false);
        auto *link = new TDataSource(this);
        link->setObjectName(QStringLiteral("dsKontaktisikud"));
        link->setDataSet(table);
        // One grid column per caption, plus EsmaneKontaktIsik, which is built hidden so that the
        // "hidden column shown" data row can reveal it.
        for (const QString &name : Captions + QStringList{"EsmaneKontaktIsik"}) {
            auto *column = new TcxGridDBColumn(view());
            column->setObjectName(view()->objectName() + name);
            column->setFieldName(name);
            column->setWidth(Widths.value(name));
            column->setVisible(name != QLatin1String("EsmaneKontaktIsik"));
        }
        (new TcxGridLevel(cxGridKontaktisikud))->setGridView(view());
        // Runs once every component exists, and before CreateDataSet.
        AfterConstruction();
        // All fields are defined by now; addRow below needs the created data set.
        table->CreateDataSet();
        // Only Isikukood, Perenimi, Eesnimi and Telefon get texts. The other fields stay null, and
        // cells() expects empty names for them, with ArveSaaja's check mixed.
        addRow({"90000000003", "TIIRAKAS", "ARVEK", "+372000123"});
    }

    // The table is the parent of each field. A size of 0 leaves setSize uncalled.
    template<typename T>
    T *field(const char *name, int size = 0)
    {
        auto *result = new T(table);
        result->setFieldName(QLatin1String(name));
        if (size)
            result->setSize(size);
        return result;
    }

    // A posted row with these texts in the first text fields, before the current row.
    void addRow(const QStringList &texts) const
    {
        // texts may not outnumber Captions' nine entries, since each text is matched with
        // Captions.at(i).
        table->Insert();
        for (qsizetype i = 0; i < texts.size(); ++i)
            table->FieldByName(Captions.at(i))->setAsString(texts.at(i));
        table->Post();
    }

    TcxGridDBTableView *view() const { return cxGridKontaktisikudDBTableView1; }
    QHeaderView *header() const { return view()->horizontalHeader(); }
    int column(const QString &name) const { return table->FieldByName(name)->Index(); }
    QString text(int row, const QString &name) const
    {
        return view()->model()->index(row, column(name)).data().toString();
    }
    QAccessibleInterface *accessible() const
    {
        // May give null; every test checks the result before using it.
        return QAccessible::queryAccessibleInterface(view());
    }
    QAccessibleTableInterface *accessibleTable() const
    {
        QAccessibleInterface *iface = accessible();
        return iface ? iface->tableInterface() : nullptr;
    }

    // Drags a section's caption by the mouse onto the place of another section.
    void drag(const QString &from, const QString &onto) const
    {
        QWidget *area = header()->viewport();
        const int source = column(from);
        const int target = column(onto);
        // A drop at three quarters of the target when moving right, or one quarter when moving
        // left, lands the source on the target's far side. For example, Isikukood onto Telefon
        // (160 wide) drops 120 px into Telefon, giving "Telefon, Isikukood".
        const bool right = header()->visualIndex(target) > header()->visualIndex(source);
        const int y = area->height() / 2;
        const QPoint press(header()->sectionViewportPosition(source) + 10, y);
        const QPoint drop(header()->sectionViewportPosition(target)
                              + header()->sectionSize(target) * (right ? 3 : 1) / 4,
                          y);
        QTest::mousePress(area, Qt::LeftButton, {}, press);
        // Four moves, each a quarter of the way, with the last one reaching the drop point before
        // the release there.
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(area, press + (drop - press) * step / 4);
        QTest::mouseRelease(area, Qt::LeftButton, {}, drop);
    }

    TClientDataSet *table;
    // Kept so that cells() can set the check column's value directly.
    TBooleanField *arveSaaja;
};

std::unique_ptr<Fixture> shownFixture()
{
    auto fixture = std::make_unique<Fixture>();
    fixture->show();
    // A failure only warns, so the comparisons that follow still run and report it.
    if (!QTest::qWaitForWindowExposed(fixture.get()))
        qWarning("fixture window not shown");
    return fixture;
}

QStringList headerTexts(QAccessibleInterface *table)
{
    QStringList texts;
    // Takes the first columnCount children as the header cells, the order columns() also confirms
    // through childCount.
    const int columns = table->tableInterface()->columnCount();
    for (int column = 0; column < columns; ++column)
        texts.append(table->child(column)->text(QAccessible::Name));
    return texts;
}

} // namespace

class tst_GridAccessible : public QObject
{
    Q_OBJECT

private slots:
    void columns_data();
    void columns();
    void cells();
    void selectionAndFocus();
};

void tst_GridAccessible::columns_data()
{
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("onto");
    QTest::addColumn<QStringList>("captions");

    // hidden and shown name one column by field name, or are empty for none. dragged and onto feed
    // drag(). captions is the expected header order.
    QTest::newRow("as built") << "" << "" << "" << "" << Captions;
    QTest::newRow("dragged to the front")
        << "" << "" << "Perenimi" << "Isikukood"
        << QStringList{"Perenimi", "Isikukood", "Eesnimi", "Telefon", "MobiilTelefon", "Email",
                       "Aadress", "SeosPatsiendigaID", "ArveSaaja"};
    QTest::newRow("dragged to the right")
        << "" << "" << "Isikukood" << "Telefon"
        << QStringList{"Perenimi", "Eesnimi", "Telefon", "Isikukood", "MobiilTelefon", "Email",
                       "Aadress", "SeosPatsiendigaID", "ArveSaaja"};
    QTest::newRow("column hidden")
        << "Telefon" << "" << "" << ""
        << QStringList{"Isikukood", "Perenimi", "Eesnimi", "MobiilTelefon", "Email", "Aadress",
                       "SeosPatsiendigaID", "ArveSaaja"};
    QTest::newRow("hidden column shown")
        << "" << "EsmaneKontaktIsik" << "" << "" << Captions + QStringList{"EsmaneKontaktIsik"};
    // Hiding comes before the drag, so ArveSaaja dropped on Isikukood moves left and lands in
    // front of the eight remaining columns.
    QTest::newRow("column hidden, last dragged to the front")
        << "Telefon" << "" << "ArveSaaja" << "Isikukood"
        << QStringList{"ArveSaaja", "Isikukood", "Perenimi", "Eesnimi", "MobiilTelefon", "Email",
                       "Aadress", "SeosPatsiendigaID"};
}

void tst_GridAccessible::columns()
{
    QFETCH(QString, hidden);
    QFETCH(QString, shown);
    QFETCH(QString, dragged);
    QFETCH(QString, onto);
    QFETCH(QStringList, captions);

    const auto f = shownFixture();
    QAccessibleInterface *table = f->accessible();
    QVERIFY(table && table->tableInterface());
    // Taken before any change, to learn at the end whether the cell's interface survived.
    const QAccessible::Id before = QAccessible::uniqueId(table->tableInterface()->cellAt(0, 0));
    // Hiding is applied before showing, and an empty name matches no column.
    for (const auto &[name, visible] : {std::pair(hidden, false), std::pair(shown, true)}) {
        for (TcxGridDBColumn *column : f->view()->Columns()) {
            if (!name.isEmpty() && column->FieldName() == name)
                column->setVisible(visible);
        }
    }
    if (!dragged.isEmpty())
        f->drag(dragged, onto);
    // Lets queued reactions to the change settle before the interface is read.
    QCoreApplication::processEvents();

    QAccessibleTableInterface *cells = table->tableInterface();
    QCOMPARE(cells->columnCount(), captions.size());
    QCOMPARE(cells->rowCount(), 1);
    // Headers plus one row of cells, since only the seeded row exists: 9 columns give 18 children.
    QCOMPARE(table->childCount(), 2 * captions.size());
    QCOMPARE(headerTexts(table), captions);
    for (int column = 0; column < captions.size(); ++column) {
        const QString &caption = captions.at(column);
        QCOMPARE(cells->columnDescription(column), caption);
        QAccessibleInterface *cell = cells->cellAt(0, column);
        QVERIFY(cell && cell->tableCellInterface());
        // Compared with the model by field, so the cell's text must follow its column wherever it
        // was moved.
        QCOMPARE(cell->text(QAccessible::Name), f->text(0, caption));
        QCOMPARE(cell->tableCellInterface()->columnIndex(), column);
        const QList<QAccessibleInterface *> heads = cell->tableCellInterface()->columnHeaderCells();
        QCOMPARE(heads.size(), 1);
        QCOMPARE(heads.first()->text(QAccessible::Name), caption);
    }
    for (int index = 0; index < table->childCount(); ++index)
        QCOMPARE(table->indexOfChild(table->child(index)), index);
    // A change of the columns shown is announced, and the cells handed out before it are let
    // go; where nothing changed they stay.
    const bool changed = !hidden.isEmpty() || !shown.isEmpty() || !dragged.isEmpty();
    QCOMPARE(QAccessible::accessibleInterface(before) == nullptr, changed);
}

void tst_GridAccessible::cells()
{
    const auto f = shownFixture();
    QAccessibleInterface *table = f->accessible();
    QVERIFY(table && table->tableInterface());
    QCOMPARE(table->role(), QAccessible::Table);
    // Set after the interface was fetched; the name must still reach it.
    f->view()->setAccessibleName(QStringLiteral("Kontaktisikud"));
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Kontaktisikud"));

    // One expected text per accessible column: the seeded texts, then empty texts for the null
    // fields.
    const QStringList seeded{"90000000003", "TIIRAKAS", "ARVEK", "+372000123", "", "", "", "", ""};
    QAccessibleTableInterface *cells = table->tableInterface();
    QWidget *area = f->view()->viewport();
    // In global coordinates, because rect() gives screen positions. Cells scrolled out or clipped
    // are skipped below.
    const QRect inSight(area->mapToGlobal(QPoint(0, 0)), area->size());
    int found = 0;
    for (int column = 0; column < seeded.size(); ++column) {
        QAccessibleInterface *head = table->child(column);
        QCOMPARE(head->role(), QAccessible::ColumnHeader);
        QAccessibleInterface *cell = cells->cellAt(0, column);
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(cell->text(QAccessible::Name), seeded.at(column));
        QCOMPARE(cell->parent(), table);
        QCOMPARE(cell->tableCellInterface()->table(), table);
        QCOMPARE(cell->tableCellInterface()->rowIndex(), 0);
        // Where a cell in sight is drawn, that cell is found, and so is its header.
        const QPoint centre = cell->rect().center();
        if (!inSight.contains(centre))
            continue;
        ++found;
        QCOMPARE(table->childAt(centre.x(), centre.y()), cell);
        // The cell's x at the header's height must hit that column's header.
        QCOMPARE(table->childAt(centre.x(), head->rect().center().y()), head);
    }
    QVERIFY(found >= 4);
    // All nine captions are shown in build order, so ArveSaaja is accessible column 8.
    QAccessibleInterface *check = cells->cellAt(0, int(Captions.indexOf("ArveSaaja")));
    // Reads the state afresh on each call, so it follows every post below.
    const auto checkState = [&] {
        const QAccessible::State state = check->state();
        return QList<bool>{bool(state.checkable), bool(state.checked),
                           bool(state.checkStateMixed)};
    };
    // Null is drawn checked and greyed: neither checked nor unchecked.
    QCOMPARE(checkState(), (QList<bool>{true, false, true}));
    for (const bool value : {true, false}) {
        f->table->Edit();
        f->arveSaaja->setAsBoolean(value);
        f->table->Post();
        // After each post the check is no longer mixed, and checked equals the value posted.
        QCOMPARE(checkState(), (QList<bool>{true, value, false}));
    }
    // A text cell offers no check state.
    QVERIFY(!cells->cellAt(0, 0)->state().checkable);

    // Rows are the view's, in the view's order.
    f->addRow({"", "ALFA"});
    f->addRow({"", "BETA"});
    // Sorted by Perenimi's model column, descending: TIIRAKAS, BETA, ALFA. The accessible rows
    // must show that order.
    f->view()->sortByColumn(f->column("Perenimi"), Qt::DescendingOrder);
    QCOMPARE(cells->rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(cells->cellAt(row, 1)->text(QAccessible::Name), f->text(row, "Perenimi"));
    QCOMPARE(cells->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("TIIRAKAS"));
    // Out of range gives null: row 3 of three, and column 9 of nine.
    QVERIFY(!cells->cellAt(3, 0));
    QVERIFY(!cells->cellAt(0, int(Captions.size())));
}

void tst_GridAccessible::selectionAndFocus()
{
    const auto f = shownFixture();
    f->addRow({"", "ALFA"});
    QAccessibleInterface *table = f->accessible();
    QVERIFY(table && table->tableInterface());
    QAccessibleTableInterface *cells = table->tableInterface();
    f->view()->setFocus();

    // The clerk clicks the first name of the second row.
    const QModelIndex target = f->view()->model()->index(1, f->column("Eesnimi"));
    QTest::mouseClick(f->view()->viewport(), Qt::LeftButton, {},
                      f->view()->visualRect(target).center());
    // Escape goes to whichever widget holds focus after the click, which may not be the view
    // itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(f->view()->currentIndex().row(), 1);
    QAccessibleInterface *current = cells->cellAt(1, 2);
    QCOMPARE(table->focusChild(), current);
    QVERIFY(current->state().focused);

    // The whole row is selected: one selected cell per shown column, nine in all.
    QCOMPARE(cells->selectedRows(), QList<int>{1});
    QVERIFY(cells->isRowSelected(1));
    QVERIFY(!cells->isRowSelected(0));
    const QList<QAccessibleInterface *> selected = cells->selectedCells();
    QCOMPARE(selected.size(), Captions.size());
    for (QAccessibleInterface *cell : selected)
        QCOMPARE(cell->tableCellInterface()->rowIndex(), 1);
    QVERIFY(current->tableCellInterface()->isSelected());
    QVERIFY(!cells->cellAt(0, 2)->tableCellInterface()->isSelected());

    // Selecting a row makes it the current one; the current row cannot be unselected.
    QVERIFY(cells->selectRow(0));
    QCOMPARE(f->view()->currentIndex().row(), 0);
    QCOMPARE(table->focusChild(), cells->cellAt(0, 2));
    QVERIFY(!cells->unselectRow(0));
    QCOMPARE(cells->selectedRows(), QList<int>{0});
}

QTEST_MAIN(tst_GridAccessible)
#include "tst_gridaccessible.moc"
