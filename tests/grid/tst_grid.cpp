/*
 * Tests a data-bound grid built on Qt: a fixture form creates a client dataset with typed fields,
 * links it through a data source to the form's grid table view with columns declared in code, and
 * opens the table with one posted row. Most test slots show that window, drive it with simulated
 * keys, clicks, hover, drag and input-method events, and then check the grid's model (shown rows,
 * focus, highlight, open editor, drawn pixels) against the dataset (state, current row, record
 * count, stored values). arrange and expectedView work as a pair: the first builds rows, sort,
 * filter and focus through the view, the second computes the surnames those steps should show.
 * BoxAnswerer objects are given the button to answer confirmation boxes with and are read back for
 * the texts and buttons they saw.
 */
#include "platform/application/Form.h"
#include "platform/dataset/BooleanField.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/DatabaseError.h"
#include "platform/dataset/IntegerField.h"
#include "platform/dataset/StringField.h"
#include "platform/dataset/WideStringField.h"
#include "platform/grid/cxGrid.h"
#include "platform/grid/cxGridDBTableView.h"
#include "platform/grid/cxGridFilterPopup.h"
#include "platform/grid/cxGridHeader.h"
#include "platform/grid/cxGridSortFilter.h"
#include "platform/grid/cxGridTextEdit.h"
#include "ui_GridFixture.h"
#include "tests/support/BoxAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOption>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// The fixture window: the contact table, its data link and the grid's columns built in code
// around the grid of its form, in the window's font, seeded as the main window seeds it.
struct Fixture : public TForm, public Ui::TfmGridFixture
{
    // Builds in a fixed order: setupUi first so the form's grid and view exist, then the dataset,
    // its fields and the data source, then one view column per entry of the table below, the level
    // that puts the view in the grid, AfterConstruction, and last the opened table with one posted
    // row. The tests start from this end state: one row shown, the table in browse state and that
    // row current.
    Fixture()
    {
        setupUi(this);
        // columnWidths rebuilds this same 19-pixel Arial font to predict default column widths
        // from the width of a digit, so the two must change together.
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(19);
        setFont(font);
        // Parented to the form, as the data source and the level are, so Qt deletes them with the
        // window; linkGoneBeforeGrid deletes the data source while the view still exists.
        cdKontaktisikud = new TClientDataSet(this);
        cdKontaktisikud->setObjectName(QStringLiteral("cdKontaktisikud"));
        cdKontaktisikud->setProviderName(QStringLiteral("dspKontaktisikud"));
        // field() parents each field to the dataset, and column() later uses a field's Index as
        // its model column. Fields given no grid column below, such as these two ids, are expected
        // hidden by structure.
        field<TIntegerField>("KontaktIsikID");
        field<TIntegerField>("IsikID");
        // No size is given, so the field keeps its type's default; textEditorLimitedToSize expects
        // that limit to be 20 characters and columnWidths a default width of 20 digits.
        cdKontaktisikudIsikukood = field<TStringField>("Isikukood");
        // The 200-character size is the limit textEditorLimitedToSize and
        // editorKeepsSurrogatePairsWhole fill up to.
        cdKontaktisikudPerenimi = field<TWideStringField>("Perenimi", 200);
        cdKontaktisikudEesnimi = field<TWideStringField>("Eesnimi", 200);
        cdKontaktisikudTelefon = field<TStringField>("Telefon", 100);
        cdKontaktisikudMobiilTelefon = field<TStringField>("MobiilTelefon", 25);
        field<TStringField>("Email", 255);
        field<TStringField>("Aadress", 255);
        // SeosPatsiendigaID is the integer column the filter tests use: arrange gives it 0 or 1 by
        // position and filters it to 1.
        cdKontaktisikudSeosPatsiendigaID = field<TIntegerField>("SeosPatsiendigaID");
        // ArveSaaja is left null in the seeded row, which the tests expect drawn as a greyed,
        // partially checked box.
        cdKontaktisikudArveSaaja = field<TBooleanField>("ArveSaaja");
        // Hidden at the field level; EsmaneKontaktIsik also gets a grid column, which the loop
        // below sets invisible.
        field<TIntegerField>("KontaktIsikuIsikID")->setVisible(false);
        field<TBooleanField>("EsmaneKontaktIsik")->setVisible(false);
        dsKontaktisikud = new TDataSource(this);
        dsKontaktisikud->setObjectName(QStringLiteral("dsKontaktisikud"));
        dsKontaktisikud->setDataSet(cdKontaktisikud);
        // Grid columns in display order. A width of 0 leaves the column at the view's default,
        // which columnWidths expects to follow from the field's size or type; nonzero widths are
        // kept as given.
        const struct
        {
            const char *field;
            int width;
        } columns[] = {{"Isikukood", 0},     {"Perenimi", 250},         {"Eesnimi", 250},
                       {"Telefon", 160},     {"MobiilTelefon", 0},      {"Email", 0},
                       {"Aadress", 0},       {"SeosPatsiendigaID", 0},  {"ArveSaaja", 0},
                       {"EsmaneKontaktIsik", 0}};
        // Every column is named after the view plus its field and bound to the field by name
        // alone; the field objects themselves are never handed to the view.
        for (const auto &[fieldName, width] : columns) {
            auto *column = new TcxGridDBColumn(view());
            column->setObjectName(view()->objectName() + QLatin1String(fieldName));
            column->setFieldName(QLatin1String(fieldName));
            column->setWidth(width);
            // EsmaneKontaktIsik has a column that is never visible; hiddenColumnNeverShown and
            // columnsMoveAndResize check it stays hidden after scrolling and after the table
            // reopens.
            column->setVisible(QLatin1String(fieldName) != QLatin1String("EsmaneKontaktIsik"));
        }
        cxGridKontaktisikudLevel1 = new TcxGridLevel(cxGridKontaktisikud);
        cxGridKontaktisikudLevel1->setObjectName(QStringLiteral("cxGridKontaktisikudLevel1"));
        // The level is what makes this view the grid's view; structure checks both the level's
        // view and the grid's active view.
        cxGridKontaktisikudLevel1->setGridView(view());
        AfterConstruction();
        // The table is opened only once the view is complete; the seeded row is then inserted and
        // posted, leaving it current and the table in browse state.
        cdKontaktisikud->CreateDataSet();
        cdKontaktisikud->Insert();
        // The TStringField fields take byte strings through setAsAnsiString, the TWideStringField
        // ones a QString through setAsString.
        cdKontaktisikudIsikukood->setAsAnsiString("90000000003");
        cdKontaktisikudPerenimi->setAsString(QStringLiteral("TIIRAKAS"));
        cdKontaktisikudEesnimi->setAsString(QStringLiteral("ARVEK"));
        cdKontaktisikudTelefon->setAsAnsiString("+372000123");
        cdKontaktisikud->Post();
    }

    // Creates a field of type T, parented to the dataset, whose object name is the dataset's name
    // plus the field name. A size of 0 skips setSize, leaving the type's own default.
    template<typename T>
    T *field(const char *name, int size = 0)
    {
        auto *result = new T(cdKontaktisikud);
        result->setObjectName(cdKontaktisikud->objectName() + QLatin1String(name));
        result->setFieldName(QLatin1String(name));
        if (size)
            result->setSize(size);
        return result;
    }

    // Pointers to objects owned through Qt parenting by the form or the dataset; the fixture never
    // deletes them itself.
    TClientDataSet *cdKontaktisikud;
    TStringField *cdKontaktisikudIsikukood;
    TWideStringField *cdKontaktisikudPerenimi;
    TWideStringField *cdKontaktisikudEesnimi;
    TStringField *cdKontaktisikudTelefon;
    TStringField *cdKontaktisikudMobiilTelefon;
    TIntegerField *cdKontaktisikudSeosPatsiendigaID;
    TBooleanField *cdKontaktisikudArveSaaja;
    TDataSource *dsKontaktisikud;
    TcxGridLevel *cxGridKontaktisikudLevel1;

    TcxGridDBTableView *view() const { return cxGridKontaktisikudDBTableView1; }
    // Model column numbers used throughout are the fields' Index values, so text, cellRect and
    // click all go through column().
    QAbstractItemModel *model() const { return view()->model(); }
    // The model column of a field.
    int column(const QString &fieldName) const
    {
        // Every name the tests pass is one created in the constructor.
        return cdKontaktisikud->FieldByName(fieldName)->Index();
    }
    QString text(int row, const QString &fieldName) const
    {
        return model()->index(row, column(fieldName)).data().toString();
    }
    QRect cellRect(int row, const QString &fieldName) const
    {
        // scrollTo runs before visualRect because a cell outside the viewport has a rectangle
        // outside the visible area, where a click or a grab would miss; callers therefore always
        // get pixels that are on screen.
        const QModelIndex index = model()->index(row, column(fieldName));
        view()->scrollTo(index);
        return view()->visualRect(index);
    }
    void click(int row, const QString &fieldName) const
    {
        // A plain left click with no modifiers at the cell's centre; on a text cell the tests
        // expect it to open the editor, on ArveSaaja to toggle the box.
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {},
                          cellRect(row, fieldName).center());
    }
    // Adds a posted row with a surname (and a relation id, when given) before the current one.
    void addRow(const QString &surname, int relation = -1) const
    {
        // Post leaves the new row current, so successive calls stack upward: adding B then C to
        // the fixture gives C, B and then the seeded row, with C current.
        cdKontaktisikud->Insert();
        cdKontaktisikudPerenimi->setAsString(surname);
        // A negative relation leaves SeosPatsiendigaID null, which the (Blanks) filter entry
        // matches in filterChangesViewOnly.
        if (relation >= 0)
            cdKontaktisikudSeosPatsiendigaID->setAsInteger(relation);
        cdKontaktisikud->Post();
    }
    // The surnames as the grid shows them, top to bottom.
    QStringList shownSurnames() const
    {
        QStringList names;
        // Reads from the grid's model, so rows hidden by a filter are left out and a sort shows in
        // the order.
        for (int row = 0; row < model()->rowCount(); ++row)
            names.append(text(row, "Perenimi"));
        return names;
    }
    // The focused row of the grid, -1 when it is not also the one highlighted row.
    int highlightedRow() const
    {
        // Counts selected rows, not cells. No highlight, several highlighted rows, or one on
        // another row than the focus all give -1, so any test comparing it to a row number fails
        // when focus and highlight part.
        const int row = view()->currentIndex().row();
        const QModelIndexList selected = view()->selectionModel()->selectedRows();
        return selected.size() == 1 && selected.first().row() == row ? row : -1;
    }
    // Read from the field on the table's current row, so a change still pending in edit or insert
    // state is included, as closingCellEditorWritesNoRow relies on.
    QString tableSurname() const { return cdKontaktisikudPerenimi->AsString(); }
};

std::unique_ptr<Fixture> shownFixture()
{
    // Shown and activated before any input, since key clicks, focus changes and hover need an
    // active window.
    auto fixture = std::make_unique<Fixture>();
    fixture->show();
    fixture->activateWindow();
    // A timeout only warns; the test then goes on and fails on its own checks.
    if (!QTest::qWaitForWindowActive(fixture.get()))
        qWarning("fixture window not active");
    // Tests send keys straight to the view and expect the grid to hold the focus from the start.
    fixture->view()->setFocus();
    return fixture;
}

// The darkest grey level among the pixels of a rectangle of a widget's rendering.
int darkest(QWidget *widget, const QRect &rect)
{
    // Grabbed at the device pixel ratio, so every device pixel is checked. Starting from 255 means
    // an empty rectangle reads as white.
    const QImage image = widget->grab(rect).toImage();
    int result = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            result = qMin(result, qGray(image.pixel(x, y)));
    }
    return result;
}

// The grid's rows as the user built them: the seeded row gives way to these surnames, in this
// order, with these relation ids; then the view is sorted by surname (a header click, 1: up,
// -1: down, 0: none) or filtered to relation id 1 (a filter choice), and the row shown at
// "focus" is focused with the keyboard.
void arrange(Fixture &f, const QStringList &names, int sort, bool filtered, int focus)
{
    // Removes the seeded row, current since construction, so the table holds only the given names.
    f.cdKontaktisikud->Delete();
    // Rows are added last to first, each at the table's start, so the table ends in the order of
    // names. Relation ids alternate by position: 0 at even positions, 1 at odd. For {AAA, BBB,
    // CCC} the table is AAA, BBB, CCC with ids 0, 1, 0, and the filter to 1 leaves only BBB.
    for (qsizetype i = names.size() - 1; i >= 0; --i) {
        // The insert lands before the current row, so First puts each new row at the top, above
        // the one added before it.
        f.cdKontaktisikud->First();
        f.addRow(names.at(i), int(i % 2));
    }
    // A direct sortByColumn stands for the header click; sortChangesViewOnly shows that the click
    // sorts the same way and leaves the table's own order untouched.
    if (sort != 0) {
        f.view()->sortByColumn(f.column("Perenimi"),
                               sort > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
    // Filtering to value 1 keeps the odd positions of names; expectedView applies the same rule.
    if (filtered) {
        f.view()->SortFilter()->setColumnFilter(f.column("SeosPatsiendigaID"),
                                                {TcxGridColumnFilter::fkValue, "1"});
    }
    f.view()->setFocus();
    // Ctrl+Home puts the focus on the first shown row and each Down moves it one shown row, so
    // focus counts rows after sort and filter, not table rows.
    QTest::keyClick(f.view(), Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < focus; ++i)
        QTest::keyClick(f.view(), Qt::Key_Down);
}

// What the user sees after arranging: the shown surnames in order.
QStringList expectedView(const QStringList &names, int sort, bool filtered)
{
    // Mirrors arrange: keeps the odd positions when filtered, then orders them by plain QString
    // comparison and reverses for descending. For {CCC, AAA, EEE, BBB, FFF, DDD} filtered and
    // sorted up this gives AAA, BBB, DDD. QString comparison is case-sensitive while the grid's
    // sort is not, as sortChangesViewOnly shows, so callers pass names of one case.
    QStringList shown;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (!filtered || i % 2 == 1)
            shown.append(names.at(i));
    }
    if (sort != 0) {
        std::stable_sort(shown.begin(), shown.end());
        if (sort < 0)
            std::reverse(shown.begin(), shown.end());
    }
    return shown;
}

} // namespace

// QTEST_MAIN runs each private slot as a test; a slot ending in _data fills the rows that QFETCH
// reads in the slot of the same name without it, which then runs once per row.
class tst_Grid : public QObject
{
    Q_OBJECT

private slots:
    void structure();
    void unresolvedNamesReported_data();
    void unresolvedNamesReported();
    void seededRowAsShown();
    void hiddenColumnNeverShown();
    void columnWidths();
    void booleanCells();
    void checkBoxCycle();
    void insertBeforeFocusedRowAndEscape();
    // QtTest pairs a test with its _data slot by name, so the order of these declarations does not
    // matter.
    void closingCellEditorWritesNoRow_data();
    void gridFollowsTheTableCursor_data();
    void gridFollowsTheTableCursor();
    void closingCellEditorWritesNoRow();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void textEditorLimitedToSize();
    void integerEditor();
    void typedValueReachesTableWhenRowIsLeft();
    void focusedRowFollowsTable();
    void sortChangesViewOnly();
    void filterChangesViewOnly();
    void focusedRowStaysInSightThroughFilters_data();
    void focusedRowStaysInSightThroughFilters();
    void filterThatSwapsEveryRowFocusesOne();
    void deleteWithNoRowShownDeletesNothing_data();
    void deleteWithNoRowShownDeletesNothing();
    void escapeAfterGridWasEmptied();
    void clickBelowRowsKeepsHighlight();
    void focusedRowStaysInSight_data();
    void focusedRowStaysInSight();
    void filterButtonShown_data();
    void filterButtonShown();
    void sortMarkAndFilterButtonBothShow();
    void focusShownOnlyWhileTheGridHasIt();
    void columnsMoveAndResize();
    void tabReachesGrid();
    void closedTableShowsNoData();
    void windowGoesWithFilterListOpen();
    void linkGoneBeforeGrid();
    void deleteFocusesRowThatTookItsPlace_data();
    void deleteFocusesRowThatTookItsPlace();
    void insertPlacesNewRowAboveFocusedRow_data();
    void insertPlacesNewRowAboveFocusedRow();
    void newRowKeepsItsPlaceThroughFilters_data();
    void newRowKeepsItsPlaceThroughFilters();
    void insertThenEscapeReturnsToFocusedRow_data();
    void insertThenEscapeReturnsToFocusedRow();
    void focusLeavingGridFinishesRow_data();
    void focusLeavingGridFinishesRow();
    void clickOpensEditorWhileRowsShift_data();
    void clickOpensEditorWhileRowsShift();
    void moveAfterEditorMovesItsRow();
    void clickThatClosesEditorMovingItsRow_data();
    void clickThatClosesEditorMovingItsRow();
    void integerCellFiltersEveryPath_data();
    void integerCellFiltersEveryPath();
    void editorKeepsSurrogatePairsWhole_data();
    void editorKeepsSurrogatePairsWhole();
    void ctrlMovesKeepTheHighlight_data();
    void ctrlMovesKeepTheHighlight();
    void erasedNewRowIsDroppedWhenLeft_data();
    void erasedNewRowIsDroppedWhenLeft();
    void tiesStandInTableOrder_data();
    void tiesStandInTableOrder();
    void deleteMovesTheCursorOnce_data();
    void deleteMovesTheCursorOnce();
};

// Built without showing the window: only the links between grid, level, view, data source and
// dataset, the view's geometry and its headers are checked.
void tst_Grid::structure()
{
    Fixture f;
    QCOMPARE(f.cxGridKontaktisikud->ActiveView(), f.view());
    QCOMPARE(f.cxGridKontaktisikudLevel1->GridView(), f.view());
    QCOMPARE(f.view()->DataSource(), f.dsKontaktisikud);
    QCOMPARE(f.view()->DataSet(), f.cdKontaktisikud);
    QCOMPARE(f.cxGridKontaktisikud->geometry(), QRect(16, 43, 1153, 110));
    // The view fills the grid exactly; the grid's own geometry is the one the form gives it.
    QCOMPARE(f.view()->geometry(), f.cxGridKontaktisikud->rect());
    // The focus proxy is what lets tab order and setFocus on the grid reach the view, as
    // tabReachesGrid checks.
    QCOMPARE(f.cxGridKontaktisikud->focusProxy(), f.view());
    QVERIFY(!f.view()->GroupByBox());
    QVERIFY(f.view()->verticalHeader()->isHidden());
    QVERIFY(!f.view()->horizontalHeader()->isHidden());

    // The columns the grid declares, in their order; fields without a visible column never show.
    const QStringList captions{"Isikukood", "Perenimi", "Eesnimi", "Telefon", "MobiilTelefon",
                               "Email", "Aadress", "SeosPatsiendigaID", "ArveSaaja"};
    QHeaderView *header = f.view()->horizontalHeader();
    QStringList shown;
    // Walks sections in visual order, skipping hidden ones; the header captions are the field
    // names.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int section = header->logicalIndex(visual);
        if (!header->isSectionHidden(section))
            shown.append(f.model()->headerData(section, Qt::Horizontal).toString());
    }
    QCOMPARE(shown, captions);
    // These fields have either no grid column or one set invisible; each is checked by its model
    // column.
    for (const char *hidden : {"KontaktIsikID", "IsikID", "KontaktIsikuIsikID",
                               "EsmaneKontaktIsik"}) {
        QVERIFY2(f.view()->isColumnHidden(f.column(hidden)), hidden);
    }
}

void tst_Grid::unresolvedNamesReported_data()
{
    // Each row breaks exactly one name, an unknown data source or an unknown field of the linked
    // dataset; each message starts with the object name of the component that holds that name.
    QTest::addColumn<QString>("linkName");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("message");
    QTest::newRow("data source") << "dsPuudub" << "Perenimi"
                                 << "vaade: Component 'dsPuudub' not found";
    QTest::newRow("field") << "dsKontaktisikud" << "Puudub"
                           << "vaadeVeerg: Field 'Puudub' not found in cdKontaktisikud";
}

void tst_Grid::unresolvedNamesReported()
{
    QFETCH(QString, linkName);
    QFETCH(QString, fieldName);
    QFETCH(QString, message);
    Fixture f;
    // A second view, parented to the fixture and never linked to a level, with one column; only
    // its name lookups are under test.
    auto *view = new TcxGridDBTableView(&f);
    view->setObjectName(QStringLiteral("vaade"));
    view->setDataSourceName(linkName);
    auto *column = new TcxGridDBColumn(view);
    column->setObjectName(QStringLiteral("vaadeVeerg"));
    column->setFieldName(fieldName);
    QString reported;
    // Loaded is expected to throw an Exception naming the unresolved component; if nothing is
    // thrown, reported stays empty and the comparison fails.
    try {
        view->Loaded();
    } catch (const Exception &error) {
        reported = error.Message();
    }
    QCOMPARE(reported, message);
}

void tst_Grid::seededRowAsShown()
{
    Fixture f;
    // The grid shows exactly the seeded row, before the window is even shown.
    QCOMPARE(f.model()->rowCount(), 1);
    // Expected texts of the first eight columns in declaration order, read through each column's
    // FieldName; the unset fields show empty.
    const QStringList texts{"90000000003", "TIIRAKAS", "ARVEK", "+372000123", "", "", "", ""};
    const QList<TcxGridDBColumn *> columns = f.view()->Columns();
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(f.text(0, columns.at(i)->FieldName()), texts.at(i));
    // ArveSaaja is null in the seeded row, so its box is expected partially checked rather than
    // unchecked.
    QCOMPARE(f.model()->index(0, f.column("ArveSaaja")).data(Qt::CheckStateRole).toInt(),
             int(Qt::PartiallyChecked));
    QCOMPARE(f.cdKontaktisikud->RecordCount(), 1);
}

void tst_Grid::hiddenColumnNeverShown()
{
    auto f = shownFixture();
    QScrollBar *bar = f->view()->horizontalScrollBar();
    // The columns together are wider than the grid, so there is a horizontal range to scroll.
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    // Lets the scroll take effect before positions are read.
    QCoreApplication::processEvents();
    // The last column to be seen is "ArveSaaja", ending at the right edge of the rows.
    const int right = f->view()->viewport()->width() - 1;
    // At full scroll ArveSaaja lies under the viewport's last pixel and ends exactly at its edge,
    // so no room is left for the hidden EsmaneKontaktIsik column after it.
    QCOMPARE(f->view()->columnAt(right), f->column("ArveSaaja"));
    const int arve = f->column("ArveSaaja");
    QCOMPARE(f->view()->columnViewportPosition(arve) + f->view()->columnWidth(arve),
             f->view()->viewport()->width());
    QVERIFY(f->view()->isColumnHidden(f->column("EsmaneKontaktIsik")));
}

void tst_Grid::columnWidths()
{
    auto f = shownFixture();
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(19);
    // A digit wider than 5 pixels keeps every digits() value above the 20-pixel floor: with 6,
    // five digits give 34.
    const int digit = QFontMetrics(font).horizontalAdvance(QLatin1Char('0'));
    QVERIFY(digit > 5);
    // n digit widths plus 4 pixels, never below 20. With a digit of 11 pixels, Isikukood's 20
    // digits give 224 and ArveSaaja's 5 give 59.
    const auto digits = [digit](int count) { return qMax(20, digit * count + 4); };
    // Defaults follow the field size for strings (20 for Isikukood, then 25, 255, 255), 10 digits
    // for the integer SeosPatsiendigaID and 5 for each boolean; Perenimi, Eesnimi and Telefon keep
    // the widths the fixture gave.
    const QList<int> expected{digits(20), 250, 250, 160, digits(25), digits(255), digits(255),
                              digits(10), digits(5), digits(5)};
    const QList<TcxGridDBColumn *> columns = f->view()->Columns();
    for (int i = 0; i < expected.size(); ++i) {
        const int section = f->column(columns.at(i)->FieldName());
        // A hidden column has no section size worth comparing, so the view is asked for the
        // default width it would use.
        if (f->view()->isColumnHidden(section))
            QCOMPARE(f->view()->DefaultColumnWidth(columns.at(i)), expected.at(i));
        else
            QCOMPARE(f->view()->horizontalHeader()->sectionSize(section), expected.at(i));
    }
    // "Email" and "Aadress" are each wider than the whole grid.
    QVERIFY(expected.at(5) > f->cxGridKontaktisikud->width());

    // Logical pixels: the rendering is as many device pixels wider as the scale says.
    const qreal scale = f->devicePixelRatioF();
    // grab renders in device pixels, so the image is the header's logical width times the scale,
    // rounded: a header 1000 pixels wide at a ratio of 1.25 gives 1250.
    const QImage header = f->view()->horizontalHeader()->grab().toImage();
    QCOMPARE(header.width(), qRound(f->view()->horizontalHeader()->width() * scale));
}

void tst_Grid::booleanCells()
{
    auto f = shownFixture();
    // Scrolls fully right so the ArveSaaja cell is on screen.
    f->view()->horizontalScrollBar()->setValue(f->view()->horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    const int arve = f->column("ArveSaaja");
    // The selection is cleared around setting the current index so no highlight colour darkens the
    // sample; the current cell is put on column 0, away from the box.
    f->view()->clearSelection();
    f->view()->setCurrentIndex(f->model()->index(0, 0));
    f->view()->selectionModel()->clearSelection();
    const QRect cell = f->cellRect(0, "ArveSaaja");
    // The darkest pixel of the null box, the baseline for the greyed look.
    const int greyed = darkest(f->view()->viewport(), cell);

    // The value is set through the dataset, not a click, so only the drawing is under test.
    f->cdKontaktisikud->Edit();
    f->cdKontaktisikudArveSaaja->setAsBoolean(true);
    f->cdKontaktisikud->Post();
    // Cleared again after the post, so both samples are taken without a highlight.
    f->view()->selectionModel()->clearSelection();
    QCOMPARE(f->model()->index(0, arve).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    const int checked = darkest(f->view()->viewport(), cell);
    // A null value shows a check, but greyed; a true value a dark one.
    QVERIFY2(checked < 80, qPrintable(QString::number(checked)));
    QVERIFY2(greyed > checked + 40, qPrintable(QStringLiteral("%1 %2").arg(greyed).arg(checked)));
}

void tst_Grid::checkBoxCycle()
{
    auto f = shownFixture();
    const int arve = f->column("ArveSaaja");
    // Clicks the centre of row 0's box and returns the check state the model then reports.
    const auto clickBox = [&] {
        QTest::mouseClick(f->view()->viewport(), Qt::LeftButton, {},
                          f->cellRect(0, "ArveSaaja").center());
        return f->model()->index(0, arve).data(Qt::CheckStateRole).toInt();
    };
    // From null, the first click checks the box and puts the table in edit with the change
    // pending; after that clicks alternate between unchecked and checked, never back to null.
    QCOMPARE(clickBox(), int(Qt::Checked));
    QCOMPARE(f->cdKontaktisikud->State(), TClientDataSet::dsEdit);
    QCOMPARE(clickBox(), int(Qt::Unchecked));
    QCOMPARE(clickBox(), int(Qt::Checked));
    // The clicks toggle without opening an editor yet leave the current cell on the box column, so
    // Space on the view toggles the same box.
    QVERIFY(!f->view()->IsEditing());
    QCOMPARE(f->view()->currentIndex().column(), arve);
    QTest::keyClick(f->view(), Qt::Key_Space);
    QCOMPARE(f->model()->index(0, arve).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // After Space the field holds false, not null.
    QVERIFY(!f->cdKontaktisikudArveSaaja->IsNull());
}

void tst_Grid::closingCellEditorWritesNoRow_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void tst_Grid::closingCellEditorWritesNoRow()
{
    // Enter hands the editor's text in, Escape drops it; neither posts nor cancels the row's
    // change, which stays pending until the row is left (or Escape with no editor open).
    QFETCH(int, key);
    auto f = shownFixture();
    // The first round always ends with Return, so the first typed text is pending in edit state
    // before the key under test is tried.
    f->click(0, "Perenimi");
    // Ctrl+A selects the cell's current text so the typed text replaces it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("MAGI"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The editor closes once the key is handled, hence the wait.
    QTRY_VERIFY(!f->view()->IsEditing());
    QCOMPARE(f->cdKontaktisikud->State(), TClientDataSet::dsEdit);
    f->click(0, "Perenimi");
    QVERIFY(f->view()->IsEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("SAAR"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QTRY_VERIFY(!f->view()->IsEditing());
    QCOMPARE(f->cdKontaktisikud->State(), TClientDataSet::dsEdit);
    // With Return the second text replaces the pending first one; with Escape the editor's text is
    // dropped and the first text stays pending.
    QCOMPARE(f->tableSurname(), key == Qt::Key_Return ? u"SAAR"_qs : u"MAGI"_qs);
    // Neither key moves the focus off row 0.
    QCOMPARE(f->view()->currentIndex().row(), 0);
}

void tst_Grid::gridFollowsTheTableCursor_data()
{
    // Each row names the surname the table cursor is moved to, never the focused first shown row:
    // sorted up, the four names show alphabetically with the focus on the first and the target
    // last. In the edited case the focused row is renamed to a name that sorts first descending.
    QTest::addColumn<int>("sort");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("target");
    QTest::newRow("table's order") << 0 << false << false << u"SAAR"_qs;
    QTest::newRow("ascending") << 1 << false << false << u"TAMM"_qs;
    QTest::newRow("descending") << -1 << false << false << u"AAVIK"_qs;
    QTest::newRow("filtered, ascending") << 1 << true << false << u"TAMM"_qs;
    QTest::newRow("focused row edited, descending") << -1 << false << true << u"MAGI"_qs;
}

void tst_Grid::gridFollowsTheTableCursor()
{
    // The table's current row moved by code (its cursor asked, as another view would) is the
    // grid's focused and highlighted row, wherever a sort or filter shows it; a change pending
    // on the row left is posted first.
    QFETCH(int, sort);
    QFETCH(bool, filtered);
    QFETCH(bool, editing);
    QFETCH(QString, target);
    auto f = shownFixture();
    arrange(*f, {"MAGI", "AAVIK", "SAAR", "TAMM"}, sort, filtered, 0);
    // Opens an edit on the focused row, which is the table's current one, and leaves it pending
    // for the move to post.
    if (editing) {
        f->cdKontaktisikud->Edit();
        f->cdKontaktisikudPerenimi->setAsString(u"ZEMAN"_qs);
    }
    // Finds the target's table row by reading stored values with RowValue, independent of the
    // view's order; the target is always one of the arranged names.
    int row = 0;
    while (f->cdKontaktisikudPerenimi->TextOf(
               f->cdKontaktisikud->RowValue(row, f->cdKontaktisikudPerenimi->Index()))
           != target) {
        ++row;
    }
    // NoUpdate only moves the cursor's current index; the grid's focus and highlight must follow
    // from the current-row change alone.
    f->cdKontaktisikud->Cursor()->setCurrentIndex(f->cdKontaktisikud->index(row, 0),
                                                  QItemSelectionModel::NoUpdate);
    QCOMPARE(f->tableSurname(), target);
    // Back in browse: in the edited case the move posted the pending change.
    QCOMPARE(f->cdKontaktisikud->State(), TClientDataSet::dsBrowse);
    const int shown = int(f->shownSurnames().indexOf(target));
    QVERIFY(shown >= 0);
    QCOMPARE(f->view()->currentIndex().row(), shown);
    QCOMPARE(f->highlightedRow(), shown);
    if (editing)
        QCOMPARE(f->shownSurnames().first(), u"ZEMAN"_qs);
}

void tst_Grid::insertBeforeFocusedRowAndEscape()
{
    auto f = shownFixture();
    f->addRow(QStringLiteral("TEINE")); // row 0, before the seeded row
    // A click on a text cell opens its editor at once; Escape then closes only the editor, and the
    // table stays on the clicked row 1.
    f->click(1, "Perenimi");
    QVERIFY(f->view()->IsEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); // closes the editor
    QCOMPARE(f->cdKontaktisikud->CurrentRow(), 1);

    // With the editor closed, Insert adds a row before the current one: the new empty row takes
    // row 1 and the seeded row moves to 2.
    QTest::keyClick(f->view(), Qt::Key_Insert);
    QCOMPARE(f->cdKontaktisikud->RecordCount(), 3);
    QCOMPARE(f->cdKontaktisikud->State(), TClientDataSet::dsInsert);
    QCOMPARE(f->cdKontaktisikud->CurrentRow(), 1);
    QCOMPARE(f->view()->currentIndex().row(), 1);
    QCOMPARE(f->text(1, "Perenimi"), QString());
    QCOMPARE(f->text(2, "Perenimi"), QStringLiteral("TIIRAKAS"));

    // Escape with no editor open cancels the insert: the row is gone and the focus is back on the
    // row the table is on.
    QTest::keyClick(f->view(), Qt::Key_Escape);
    QCOMPARE(f->cdKontaktisikud->RecordCount(), 2);
    QCOMPARE(f->cdKontaktisikud->State(), TClientDataSet::dsBrowse);
    QCOMPARE(f->model()->rowCount(), 2);
    QCOMPARE(f->text(1, "Perenimi"), QStringLiteral("TIIRAKAS"));
    QCOMPARE(f->view()->currentIndex().row(), f->cdKontaktisikud->CurrentRow());

    // With an editor open the key types nothing and inserts nothing.
    f->click(0, "Eesnimi");
    QVERIFY(f->view()->IsEditing());
    // Sent to the open editor, not the view.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    QCOMPARE(f->cdKontaktisikud->RecordCount(), 2);
}

void tst_Grid::deleteAsksFirst_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<int>("rowsLeft");

    // Plain and Ctrl+Delete both ask first; OK deletes the only row, Cancel keeps it.
    QTest::newRow("Delete, OK") << Qt::KeyboardModifiers() << QMessageBox::Ok << 0;
    QTest::newRow("Ctrl+Delete, OK") << Qt::KeyboardModifiers(Qt::ControlModifier)
                                     << QMessageBox::Ok << 0;
    QTest::newRow("Delete, Cancel") << Qt::KeyboardModifiers() << QMessageBox::Cancel << 1;
}

void tst_Grid::deleteAsksFirst()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(int, rowsLeft);

    auto f = shownFixture();
    BoxAnswerer answerer(answer);
    QTest::keyClick(f->view(), Qt::Key_Delete, modifiers);
    // The answerer holds the text and the buttons of the box it answered.
    QCOMPARE(answerer.texts, QStringList{QStringLiteral("Delete record?")});
    QCOMPARE(answerer.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(f->cdKontaktisikud->RecordCount(), rowsLeft);
    QCOMPARE(f->model()->rowCount(), rowsLeft);

    // No rows: the grid says so.
    f->view()->viewport()->repaint();
    // A band one row high at the top of the viewport, where the first row or, with none left, the
    // grid's no-row drawing appears; dark ink there is checked only when no row is left.
    const QRect band(0, 0, f->view()->viewport()->width(),
                     f->view()->verticalHeader()->defaultSectionSize());
    const int ink = darkest(f->view()->viewport(), band);
    if (rowsLeft == 0)
        QVERIFY2(ink < 100, qPrintable(QString::number(ink)));
}

void tst_Grid::textEditorLimitedToSize()
{
    auto f = shownFixture();
    f->click(0, "Perenimi");
    // The editor is the focus widget once the click opened it; a null cast means no text editor
    // opened.
    auto *editor = qobject_cast<TcxGridTextEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    // entryRefused is emitted once per refused entry, with the refused text as its first argument.
    QSignalSpy refused(editor->EntryGuard(), &TcxEntryGuard::entryRefused);
    editor->selectAll();
    // 201 characters into a field of size 200: the last one is refused, once, and the text stops
    // at 200.
    QTest::keyClicks(editor, QString(201, u'x'));
    QCOMPARE(editor->text().size(), 200);
    QCOMPARE(refused.size(), 1);
    QTest::keyClick(editor, Qt::Key_Return);
    // Return writes the text once the key is handled, hence QTRY.
    QTRY_COMPARE(f->cdKontaktisikudPerenimi->AsString(), QString(200, u'x'));

    // A paste is cut to the room left, with the beep.
    f->click(0, "Isikukood");
    editor = qobject_cast<TcxGridTextEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QSignalSpy cut(editor->EntryGuard(), &TcxEntryGuard::entryRefused);
    editor->selectAll();
    // Isikukood's limit is 20: of a 25-digit paste over the selection the first 20 are kept and
    // the last 5 are reported in a single signal.
    QApplication::clipboard()->setText(u"1234567890123456789012345"_qs);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editor->text(), u"12345678901234567890"_qs);
    QCOMPARE(cut.size(), 1);
    QCOMPARE(cut.first().first().toString(), u"12345"_qs);
}

void tst_Grid::integerEditor()
{
    auto f = shownFixture();
    f->cdKontaktisikud->Edit();
    // Stores 7 as the value a failed edit must leave unchanged.
    f->cdKontaktisikudSeosPatsiendigaID->setAsInteger(7);
    f->cdKontaktisikud->Post();

    f->click(0, "SeosPatsiendigaID");
    // QPointer turns null if the editor is deleted, so the later focus check tells the same editor
    // from a new or deleted one.
    QPointer<TcxGridTextEdit> editor = qobject_cast<TcxGridTextEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QSignalSpy refused(editor->EntryGuard(), &TcxEntryGuard::entryRefused);
    editor->selectAll();
    // 'a' is refused at the key while '-' passes, though '1-2' is no integer: the editor filters
    // characters, the field judges the whole text.
    QTest::keyClicks(editor, QStringLiteral("1a-2"));
    QCOMPARE(refused.count(), 1);
    QCOMPARE(refused.at(0).at(0).toString(), u"a"_qs);
    QCOMPARE(editor->text(), QStringLiteral("1-2"));

    // Leaving the cell: the field refuses the text with its message and keeps 7; the same
    // editor has the focus back with the text, to be corrected.
    BoxAnswerer answerer(QMessageBox::Ok);
    // Clicking another cell ends the edit and hands the text to the field.
    f->click(0, "Telefon");
    QTRY_COMPARE(answerer.texts,
                 QStringList{"'1-2' is not a valid integer value for field "
                             "'SeosPatsiendigaID'"});
    QCOMPARE(f->text(0, "SeosPatsiendigaID"), QStringLiteral("7"));
    QCOMPARE(f->cdKontaktisikudSeosPatsiendigaID->AsInteger(), 7);
    // The refused text left the record unmodified.
    QVERIFY(!f->cdKontaktisikud->Modified());
    QTRY_COMPARE(QApplication::focusWidget(), editor.data());
    QCOMPARE(editor->text(), QStringLiteral("1-2"));

    // A whole number with its sign is taken.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("-12"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(f->cdKontaktisikudSeosPatsiendigaID->AsInteger(), -12);
}

void tst_Grid::typedValueReachesTableWhenRowIsLeft()
{
    auto f = shownFixture();
    f->addRow(QStringLiteral("TEINE"));
    // The table is TEINE then the seeded row; the click opens MobiilTelefon on the seeded row 1.
    f->click(1, "MobiilTelefon");
    QVERIFY(f->view()->IsEditing());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5551234"));
    // Typing has not touched the table: it stays in browse until the editor hands its text in.
    QCOMPARE(f->cdKontaktisikud->State(), TClientDataSet::dsBrowse);

    // Moving to another row hands the text in and posts row 1 before the table moves to row 0,
    // which ends in browse.
    f->click(0, "Perenimi");
    QCOMPARE(f->cdKontaktisikud->State(), TClientDataSet::dsBrowse);
    QCOMPARE(f->cdKontaktisikud->CurrentRow(), 0);
    // RowValue reads row 1's stored value directly, since the table's current row is now 0.
    QCOMPARE(f->cdKontaktisikudMobiilTelefon->TextOf(
                 f->cdKontaktisikud->RowValue(1, f->cdKontaktisikudMobiilTelefon->Index())),
             QStringLiteral("5551234"));

    // Focus going from an open editor to another control of the window writes the cell and
    // posts the row.
    auto *other = new QLineEdit(f.get());
    other->show();
    f->click(0, "Eesnimi");
    auto *editor = qobject_cast<TcxGridTextEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Mari"));
    // Focus moves by setFocus, with no click, to another widget of the same window.
    other->setFocus();
    QCOMPARE(f->cdKontaktisikud->State(), TClientDataSet::dsBrowse);
    QCOMPARE(f->cdKontaktisikudEesnimi->AsString(), QStringLiteral("Mari"));
    // The editor itself closes later, hence QTRY.
    QTRY_VERIFY(!f->view()->IsEditing());
}

void tst_Grid::focusedRowFollowsTable()
{
    auto f = shownFixture();
    // After two adds the table is C, B and the seeded row, with C current at row 0.
    f->addRow(QStringLiteral("B"));
    f->addRow(QStringLiteral("C"));
    QCOMPARE(f->view()->currentIndex().row(), 0);
    // Moving the table moves the grid's focus, and a key in the grid moves the table.
    f->cdKontaktisikud->Last();
    QCOMPARE(f->view()->currentIndex().row(), 2);
    QTest::keyClick(f->view(), Qt::Key_Up);
    QCOMPARE(f->cdKontaktisikud->CurrentRow(), 1);
}

void tst_Grid::sortChangesViewOnly()
{
    auto f = shownFixture();
    // After the three adds the table is charlie, Alfa, bravo and the seeded row; before records
    // that order as the unsorted view shows it.
    f->addRow(QStringLiteral("bravo"));
    f->addRow(QStringLiteral("Alfa"));
    const auto viewOrder = [&] {
        QStringList names;
        for (int row = 0; row < f->model()->rowCount(); ++row)
            names.append(f->text(row, "Perenimi"));
        return names;
    };
    const auto tableOrder = [&] {
        QStringList names;
        const int field = f->cdKontaktisikudPerenimi->Index();
        for (int row = 0; row < f->cdKontaktisikud->RecordCount(); ++row)
            names.append(f->cdKontaktisikudPerenimi->TextOf(f->cdKontaktisikud->RowValue(row,
                                                                                    field)));
        return names;
    };
    f->addRow(QStringLiteral("charlie"));
    const QStringList before = viewOrder();

    QHeaderView *header = f->view()->horizontalHeader();
    const int perenimi = f->column("Perenimi");
    // 20 pixels into the section, clear of the filter button at its right end.
    const QPoint section(header->sectionViewportPosition(perenimi) + 20, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, section);
    // Ascending ignores case: Alfa comes before bravo.
    QCOMPARE(viewOrder(), (QStringList{"Alfa", "bravo", "charlie", "TIIRAKAS"}));
    // The table's own order never changes; only the view does.
    QCOMPARE(tableOrder(), before);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, section);
    QCOMPARE(viewOrder(), (QStringList{"TIIRAKAS", "charlie", "bravo", "Alfa"}));
    QCOMPARE(tableOrder(), before);
    // Ctrl+click: back to the table's order.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::ControlModifier, section);
    QCOMPARE(viewOrder(), before);
    QCOMPARE(header->sortIndicatorSection(), -1);

    // The focused row is still the table's current row.
    f->cdKontaktisikud->First();
    QCOMPARE(f->text(f->view()->currentIndex().row(), "Perenimi"), before.first());
}

void tst_Grid::filterChangesViewOnly()
{
    auto f = shownFixture();
    // The table is Alfa with relation 5, bravo with 4, and the seeded row with no relation.
    f->addRow(QStringLiteral("bravo"), 4);
    f->addRow(QStringLiteral("Alfa"), 5);
    auto *header = qobject_cast<TcxGridHeader *>(f->view()->horizontalHeader());
    QVERIFY(header);
    const int perenimi = f->column("Perenimi");

    // A click on the button opens the column's filter list.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      header->FilterButtonRect(perenimi).center());
    TcxGridFilterPopup *popup = header->FilterPopup();
    QVERIFY(popup);
    QTRY_VERIFY(popup->isVisible());
    const QAbstractItemModel *entries = popup->List()->model();
    QStringList shown;
    for (int row = 0; row < entries->rowCount(); ++row)
        shown.append(entries->index(row, 0).data().toString());
    // Three fixed entries, then the column's distinct values ordered without regard to case.
    QCOMPARE(shown, (QStringList{"(All)", "(Blanks)", "(NonBlanks)", "Alfa", "bravo",
                                 "TIIRAKAS"}));
    // Entry 4 is bravo.
    QTest::mouseClick(popup->List()->viewport(), Qt::LeftButton, {},
                      popup->List()->visualRect(entries->index(4, 0)).center());
    // Choosing an entry closes the list; the header then has no popup.
    QTRY_VERIFY(!header->FilterPopup());
    QCOMPARE(f->model()->rowCount(), 1);
    QCOMPARE(f->text(0, "Perenimi"), QStringLiteral("bravo"));
    QCOMPARE(f->cdKontaktisikud->RecordCount(), 3);
    QVERIFY(f->view()->SortFilter()->IsFiltered(perenimi));
    // Nothing was sorted: the sort mark is not shown.
    QCOMPARE(header->sortIndicatorSection(), -1);

    // A second column narrows further; "(Blanks)" keeps the rows with no relation id.
    const int seos = f->column("SeosPatsiendigaID");
    // Filters of several columns combine: bravo has relation 4, so Blanks on the relation leaves
    // no row.
    f->view()->SortFilter()->setColumnFilter(seos, {TcxGridColumnFilter::fkBlanks, {}});
    QCOMPARE(f->model()->rowCount(), 0);
    // An empty filter clears the column, leaving only the relation Blanks, which keeps the seeded
    // row.
    f->view()->SortFilter()->setColumnFilter(perenimi, {});
    QCOMPARE(f->model()->rowCount(), 1);
    QCOMPARE(f->text(0, "Perenimi"), QStringLiteral("TIIRAKAS"));
    // NonBlanks on the relation keeps the two added rows.
    f->view()->SortFilter()->setColumnFilter(seos, {TcxGridColumnFilter::fkNonBlanks, {}});
    QCOMPARE(f->model()->rowCount(), 2);
    f->view()->SortFilter()->setColumnFilter(seos, {});
    QCOMPARE(f->model()->rowCount(), 3);
}

void tst_Grid::focusedRowStaysInSightThroughFilters_data()
{
    QTest::addColumn<int>("sort");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // A filter of the surname column as its list sets it, then another: "=" a value (the
    // focused row's), "(All)", "(Blanks)", "(NonBlanks)".
    for (int sort : {-1, 0, 1}) {
        const char *order = sort < 0 ? "descending" : sort > 0 ? "ascending" : "unsorted";
        QTest::addRow("%s, value then (All)", order) << sort << "=" << "(All)";
        QTest::addRow("%s, (Blanks) then (All)", order) << sort << "(Blanks)" << "(All)";
        QTest::addRow("%s, value then (NonBlanks)", order) << sort << "=" << "(NonBlanks)";
        QTest::addRow("%s, (Blanks) then value", order) << sort << "(Blanks)" << "=";
    }
}

void tst_Grid::focusedRowStaysInSightThroughFilters()
{
    QFETCH(int, sort);
    QFETCH(QString, first);
    QFETCH(QString, second);
    auto f = shownFixture();
    const QStringList names{"Aru", "Kask", "Lepp", "Mets", "Oja", "Pärn", "Rebane", "Saar",
                            "Tamm", "Vaher"};
    // Ten names with the focus on shown row 6; unsorted that is the seventh name.
    arrange(*f, names, sort, false, 6);
    // The surname of the focused row before any filter; '=' picks this value in the list.
    const QString focusedName = f->tableSurname();
    const int perenimi = f->column("Perenimi");
    auto *header = qobject_cast<TcxGridHeader *>(f->view()->horizontalHeader());
    // Chosen in the column's filter list, as the clerk does.
    const auto apply = [&](const QString &AEntry) {
        // Clicks the entry whose text is wanted; if no entry matches, nothing is clicked and the
        // wait for the list to close fails.
        const QString wanted = AEntry == u"=" ? focusedName : AEntry;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          header->FilterButtonRect(perenimi).center());
        TcxGridFilterPopup *popup = header->FilterPopup();
        QVERIFY(popup);
        QTRY_VERIFY(popup->isVisible());
        const QAbstractItemModel *entries = popup->List()->model();
        for (int row = 0; row < entries->rowCount(); ++row) {
            if (entries->index(row, 0).data().toString() != wanted)
                continue;
            QTest::mouseClick(popup->List()->viewport(), Qt::LeftButton, {},
                              popup->List()->visualRect(entries->index(row, 0)).center());
            break;
        }
        QTRY_VERIFY(!header->FilterPopup());
    };
    apply(first);
    apply(second);
    // The list took the focus; it goes back to the grid and events are let through before
    // checking.
    f->view()->setFocus();
    QApplication::processEvents();
    // The focused row is shown, highlighted, in sight, and the one the table is on.
    const QModelIndex focused = f->view()->currentIndex();
    QVERIFY(focused.isValid());
    QCOMPARE(f->highlightedRow(), focused.row());
    QVERIFY(f->view()->viewport()->rect().contains(f->view()->visualRect(focused)));
    QCOMPARE(f->text(focused.row(), "Perenimi"), f->tableSurname());
    // Delete asks about that row, and OK removes exactly it.
    const QString shownName = f->tableSurname();
    BoxAnswerer answerer(QMessageBox::Ok);
    QTest::keyClick(f->view(), Qt::Key_Delete);
    QTRY_COMPARE(answerer.texts, QStringList{"Delete record?"});
    QVERIFY(!f->shownSurnames().contains(shownName));
    QCOMPARE(f->cdKontaktisikud->RecordCount(), int(names.size()) - 1);
}

void tst_Grid::filterThatSwapsEveryRowFocusesOne()
{
    // A filter that takes every row from view, the focused one with them, and lets others in:
    // the last row shown is focused, and the table follows.
    auto f = shownFixture();
    // Relations 0, 1, 0, with the focus on BBB at shown row 1.
    arrange(*f, {"AAA", "BBB", "CCC"}, 0, false, 1);
    const int seos = f->column("SeosPatsiendigaID");
    f->view()->SortFilter()->setColumnFilter(seos, {TcxGridColumnFilter::fkValue, u"1"_qs});
    QCOMPARE(f->shownSurnames(), QStringList{"BBB"});
    QCOMPARE(f->tableSurname(), u"BBB"_qs);
    // Relation 0 shows AAA and CCC and hides BBB; the last shown row, CCC at row 1, takes the
    // focus.
    f->view()->SortFilter()->setColumnFilter(seos, {TcxGridColumnFilter::fkValue, u"0"_qs});
    QCOMPARE(f->shownSurnames(), (QStringList{"AAA", "CCC"}));
    QCOMPARE(f->highlightedRow(), 1);
    QCOMPARE(f->tableSurname(), u"CCC"_qs);
}

void tst_Grid::deleteWithNoRowShownDeletesNothing_data()
{
    QTest::addColumn<bool>("scrolled");
    QTest::newRow("a filter shows no row") << false;
    QTest::newRow("the focused row scrolled out of view") << true;
}

void tst_Grid::deleteWithNoRowShownDeletesNothing()
{
    // Delete acts only on a highlighted row in view. A filter that shows no row leaves no row
    // focused; the scroll bar can take the focused row out of view. Either way Delete asks
    // nothing and deletes nothing, though the table's current row is still there, out of sight.
    QFETCH(bool, scrolled);
    auto f = shownFixture();
    // Eight rows are more than the grid shows at once, so scrolling to the end takes the first row
    // out of view, as the check below confirms.
    const QStringList names{"AAA", "BBB", "CCC", "DDD", "EEE", "FFF", "GGG", "HHH"};
    arrange(*f, names, 0, false, 0);
    if (scrolled) {
        QScrollBar *bar = f->view()->verticalScrollBar();
        bar->setValue(bar->maximum());
        QVERIFY(!f->view()->viewport()->rect().intersects(
            f->view()->visualRect(f->view()->currentIndex())));
    } else {
        // Every row has a surname, so Blanks on Perenimi shows none.
        f->view()->SortFilter()->setColumnFilter(f->column("Perenimi"),
                                                 {TcxGridColumnFilter::fkBlanks, {}});
        QCOMPARE(f->model()->rowCount(), 0);
    }
    BoxAnswerer answerer(QMessageBox::Ok);
    QTest::keyClick(f->view(), Qt::Key_Delete);
    QTest::keyClick(f->view(), Qt::Key_Delete, Qt::ControlModifier);
    // Gives a box time to appear if either key raised one.
    QTest::qWait(50);
    QVERIFY(answerer.texts.isEmpty());
    QCOMPARE(f->cdKontaktisikud->RecordCount(), names.size());
}

void tst_Grid::escapeAfterGridWasEmptied()
{
    // Deleting the only row, then Insert, typing and Escape twice: the first Escape reverts the
    // editor and leaves the focus in the grid, the second drops the new row.
    auto f = shownFixture();
    {
        BoxAnswerer answerer(QMessageBox::Ok);
        QTest::keyClick(f->view(), Qt::Key_Delete);
    }
    QCOMPARE(f->cdKontaktisikud->RecordCount(), 0);
    // Once the box is gone, the focus is back on the view.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->view()));
    QTest::keyClick(f->view(), Qt::Key_Insert);
    // Letters typed on the view open an editor on the new row holding them.
    QTest::keyClicks(f->view(), QStringLiteral("abc"));
    QVERIFY(f->view()->IsEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!f->view()->IsEditing());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->view()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(f->cdKontaktisikud->RecordCount(), 0);
}

void tst_Grid::clickBelowRowsKeepsHighlight()
{
    // A click on the empty area below the rows changes neither the focused row nor its
    // highlight.
    auto f = shownFixture();
    arrange(*f, {"AAA", "BBB"}, 0, false, 1);
    QCOMPARE(f->highlightedRow(), 1);
    const QRect last = f->cellRect(1, "Perenimi");
    // One row height below the last row's bottom: inside the viewport, below every row.
    QTest::mouseClick(f->view()->viewport(), Qt::LeftButton, {},
                      QPoint(last.center().x(), last.bottom() + last.height()));
    QCOMPARE(f->highlightedRow(), 1);
    QCOMPARE(f->tableSurname(), u"BBB"_qs);
}

void tst_Grid::focusedRowStaysInSight_data()
{
    QTest::addColumn<bool>("resort");
    QTest::newRow("the sort turned round") << true;
    QTest::newRow("a changed row placed anew") << false;
}

void tst_Grid::focusedRowStaysInSight()
{
    // Sorted by Perenimi, the first row focused; turning the sort round, or giving the row a
    // name that sorts last, moves it to the end: the grid scrolls it into sight.
    QFETCH(bool, resort);
    auto f = shownFixture();
    // Sorted up, with the focus on AAA, the first shown row.
    const QStringList names{"AAA", "BBB", "CCC", "DDD", "EEE", "FFF", "GGG", "HHH"};
    arrange(*f, names, 1, false, 0);
    QCOMPARE(f->tableSurname(), u"AAA"_qs);
    if (resort) {
        // Descending puts AAA last.
        f->view()->sortByColumn(f->column("Perenimi"), Qt::DescendingOrder);
    } else {
        f->click(0, "Perenimi");
        QVERIFY(f->view()->IsEditing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ZZZ"));
        // Return writes the text once the key is handled.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(f->tableSurname(), u"ZZZ"_qs);
    }
    const QModelIndex focused = f->view()->currentIndex();
    // In both cases the focused row ends last of eight.
    QCOMPARE(focused.row(), int(names.size()) - 1);
    QVERIFY(f->view()->viewport()->rect().contains(f->view()->visualRect(focused)));
    QCOMPARE(f->highlightedRow(), focused.row());
}

void tst_Grid::filterButtonShown_data()
{
    QTest::addColumn<bool>("hover");
    QTest::addColumn<bool>("filtered");
    QTest::newRow("mouse over the header") << true << false;
    QTest::newRow("column filtered") << false << true;
}

void tst_Grid::filterButtonShown()
{
    // The filter button is drawn at the right end of a section while the mouse is over it, or
    // while its column is filtered: its frame is darker than the header around it.
    QFETCH(bool, hover);
    QFETCH(bool, filtered);
    auto f = shownFixture();
    auto *header = qobject_cast<TcxGridHeader *>(f->view()->horizontalHeader());
    const int perenimi = f->column("Perenimi");
    const QRect button = header->FilterButtonRect(perenimi);
    // The button area's darkest level while the button is not drawn.
    const int before = darkest(header->viewport(), button);
    if (hover)
        QTest::mouseMove(header->viewport(), button.center() - QPoint(40, 0));
    if (filtered) {
        f->view()->SortFilter()->setColumnFilter(perenimi,
                                                 {TcxGridColumnFilter::fkNonBlanks, {}});
    }
    // The repaint follows hover or filter asynchronously, hence QTRY; the button's frame must be
    // at least 40 levels darker.
    QTRY_VERIFY(darkest(header->viewport(), button) < before - 40);
}

void tst_Grid::sortMarkAndFilterButtonBothShow()
{
    auto f = shownFixture();
    auto *header = qobject_cast<TcxGridHeader *>(f->view()->horizontalHeader());
    const int perenimi = f->column("Perenimi");
    const QRect unsortedButton = header->FilterButtonRect(perenimi);
    const int plain = darkest(header->viewport(), unsortedButton);
    // Sets the descending mark the style draws.
    header->setSortIndicator(perenimi, Qt::DescendingOrder);

    // The button stands clear of the sort mark the style draws.
    QStyleOptionHeader option;
    option.initFrom(header);
    option.state |= QStyle::State_Horizontal;
    option.rect = QRect(header->sectionViewportPosition(perenimi), 0,
                        header->sectionSize(perenimi), header->viewport()->height());
    option.section = perenimi;
    option.sortIndicator = QStyleOptionHeader::SortDown;
    const QRect arrow = header->style()->subElementRect(QStyle::SE_HeaderArrow, &option, header);
    const QRect button = header->FilterButtonRect(perenimi);
    QVERIFY2(!arrow.intersects(button), qPrintable(u"arrow %1,%2 %3x%4, button %5,%6"_qs
                                                        .arg(arrow.x()).arg(arrow.y())
                                                        .arg(arrow.width()).arg(arrow.height())
                                                        .arg(button.x()).arg(button.y())));
    // The button also stays inside its section.
    QVERIFY(option.rect.contains(button));

    // Hovered, the button shows; once its list is closed, it no longer looks hovered.
    QTest::mouseMove(header->viewport(), button.center() - QPoint(40, 0));
    QTRY_VERIFY(darkest(header->viewport(), button) < plain - 40);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, button.center());
    QTRY_VERIFY(header->FilterPopup() && header->FilterPopup()->isVisible());
    // Escape on the list closes it.
    QTest::keyClick(header->FilterPopup()->List(), Qt::Key_Escape);
    QTRY_VERIFY(!header->FilterPopup());
    // Within 10 levels of the plain look.
    QTRY_VERIFY(darkest(header->viewport(), button) >= plain - 10);
}

void tst_Grid::focusShownOnlyWhileTheGridHasIt()
{
    auto f = shownFixture();
    auto *elsewhere = new QLineEdit(f.get());
    elsewhere->show();
    TcxGridDBTableView *view = f->view();
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());
    // Puts the focus on the seeded row's Perenimi cell.
    view->setCurrentIndex(f->model()->index(0, f->column("Perenimi")));
    // The colour of a pixel in a cell's middle, and how many pixels of a colour stand in a
    // narrow strip along the cell's left edge (where a frame is drawn, not the text).
    const auto look = [&](const QString &AField, const QColor &AColour) {
        const QRect cell = f->cellRect(0, AField);
        const QImage image = view->viewport()->grab(cell).toImage();
        const qreal ratio = image.devicePixelRatio();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = qCeil(ratio); x < qRound(3 * ratio); ++x)
                count += image.pixelColor(x, y) == AColour;
        }
        return std::pair{image.pixelColor(image.width() / 2, image.height() / 2), count};
    };
    const QPalette colours = view->palette();
    // The focus frame is expected in the highlighted-text colour.
    const QColor frame = colours.color(QPalette::Active, QPalette::HighlightedText);
    // The style may shade a selection slightly.
    const auto near = [](const QColor &a, const QColor &b) {
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue())
            <= 12;
    };

    // With the grid focused, the current cell shows the active highlight colour with frame pixels;
    // Eesnimi in the same row has none of them.
    auto [middle, framed] = look("Perenimi", frame);
    QVERIFY(near(middle, colours.color(QPalette::Active, QPalette::Highlight)));
    QVERIFY2(framed > 0, "the current cell has no frame while the grid has the focus");
    QCOMPARE(look("Eesnimi", frame).second, 0);

    elsewhere->setFocus();
    QTRY_VERIFY(elsewhere->hasFocus());
    // With the focus elsewhere the cell shows the inactive highlight and no frame.
    std::tie(middle, framed) = look("Perenimi", frame);
    QVERIFY(near(middle, colours.color(QPalette::Inactive, QPalette::Highlight)));
    QCOMPARE(framed, 0);
    // The palette must tell the two highlights apart, or the colour checks above would not
    // separate the two states.
    QVERIFY(!near(colours.color(QPalette::Inactive, QPalette::Highlight),
                  colours.color(QPalette::Active, QPalette::Highlight)));
}

void tst_Grid::columnsMoveAndResize()
{
    auto f = shownFixture();
    QHeaderView *header = f->view()->horizontalHeader();
    QVERIFY(header->sectionsMovable());
    QCOMPARE(header->sectionResizeMode(0), QHeaderView::Interactive);
    QVERIFY(!header->stretchLastSection());

    // Moves Telefon's section to the first visual place, then resizes Eesnimi.
    header->moveSection(header->visualIndex(f->column("Telefon")), 0);
    QCOMPARE(header->logicalIndex(0), f->column("Telefon"));
    header->resizeSection(f->column("Eesnimi"), 99);
    // The table reopening keeps what the user did to the columns.
    f->cdKontaktisikud->Close();
    QCOMPARE(f->model()->rowCount(), 0);
    f->cdKontaktisikud->CreateDataSet();
    QCOMPARE(header->logicalIndex(0), f->column("Telefon"));
    QCOMPARE(header->sectionSize(f->column("Eesnimi")), 99);
    QVERIFY(f->view()->isColumnHidden(f->column("EsmaneKontaktIsik")));
}

void tst_Grid::tabReachesGrid()
{
    Fixture f;
    auto *before = new QLineEdit(&f);
    // Tab order leads to the grid, whose focus proxy passes the focus on to the view.
    QWidget::setTabOrder(before, f.cxGridKontaktisikud);
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.view());
}

void tst_Grid::closedTableShowsNoData()
{
    // As when creating the table failed at start: no rows, the keys do nothing.
    auto f = shownFixture();
    // Closed, the table is inactive and the model shows nothing.
    f->cdKontaktisikud->Close();
    QCOMPARE(f->model()->rowCount(), 0);
    // None of these keys opens the table again.
    QTest::keyClick(f->view(), Qt::Key_Insert);
    QTest::keyClick(f->view(), Qt::Key_Delete);
    QTest::keyClick(f->view(), Qt::Key_Escape);
    QCOMPARE(f->cdKontaktisikud->State(), TClientDataSet::dsInactive);
    // The top band must show dark ink, as with an emptied open table in deleteAsksFirst.
    const QRect band(0, 0, f->view()->viewport()->width(),
                     f->view()->verticalHeader()->defaultSectionSize());
    QVERIFY(darkest(f->view()->viewport(), band) < 100);
}

void tst_Grid::windowGoesWithFilterListOpen()
{
    // The window (and with it the grid and its header) may go while a filter list is open, as
    // when an error box took the list's place and the window is closed.
    auto f = shownFixture();
    TcxGridHeader *header = f->view()->Header();
    // Opens the Telefon list directly, not by a click.
    header->ShowFilterPopup(f->column("Telefon"));
    QVERIFY(header->FilterPopup());
    // Destroys the window, grid and header while the list exists; there are no checks, so the test
    // passes if teardown completes.
    f.reset();
}

void tst_Grid::linkGoneBeforeGrid()
{
    Fixture f;
    // Deletes the data source under a live view: the view then reports no link and no rows.
    delete f.dsKontaktisikud;
    QCOMPARE(f.view()->DataSource(), nullptr);
    QCOMPARE(f.view()->DataSet(), nullptr);
    QCOMPARE(f.model()->rowCount(), 0);
}

void tst_Grid::deleteFocusesRowThatTookItsPlace_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("sort");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<int>("focus");

    // three holds the seeded surname as an ordinary name, since arrange removes the seeded row
    // first.
    const QStringList three{"BBB", "AAA", "TIIRAKAS"};
    const QStringList six{"EEE", "BBB", "FFF", "AAA", "DDD", "CCC"};
    QTest::newRow("middle row") << three << 0 << false << 1;
    QTest::newRow("first row") << three << 0 << false << 0;
    QTest::newRow("last row") << three << 0 << false << 2;
    QTest::newRow("sorted up, middle") << six << 1 << false << 2;
    QTest::newRow("sorted up, first") << six << 1 << false << 0;
    QTest::newRow("sorted down, last") << six << -1 << false << 5;
    // Filtered, six shows positions 1, 3 and 5: BBB, AAA, CCC; sorted up they are AAA, BBB, CCC.
    QTest::newRow("filtered, first") << six << 0 << true << 0;
    QTest::newRow("filtered and sorted, middle") << six << 1 << true << 1;
}

void tst_Grid::deleteFocusesRowThatTookItsPlace()
{
    QFETCH(QStringList, names);
    QFETCH(int, sort);
    QFETCH(bool, filtered);
    QFETCH(int, focus);

    auto f = shownFixture();
    arrange(*f, names, sort, filtered, focus);
    QStringList shown = expectedView(names, sort, filtered);
    QCOMPARE(f->shownSurnames(), shown);
    BoxAnswerer answerer(QMessageBox::Ok);
    // Each Delete removes exactly the highlighted row; the row that takes its place (or the new
    // last row) is then focused and highlighted, in the grid and in the table alike.
    int place = focus;
    while (!shown.isEmpty()) {
        QCOMPARE(f->highlightedRow(), place);
        QCOMPARE(f->tableSurname(), shown.at(place));
        QTest::keyClick(f->view(), Qt::Key_Delete);
        shown.removeAt(place);
        QCOMPARE(f->shownSurnames(), shown);
        place = qMin(place, int(shown.size()) - 1);
    }
    // One box per deleted row.
    QCOMPARE(answerer.texts.size(), expectedView(names, sort, filtered).size());
}

void tst_Grid::insertPlacesNewRowAboveFocusedRow_data()
{
    QTest::addColumn<int>("sort");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<int>("focus");
    for (const int sort : {0, 1, -1}) {
        const char *order = sort == 0 ? "unsorted" : sort > 0 ? "sorted up" : "sorted down";
        for (const bool filtered : {false, true}) {
            // Six rows unfiltered, three filtered; the focus first, middle or last, for 18 rows in
            // all.
            const int rows = filtered ? 3 : 6;
            for (const int focus : {0, rows / 2, rows - 1}) {
                QTest::addRow("%s%s, focus %d", order, filtered ? ", filtered" : "", focus)
                    << sort << filtered << focus;
            }
        }
    }
}

void tst_Grid::insertPlacesNewRowAboveFocusedRow()
{
    // Insert puts the empty row right above the focused row as shown, and it stays there while
    // it is filled in; posted, it takes its place in the order, focused and in sight.
    QFETCH(int, sort);
    QFETCH(bool, filtered);
    QFETCH(int, focus);
    const QStringList names{"CCC", "AAA", "EEE", "BBB", "FFF", "DDD"};
    auto f = shownFixture();
    // A widget to move the focus to, which posts the new row.
    auto *other = new QLineEdit(f.get());
    other->show();
    arrange(*f, names, sort, filtered, focus);
    QStringList shown = expectedView(names, sort, filtered);
    QCOMPARE(f->shownSurnames(), shown);
    QCOMPARE(f->highlightedRow(), focus);

    QTest::keyClick(f->view(), Qt::Key_Insert);
    QStringList withNew = shown;
    // The new empty row shows at the focused place, pushing the focused row down.
    withNew.insert(focus, QString());
    QCOMPARE(f->shownSurnames(), withNew);
    QCOMPARE(f->highlightedRow(), focus);
    QVERIFY(f->view()->viewport()->rect().intersects(f->view()->visualRect(
        f->view()->currentIndex())));

    const QString typed = QStringLiteral("CCD");
    const auto typeInCell = [&](const char *fieldName, const QString &text) {
        // Clicks the new row's cell at row focus, types and hands in with Return.
        f->click(focus, fieldName);
        QVERIFY(f->view()->IsEditing());
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    typeInCell("Perenimi", typed);
    // Relation 1 lets the posted row through the filter, which keeps relation 1 only.
    typeInCell("SeosPatsiendigaID", QStringLiteral("1"));
    withNew[focus] = typed;
    // Still inserting after both cells: the row stays where it was put, unsorted.
    QCOMPARE(f->cdKontaktisikud->State(), TClientDataSet::dsInsert);
    QCOMPARE(f->shownSurnames(), withNew);
    QCOMPARE(f->highlightedRow(), focus);

    other->setFocus();
    QCOMPARE(f->cdKontaktisikud->State(), TClientDataSet::dsBrowse);
    // After posting, the row takes its sorted place, or stays at focus unsorted. E.g. sorted up
    // and unfiltered, CCD lands between CCC and DDD at row 3.
    QStringList posted = shown;
    posted.insert(focus, typed);
    if (sort != 0) {
        std::stable_sort(posted.begin(), posted.end());
        if (sort < 0)
            std::reverse(posted.begin(), posted.end());
    }
    QCOMPARE(f->shownSurnames(), posted);
    QCOMPARE(f->highlightedRow(), posted.indexOf(typed));
    QCOMPARE(f->tableSurname(), typed);
    const QRect place = f->view()->visualRect(f->view()->currentIndex());
    // The whole row is within the viewport, not just touching it.
    QVERIFY(place.top() >= 0 && place.bottom() < f->view()->viewport()->height());
}

void tst_Grid::newRowKeepsItsPlaceThroughFilters_data()
{
    QTest::addColumn<int>("sort");
    QTest::addColumn<QString>("focused");
    QTest::newRow("sorted up, filtered to the last") << 1 << u"EEE"_qs;
    QTest::newRow("sorted up, filtered to the middle") << 1 << u"CCC"_qs;
    QTest::newRow("sorted down, filtered to the first") << -1 << u"EEE"_qs;
    QTest::newRow("unsorted, filtered to the middle") << 0 << u"AAA"_qs;
}

void tst_Grid::newRowKeepsItsPlaceThroughFilters()
{
    // Filtered to the focused row's surname, Insert puts the new row above it. A filter back to
    // "(All)" lets the other rows in around the pending row, which stays right above that row.
    QFETCH(int, sort);
    QFETCH(QString, focused);
    const QStringList names{"CCC", "AAA", "EEE", "BBB", "DDD"};
    auto f = shownFixture();
    arrange(*f, names, sort, false, 0);
    const int perenimi = f->column("Perenimi");
    // Only the focused name shows.
    f->view()->SortFilter()->setColumnFilter(perenimi, {TcxGridColumnFilter::fkValue, focused});
    QCOMPARE(f->shownSurnames(), QStringList{focused});
    QTest::keyClick(f->view(), Qt::Key_Insert);
    QCOMPARE(f->shownSurnames(), (QStringList{QString(), focused}));
    f->click(0, "Perenimi");
    QVERIFY(f->view()->IsEditing());
    // BBA would sort before BBB, but the pending row keeps its place above the focused one.
    QTest::keyClicks(QApplication::focusWidget(), u"BBA"_qs);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Return hands the text in once the key is done.
    QCoreApplication::processEvents();
    QCOMPARE(f->shownSurnames(), (QStringList{u"BBA"_qs, focused}));

    f->view()->SortFilter()->setColumnFilter(perenimi, {});
    QStringList expected = expectedView(names, sort, false);
    // E.g. sorted up with EEE focused: AAA, BBB, CCC, DDD, BBA, EEE.
    expected.insert(expected.indexOf(focused), u"BBA"_qs);
    QCOMPARE(f->shownSurnames(), expected);
    QCOMPARE(f->highlightedRow(), expected.indexOf(u"BBA"_qs));
    // Changing the filter did not post the row.
    QCOMPARE(f->cdKontaktisikud->State(), TClientDataSet::dsInsert);
}

void tst_Grid::insertThenEscapeReturnsToFocusedRow_data()
{
    QTest::addColumn<int>("sort");
    QTest::addColumn<int>("focus");
    QTest::newRow("unsorted, first") << 0 << 0;
    QTest::newRow("unsorted, last") << 0 << 3;
    QTest::newRow("sorted up, middle") << 1 << 2;
    QTest::newRow("sorted down, first") << -1 << 0;
}

void tst_Grid::insertThenEscapeReturnsToFocusedRow()
{
    QFETCH(int, sort);
    QFETCH(int, focus);
    const QStringList names{"CCC", "AAA", "DDD", "BBB"};
    auto f = shownFixture();
    arrange(*f, names, sort, false, focus);
    const QStringList shown = expectedView(names, sort, false);
    QTest::keyClick(f->view(), Qt::Key_Insert);
    QCOMPARE(f->cdKontaktisikud->State(), TClientDataSet::dsInsert);
    // The four rows plus the new one.
    QCOMPARE(f->model()->rowCount(), 5);
    // Escape with no editor open cancels the insert.
    QTest::keyClick(f->view(), Qt::Key_Escape);
    QCOMPARE(f->shownSurnames(), shown);
    QCOMPARE(f->highlightedRow(), focus);
    QCOMPARE(f->tableSurname(), shown.at(focus));
    // The next Delete removes that row.
    BoxAnswerer answerer(QMessageBox::Ok);
    QTest::keyClick(f->view(), Qt::Key_Delete);
    QStringList left = shown;
    left.removeAt(focus);
    QCOMPARE(f->shownSurnames(), left);
}

void tst_Grid::focusLeavingGridFinishesRow_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("rows");
    // Without typing, leaving the new row drops it; typed text gets it posted above the seeded
    // row.
    QTest::newRow("untouched insert dropped") << "" << QStringList{"TIIRAKAS"};
    QTest::newRow("typed insert posted") << "Uus" << QStringList{"Uus", "TIIRAKAS"};
}

void tst_Grid::focusLeavingGridFinishesRow()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, rows);
    auto f = shownFixture();
    auto *other = new QLineEdit(f.get());
    other->show();
    // Insert before the seeded row: the new row is row 0.
    QTest::keyClick(f->view(), Qt::Key_Insert);
    if (!typed.isEmpty()) {
        f->click(0, "Perenimi");
        QTest::keyClicks(QApplication::focusWidget(), typed);
    }
    other->setFocus();
    QCOMPARE(f->cdKontaktisikud->State(), TClientDataSet::dsBrowse);
    QCOMPARE(f->shownSurnames(), rows);
    QCOMPARE(f->cdKontaktisikud->RecordCount(), rows.size());
    // Either way row 0 is focused: the posted new row, or the seeded row once the empty one is
    // gone.
    QCOMPARE(f->highlightedRow(), 0);
}

void tst_Grid::clickOpensEditorWhileRowsShift_data()
{
    QTest::addColumn<int>("sort");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("last");
    // Two columns by two rows by three setups: twelve rows.
    for (const QString &column : {u"Perenimi"_qs, u"ArveSaaja"_qs}) {
        for (const bool last : {true, false}) {
            const char *row = last ? "last row" : "middle row";
            QTest::addRow("untouched insert, unsorted, %s, %s", qPrintable(column), row)
                << 0 << false << column << last;
            QTest::addRow("untouched insert, sorted up, %s, %s", qPrintable(column), row)
                << 1 << false << column << last;
            QTest::addRow("row edited out of the filter, %s, %s", qPrintable(column), row)
                << 0 << true << column << last;
        }
    }
}

void tst_Grid::clickOpensEditorWhileRowsShift()
{
    // The press leaves the focused row: an untouched insert is dropped, or a row whose change
    // no longer matches the filter is posted and leaves the view. The rows below move up between
    // the press and the release; the editor opens on the row pressed, or its check box changes,
    // and that row is the one highlighted, not the row that moved under the mouse.
    QFETCH(int, sort);
    QFETCH(bool, filtered);
    QFETCH(QString, column);
    QFETCH(bool, last);
    const QStringList names{"AAA", "BBB", "CCC", "DDD", "EEE", "FFF"};
    auto f = shownFixture();
    // The focus is on the first shown row; filtered that is BBB, shown with DDD and FFF.
    arrange(*f, names, sort, filtered, 0);
    if (filtered) {
        f->cdKontaktisikud->Edit();
        // Relation 0 leaves the focused row pending outside the filter; it leaves the view once
        // posted.
        f->cdKontaktisikudSeosPatsiendigaID->setAsInteger(0);
    } else {
        // An untouched new row at the top, above the focused first row.
        QTest::keyClick(f->view(), Qt::Key_Insert);
    }
    // Rows counted before the click: seven with the new row, three when filtered.
    const int rows = f->model()->rowCount();
    // E.g. unsorted with the new row: row 3 holds CCC and row 6 FFF; filtered, DDD or FFF.
    const int pressedRow = last ? rows - 1 : rows / 2;
    const QString pressed = f->text(pressedRow, "Perenimi");
    const int box = f->model()->index(pressedRow, f->column("ArveSaaja"))
                        .data(Qt::CheckStateRole).toInt();
    f->click(pressedRow, column);
    // The click's press removed one row above the pressed one.
    QCOMPARE(f->model()->rowCount(), rows - 1);
    QCOMPARE(f->highlightedRow(), f->shownSurnames().indexOf(pressed));
    if (column == u"ArveSaaja"_qs) {
        QCOMPARE(f->tableSurname(), pressed);
        // Toggled from before: a checked box turns false, a null or unchecked one true.
        QCOMPARE(f->cdKontaktisikudArveSaaja->AsBoolean(), box != Qt::Checked);
        // The toggled box is a change pending on the pressed row.
        QVERIFY(f->cdKontaktisikud->IsEditing());
        return;
    }
    QVERIFY(f->view()->IsEditing());
    auto *editor = qobject_cast<TcxGridTextEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), pressed);
    QCOMPARE(f->tableSurname(), pressed);
    QCOMPARE(f->highlightedRow(), f->shownSurnames().indexOf(pressed));
}

void tst_Grid::moveAfterEditorMovesItsRow()
{
    // Sorted by Telefon. Down from an editor whose text sorts the row last: leaving the row posts
    // it and moves it to the end, and the row that was below it is the one focused.
    const QStringList names{"AAA", "BBB", "CCC"};
    auto f = shownFixture();
    arrange(*f, names, 0, false, 0);
    // Telefon becomes 1, 3, 5 down the table, so the sort by it keeps AAA, BBB, CCC.
    for (int row = 0; row < f->cdKontaktisikud->RecordCount(); ++row) {
        f->cdKontaktisikud->MoveTo(row);
        f->cdKontaktisikud->Edit();
        f->cdKontaktisikudTelefon->setAsAnsiString(QByteArray::number(row * 2 + 1));
        f->cdKontaktisikud->Post();
    }
    f->view()->sortByColumn(f->column("Telefon"), Qt::AscendingOrder);
    QCOMPARE(f->shownSurnames(), (QStringList{"AAA", "BBB", "CCC"}));
    f->click(0, "Telefon");
    QVERIFY(f->view()->IsEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    // 9 sorts after 3 and 5.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
    // Down leaves the row: the text is handed in and posted, and the row moves last.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(f->shownSurnames(), (QStringList{"BBB", "CCC", "AAA"}));
    QCOMPARE(f->text(2, "Telefon"), QStringLiteral("9"));
    // The focus goes to BBB, the row that was below, now first.
    QCOMPARE(f->highlightedRow(), 0);
    QCOMPARE(f->tableSurname(), QStringLiteral("BBB"));
    QCOMPARE(f->cdKontaktisikud->State(), TClientDataSet::dsBrowse);
}

void tst_Grid::clickThatClosesEditorMovingItsRow_data()
{
    QTest::addColumn<QString>("column");
    QTest::newRow("text cell") << u"Isikukood"_qs;
    QTest::newRow("check box") << u"ArveSaaja"_qs;
}

void tst_Grid::clickThatClosesEditorMovingItsRow()
{
    // Sorted by Telefon, two rows tie on "5". A click on another cell of the first row closes
    // its editor, whose new number moves the row (being edited) to the end before the press
    // reaches the grid: the click is still for that row, which is still being edited.
    QFETCH(QString, column);
    auto f = shownFixture();
    arrange(*f, {"AAA", "BBB"}, 0, false, 0);
    // Both rows get Telefon 5, a tie.
    for (int row = 0; row < f->cdKontaktisikud->RecordCount(); ++row) {
        f->cdKontaktisikud->MoveTo(row);
        f->cdKontaktisikud->Edit();
        f->cdKontaktisikudTelefon->setAsAnsiString("5");
        f->cdKontaktisikud->Post();
    }
    f->view()->sortByColumn(f->column("Telefon"), Qt::AscendingOrder);
    f->click(0, "Telefon");
    QVERIFY(f->view()->IsEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    // AAA's Telefon is 9 in the open editor, not yet handed in.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
    // Row 0 is AAA when the click is aimed.
    f->click(0, column);
    QCOMPARE(f->cdKontaktisikud->State(), TClientDataSet::dsEdit);
    QCOMPARE(f->tableSurname(), QStringLiteral("AAA"));
    QCOMPARE(f->cdKontaktisikudTelefon->AsString(), QStringLiteral("9"));
    // AAA moved to row 1 with 9 and is the row highlighted.
    QCOMPARE(f->text(1, "Telefon"), QStringLiteral("9"));
    QCOMPARE(f->highlightedRow(), 1);
    if (column == u"ArveSaaja"_qs) {
        // The click toggled AAA's null box to true.
        QCOMPARE(f->cdKontaktisikudArveSaaja->AsBoolean(), true);
    } else {
        QVERIFY(f->view()->IsEditing());
        // The editor now open is on the clicked column.
        QCOMPARE(f->view()->currentIndex().column(), f->column(column));
    }
}

void tst_Grid::integerCellFiltersEveryPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("kept");
    // Four paths by three inputs, twelve rows.
    for (const char *path : {"typed", "pasted", "dropped", "composed"}) {
        QTest::addRow("%s, letters among digits", path) << path << "1a-2" << "1-2";
        QTest::addRow("%s, markup", path) << path << "<b>7</b>" << "7";
        QTest::addRow("%s, digits and signs", path) << path << "+12" << "+12";
    }
}

void tst_Grid::integerCellFiltersEveryPath()
{
    QFETCH(QString, path);
    QFETCH(QString, input);
    QFETCH(QString, kept);
    auto f = shownFixture();
    f->click(0, "SeosPatsiendigaID");
    auto *editor = qobject_cast<TcxGridTextEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QSignalSpy refused(editor->EntryGuard(), &TcxEntryGuard::entryRefused);
    if (path == u"typed") {
        QTest::keyClicks(editor, input);
    } else if (path == u"pasted") {
        QApplication::clipboard()->setText(input);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    } else if (path == u"dropped") {
        QMimeData data;
        data.setText(input);
        const QPointF at = editor->rect().center();
        // A drag-enter precedes the drop, as in a real drag.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(editor, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(editor, &drop);
    } else {
        // A commit string alone, as a finished input method composition.
        QInputMethodEvent composed;
        composed.setCommitString(input);
        QApplication::sendEvent(editor, &composed);
    }
    QCOMPARE(editor->text(), kept);
    // The characters dropped are reported, with one beep per key or per paste, drop or
    // composition that brought any.
    QString dropped;
    // Concatenates the first argument of each entryRefused signal.
    for (const QList<QVariant> &report : std::as_const(refused))
        dropped += report.first().toString();
    QString expected = input;
    // What was refused is the input less digits and signs: '<b>7</b>' leaves '<b></b>', seven
    // characters.
    expected.removeIf([](QChar ch) { return ch.isDigit() || ch == u'+' || ch == u'-'; });
    QCOMPARE(dropped, expected);
    // Typed input refuses key by key, one signal per refused character: seven for '<b>7</b>'. A
    // paste, drop or composition refuses in one signal, or none when nothing was refused.
    const qsizetype beeps = path == u"typed" ? expected.size() : expected.isEmpty() ? 0 : 1;
    QCOMPARE(refused.count(), beeps);
    // Escape drops the text, so nothing is written.
    QTest::keyClick(editor, Qt::Key_Escape);
}

void tst_Grid::editorKeepsSurrogatePairsWhole_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("added");
    // One code point outside the Basic Multilingual Plane, two UTF-16 units.
    const QString smile = QStringLiteral("\U0001F600");
    for (const char *path : {"typed", "pasted", "composed"}) {
        // At 199 one unit is left, so the whole pair is refused; at 198 it fits; with a letter
        // first, the letter takes one unit and the pair no longer fits.
        QTest::addRow("%s, one unit left", path) << path << 199 << smile << "";
        QTest::addRow("%s, two units left", path) << path << 198 << smile << smile;
        QTest::addRow("%s, a letter and a pair, two left", path)
            << path << 198 << u"y"_qs + smile << "y";
    }
}

void tst_Grid::editorKeepsSurrogatePairsWhole()
{
    QFETCH(QString, path);
    QFETCH(int, before);
    QFETCH(QString, input);
    QFETCH(QString, added);
    auto f = shownFixture();
    f->cdKontaktisikud->Edit();
    // Fills Perenimi with before characters, leaving 200 minus before units of room.
    f->cdKontaktisikudPerenimi->setAsString(QString(before, u'x'));
    f->cdKontaktisikud->Post();
    f->click(0, "Perenimi");
    auto *editor = qobject_cast<TcxGridTextEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    // Cursor to the end without selecting, so the input is appended.
    editor->end(false);
    if (path == u"typed") {
        // A key press with no key code carrying the text, as a keyboard delivering the character.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, input);
        QApplication::sendEvent(editor, &press);
    } else if (path == u"pasted") {
        QApplication::clipboard()->setText(input);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    } else {
        QInputMethodEvent composed;
        composed.setCommitString(input);
        QApplication::sendEvent(editor, &composed);
    }
    // The editor keeps only whole code points.
    QCOMPARE(editor->text(), QString(before, u'x') + added);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(f->cdKontaktisikudPerenimi->AsString(), QString(before, u'x') + added);
}

namespace {

// A click on a header section, away from its filter button.
void clickHeader(const Fixture &f, const QString &fieldName,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // 10 pixels into the section, clear of the filter button at its right end.
    QHeaderView *header = f.view()->horizontalHeader();
    const int section = f.column(fieldName);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers,
                      QPoint(header->sectionViewportPosition(section) + 10, header->height() / 2));
}

// The table's rows by surname, in the table's own order.
QStringList tableSurnames(const Fixture &f)
{
    QStringList names;
    // Reads stored rows by table position, unaffected by the view's sort or filter.
    const int field = f.cdKontaktisikudPerenimi->Index();
    for (int row = 0; row < f.cdKontaktisikud->RecordCount(); ++row)
        names.append(f.cdKontaktisikudPerenimi->TextOf(f.cdKontaktisikud->RowValue(row, field)));
    return names;
}

} // namespace

void tst_Grid::ctrlMovesKeepTheHighlight_data()
{
    // Keys pressed with Ctrl, or a Ctrl+click on a cell (row, field), after a click on a cell of
    // the middle row and Escape; then the row that is current must be highlighted and be what
    // Delete asks for and removes.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("clickRow");
    QTest::addColumn<QString>("clickField");
    const QList<int> none;
    // Key rows are pressed with Ctrl; the click rows Ctrl+click the cell (row, field) instead.
    QTest::newRow("Ctrl+Right") << QList<int>{Qt::Key_Right} << -1 << QString();
    QTest::newRow("Ctrl+Left") << QList<int>{Qt::Key_Left} << -1 << QString();
    QTest::newRow("Ctrl+Up") << QList<int>{Qt::Key_Up} << -1 << QString();
    QTest::newRow("Ctrl+Down") << QList<int>{Qt::Key_Down} << -1 << QString();
    QTest::newRow("Ctrl+Home") << QList<int>{Qt::Key_Home} << -1 << QString();
    QTest::newRow("Ctrl+End") << QList<int>{Qt::Key_End} << -1 << QString();
    QTest::newRow("Ctrl+Home twice") << QList<int>{Qt::Key_Home, Qt::Key_Home} << -1 << QString();
    QTest::newRow("Ctrl+Right, Ctrl+Left")
        << QList<int>{Qt::Key_Right, Qt::Key_Left} << -1 << QString();
    QTest::newRow("Ctrl+click, same row") << none << 1 << QStringLiteral("Telefon");
    // Row 1 is B after setup; the same cell is Eesnimi of row 1, the one clicked before.
    QTest::newRow("Ctrl+click, same cell") << none << 1 << QStringLiteral("Eesnimi");
    QTest::newRow("Ctrl+click, other row") << none << 0 << QStringLiteral("Perenimi");
}

void tst_Grid::ctrlMovesKeepTheHighlight()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, clickRow);
    QFETCH(QString, clickField);
    auto f = shownFixture();
    // The table is A, B and the seeded row.
    f->addRow(QStringLiteral("B"));
    f->addRow(QStringLiteral("A"));
    // Opens and closes an editor on B so the focus and highlight start on row 1.
    f->click(1, "Eesnimi");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!f->view()->IsEditing());
    QCOMPARE(f->highlightedRow(), 1);

    for (const int key : keys) {
        QTest::keyClick(f->view(), Qt::Key(key), Qt::ControlModifier);
        // After every key the highlight is on the focused row.
        QCOMPARE(f->highlightedRow(), f->view()->currentIndex().row());
    }
    if (clickRow >= 0) {
        QTest::mouseClick(f->view()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          f->cellRect(clickRow, clickField).center());
        // A Ctrl+click can open an editor; it is closed before the checks.
        if (f->view()->IsEditing())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!f->view()->IsEditing());
    }
    const int current = f->view()->currentIndex().row();
    QVERIFY(current >= 0);
    QCOMPARE(f->highlightedRow(), current);
    QCOMPARE(f->text(current, "Perenimi"), f->tableSurname());

    const QString doomed = f->tableSurname();
    QStringList expected = f->shownSurnames();
    expected.removeAt(current);
    BoxAnswerer answerer(QMessageBox::Ok);
    QTest::keyClick(f->view(), Qt::Key_Delete);
    QCOMPARE(answerer.texts, QStringList{QStringLiteral("Delete record?")});
    QCOMPARE(f->shownSurnames(), expected);
    // Removed from the table itself, not just hidden.
    QVERIFY(!tableSurnames(*f).contains(doomed));
    QCOMPARE(f->highlightedRow(), f->view()->currentIndex().row());
}

void tst_Grid::erasedNewRowIsDroppedWhenLeft_data()
{
    // How the new row is left, and whether the typed text is erased before.
    QTest::addColumn<QString>("leave");
    QTest::addColumn<bool>("erased");
    for (const char *leave : {"Tab", "Down", "click", "header"}) {
        QTest::addRow("%s, erased", leave) << QString::fromLatin1(leave) << true;
        QTest::addRow("%s, kept", leave) << QString::fromLatin1(leave) << false;
    }
}

void tst_Grid::erasedNewRowIsDroppedWhenLeft()
{
    QFETCH(QString, leave);
    QFETCH(bool, erased);
    auto f = shownFixture();
    // The table is AAVIK then the seeded row.
    f->addRow(QStringLiteral("AAVIK"));
    auto *other = new QLineEdit(f.get());
    other->show();
    // Focus on TIIRAKAS (view row 1), then a new row above it.
    f->click(1, "Perenimi");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!f->view()->IsEditing());
    f->view()->setFocus();
    // The new row goes above the seeded one, at row 1.
    QTest::keyClick(f->view(), Qt::Key_Insert);
    QCOMPARE(f->cdKontaktisikud->State(), TClientDataSet::dsInsert);
    // Typing x on the view opens an editor on the new row holding x.
    QTest::keyClicks(f->view(), QStringLiteral("x"));
    QVERIFY(f->view()->IsEditing());
    if (erased)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);

    if (leave == u"Tab")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    else if (leave == u"Down")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    else if (leave == u"click")
        f->click(2, "Eesnimi");
    else
        clickHeader(*f, QStringLiteral("Eesnimi"));
    // Whatever the way out, the table ends in browse.
    QTRY_COMPARE(f->cdKontaktisikud->State(), TClientDataSet::dsBrowse);

    QStringList expected{QStringLiteral("AAVIK"), QStringLiteral("TIIRAKAS")};
    // Kept text is posted at the new row's place, between the two.
    if (!erased)
        expected.insert(1, QStringLiteral("x"));
    QCOMPARE(tableSurnames(*f), expected);
    QCOMPARE(f->model()->rowCount(), expected.size());
}

void tst_Grid::tiesStandInTableOrder_data()
{
    // What happens to rows that tie on Perenimi before the grid is looked at.
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("descending");
    for (const char *step :
         {"sorted", "after a post", "after an edit", "after two header clicks"}) {
        QTest::addRow("%s, ascending", step) << QString::fromLatin1(step) << false;
        QTest::addRow("%s, descending", step) << QString::fromLatin1(step) << true;
    }
}

void tst_Grid::tiesStandInTableOrder()
{
    QFETCH(QString, step);
    QFETCH(bool, descending);
    auto f = shownFixture();
    // Rows tied on Perenimi, told apart by Eesnimi in reverse of the table's order.
    const auto add = [&](const QString &surname, const QString &name) {
        // Last then Insert puts each row before the seeded one, so the table is A/4, B/3, A/2,
        // B/1, then the seeded row.
        f->cdKontaktisikud->Last();
        f->cdKontaktisikud->Insert();
        f->cdKontaktisikudPerenimi->setAsString(surname);
        f->cdKontaktisikudEesnimi->setAsString(name);
        f->cdKontaktisikud->Post();
    };
    add(QStringLiteral("A"), QStringLiteral("4"));
    add(QStringLiteral("B"), QStringLiteral("3"));
    add(QStringLiteral("A"), QStringLiteral("2"));
    add(QStringLiteral("B"), QStringLiteral("1"));
    if (step == u"after two header clicks") {
        // Sorting by Eesnimi first would order the ties 1, 2, 3, 4, the reverse of the table, if
        // that sort carried over.
        clickHeader(*f, QStringLiteral("Eesnimi"));
        clickHeader(*f, QStringLiteral("Perenimi"));
    } else {
        clickHeader(*f, QStringLiteral("Perenimi"));
    }
    // A second click on Perenimi turns the sort descending.
    if (descending)
        clickHeader(*f, QStringLiteral("Perenimi"));
    if (step == u"after a post") {
        // First then Next puts the table on B/3; addRow inserts an A with no given name before it.
        f->cdKontaktisikud->First();
        f->cdKontaktisikud->Next();
        f->addRow(QStringLiteral("A"));
    } else if (step == u"after an edit") {
        // The first row A/4 becomes B/4, the table's first B.
        f->cdKontaktisikud->First();
        f->cdKontaktisikud->Edit();
        f->cdKontaktisikudPerenimi->setAsString(QStringLiteral("B"));
        f->cdKontaktisikud->Post();
    }

    // The expected order: by surname, rows that tie in the table's order.
    struct Row
    {
        QString surname;
        QString name;
    };
    QList<Row> rows;
    for (int row = 0; row < f->cdKontaktisikud->RecordCount(); ++row) {
        const auto text = [&](const TField *field) {
            return field->TextOf(f->cdKontaktisikud->RowValue(row, field->Index()));
        };
        rows.append({text(f->cdKontaktisikudPerenimi), text(f->cdKontaktisikudEesnimi)});
    }
    // A before B before the seeded surname.
    const auto rank = [](const QString &surname) {
        return surname == u"A" ? 0 : surname == u"B" ? 1 : 2; // TIIRAKAS last
    };
    // The comparison flips for descending instead of reversing, so ties keep table order both
    // ways: descending expects the seeded row, then B/3, B/1, then A/4, A/2.
    std::stable_sort(rows.begin(), rows.end(), [&](const Row &a, const Row &b) {
        return descending ? rank(a.surname) > rank(b.surname) : rank(a.surname) < rank(b.surname);
    });
    QStringList expected;
    for (const Row &row : rows)
        expected.append(row.surname + u'/' + row.name);
    QStringList shown;
    for (int row = 0; row < f->model()->rowCount(); ++row)
        shown.append(f->text(row, "Perenimi") + u'/' + f->text(row, "Eesnimi"));
    QCOMPARE(shown, expected);
}

void tst_Grid::deleteMovesTheCursorOnce_data()
{
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<int>("focused");
    QTest::newRow("table order, top") << false << 0;
    QTest::newRow("table order, bottom") << false << 2;
    QTest::newRow("sorted, middle") << true << 1;
    QTest::newRow("sorted, bottom") << true << 2;
}

void tst_Grid::deleteMovesTheCursorOnce()
{
    QFETCH(bool, sorted);
    QFETCH(int, focused);
    auto f = shownFixture();
    // The table is C, B and the seeded row; after the header click the view shows B, C and the
    // seeded row.
    f->addRow(QStringLiteral("B"));
    f->addRow(QStringLiteral("C"));
    if (sorted)
        clickHeader(*f, QStringLiteral("Perenimi"));
    // The focus is set straight on the view, which the table cursor follows.
    f->view()->setCurrentIndex(f->model()->index(focused, f->column("Perenimi")));
    const QStringList before = f->shownSurnames();
    // Each current-row change of the table's cursor counts; the delete is expected to move it
    // exactly once.
    QSignalSpy moves(f->cdKontaktisikud->Cursor(), &QItemSelectionModel::currentRowChanged);
    BoxAnswerer answerer(QMessageBox::Ok);
    QTest::keyClick(f->view(), Qt::Key_Delete);
    QCOMPARE(answerer.texts.size(), 1);
    QCOMPARE(moves.size(), 1);
    // The row that took the deleted one's place, or the new last row, is current.
    const QString next = focused + 1 < before.size() ? before.at(focused + 1)
                                                     : before.at(focused - 1);
    QCOMPARE(f->tableSurname(), next);
    QCOMPARE(f->text(f->highlightedRow(), "Perenimi"), next);
}

QTEST_MAIN(tst_Grid)
#include "tst_grid.moc"
