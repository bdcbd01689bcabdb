// The contact-person grid over a million rows: filling it, sorting by a text column, scrolling
// to the end, inserting and deleting at the top, and the memory it takes. Prints each figure
// beside its target; it never fails.
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/BooleanField.h"
#include "platform/dataset/IntegerField.h"
#include "platform/dataset/StringField.h"
#include "platform/dataset/WideStringField.h"
#include "platform/grid/cxGrid.h"
#include "platform/grid/cxGridDBTableView.h"
#include "platform/grid/cxGridSortFilter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QScrollBar>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRows = 1'000'000;

size_t heapInUse()
{
    // glibc's count of bytes in use; the differences between readings give the table's share and
    // the grid's share.
    return mallinfo2().uordblks;
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

struct Figures
{
    std::vector<double> values;
    void add(double v) { values.push_back(v); }
    // Sorts the samples in place and takes the one at floor(fraction * (n - 1)): of 2001 samples,
    // 0.5 picks index 1000 and 0.99 picks index 1980.
    double at(double fraction)
    {
        std::sort(values.begin(), values.end());
        return values[size_t(fraction * double(values.size() - 1))];
    }
    double max() { return *std::max_element(values.begin(), values.end()); }
};

void report(const char *what, double value, const char *unit, const char *target)
{
    // The label is left-aligned in 44 columns and the value takes 10 with two decimals, so the
    // figures line up.
    std::printf("%-44s %10.2f %-6s (target %s)\n", what, value, unit, target);
}

QString randomWord(QRandomGenerator &random, int syllables, bool capitals)
{
    static const QStringList parts{"ka", "tii", "ra", "mä", "vel", "sö", "lin", "nu", "põ",
                                   "ar", "vek", "kas", "tam", "mi", "üü", "se", "ko", "va"};
    QString word;
    for (int i = 0; i < syllables; ++i)
        word += parts.at(random.bounded(int(parts.size())));
    // Either all capitals, like a surname, or only the first letter: tii followed by ra gives
    // TIIRA or Tiira.
    return capitals ? word.toUpper() : word.left(1).toUpper() + word.mid(1);
}

} // namespace

int main(int argc, char **argv)
{
    // Offscreen unless another platform is already set, so the benchmark runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QWidget window;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(19);
    window.setFont(font);
    // A fixed font and window size keep the number of rows in sight the same from run to run.
    window.resize(1199, 160);

    auto *table = new TClientDataSet(&window);
    table->setObjectName(QStringLiteral("cdKontaktisikud"));
    const auto add = [table](auto *field, const char *name, int size = 0) {
        field->setFieldName(QString::fromLatin1(name));
        if (size)
            field->setSize(size);
        return field;
    };
    add(new TIntegerField(table), "KontaktIsikID");
    add(new TIntegerField(table), "IsikID");
    auto *code = add(new TStringField(table), "Isikukood");
    auto *surname = add(new TWideStringField(table), "Perenimi", 200);
    auto *name = add(new TWideStringField(table), "Eesnimi", 200);
    auto *phone = add(new TStringField(table), "Telefon", 100);
    add(new TStringField(table), "MobiilTelefon", 25);
    auto *email = add(new TStringField(table), "Email", 255);
    add(new TStringField(table), "Aadress", 255);
    auto *relation = add(new TIntegerField(table), "SeosPatsiendigaID");
    auto *bill = add(new TBooleanField(table), "ArveSaaja");
    add(new TIntegerField(table), "KontaktIsikuIsikID");
    add(new TBooleanField(table), "EsmaneKontaktIsik");
    auto *link = new TDataSource(&window);
    link->setDataSet(table);

    auto *grid = new TcxGrid(&window);
    grid->setGeometry(16, 43, 1153, 110);
    auto *view = new TcxGridDBTableView(grid);
    const std::pair<const char *, int> columns[] = {
        {"Isikukood", 0}, {"Perenimi", 250}, {"Eesnimi", 250}, {"Telefon", 160},
        {"MobiilTelefon", 0}, {"Email", 0}, {"Aadress", 0}, {"SeosPatsiendigaID", 0},
        {"ArveSaaja", 0}, {"EsmaneKontaktIsik", 0}};
    for (const auto &[field, width] : columns) {
        auto *column = new TcxGridDBColumn(view);
        column->setFieldName(QString::fromLatin1(field));
        column->setWidth(width);
    }
    // Hides the last column created, EsmaneKontaktIsik.
    view->Columns().last()->setVisible(false);
    (new TcxGridLevel(grid))->setGridView(view);
    view->setDataSource(link);
    view->Loaded();
    window.show();
    // Lets the window show and lay out before any timing starts.
    app.processEvents();

    // Filling: the link is switched off while the rows go in, as any bulk load does, then the
    // grid takes them all at once.
    QRandomGenerator random(2026);
    const size_t heapBefore = heapInUse();
    QElapsedTimer timer;
    timer.start();
    // Switched off before the table is even created, and on again only after the last Post.
    link->setEnabled(false);
    table->CreateDataSet();
    // The fixed seed gives the same million rows on every run.
    for (int i = 0; i < kRows; ++i) {
        table->Insert();
        // Eleven-digit codes from 30000000000 to 30999999999.
        code->setAsAnsiString(QByteArray::number(30000000000LL + random.bounded(1000000000)));
        surname->setAsString(randomWord(random, 2 + random.bounded(2), true));
        name->setAsString(randomWord(random, 2, false));
        // Phone numbers from +3725000000 to +3728999999.
        phone->setAsAnsiString("+372" + QByteArray::number(5000000 + random.bounded(4000000)));
        // About half the rows get an e-mail, made unique by the row number.
        if (random.bounded(2))
            email->setAsAnsiString("kontakt" + QByteArray::number(i) + "@example.com");
        // About two thirds get a relation from 1 to 19, since the upper bound is exclusive.
        if (random.bounded(3))
            relation->setAsInteger(random.bounded(1, 20));
        // b is 0, 1 or 2: 0 leaves the field unassigned, 1 sets false and 2 sets true.
        if (const int b = random.bounded(3))
            bill->setAsBoolean(b == 2);
        table->Post();
    }
    const qint64 fillNs = timer.nsecsElapsed();
    const size_t heapTable = heapInUse();
    timer.restart();
    link->setEnabled(true);
    // repaint paints at once, so the attach time includes the first paint rather than a queued
    // update.
    view->viewport()->repaint();
    const qint64 attachNs = timer.nsecsElapsed();
    const size_t heapGrid = heapInUse();

    // Rows in sight are the viewport height divided by the default row height.
    std::printf("rows %d, grid %dx%d, %d rows in sight\n", view->model()->rowCount(),
                grid->width(), grid->height(),
                view->viewport()->height() / view->verticalHeader()->defaultSectionSize());
    report("fill the table (link off)", ms(fillNs), "ms", "none, a figure");
    report("grid takes the rows, first paint", ms(attachNs), "ms", "none, a figure");
    report("table bytes per row", double(heapTable - heapBefore) / kRows, "B", "proportional");
    // Measured from after the fill, so it counts only what the grid added.
    report("grid bytes per row (model, proxy, header)", double(heapGrid - heapTable) / kRows,
           "B", "proportional, no per-cell objects");

    // Scrolling: single steps and pages down through the whole range, each step painted.
    QScrollBar *bar = view->verticalScrollBar();
    Figures steps;
    // About 2000 painted steps whatever the range: a maximum of 1,000,000 gives a stride of 500
    // and 2001 positions.
    const int stride = qMax(1, bar->maximum() / 2000);
    for (int value = 0; value <= bar->maximum(); value += stride) {
        timer.restart();
        bar->setValue(value);
        view->viewport()->repaint();
        steps.add(ms(timer.nsecsElapsed()));
    }
    // The page-down samples join the same Figures, so the percentiles cover both kinds of step.
    for (int i = 0; i < 200; ++i) {
        timer.restart();
        QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(view, &pageDown);
        view->viewport()->repaint();
        steps.add(ms(timer.nsecsElapsed()));
    }
    timer.restart();
    // Sent straight to the view as a key press, with each timing including the repaint.
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(view, &end);
    view->viewport()->repaint();
    const double endMs = ms(timer.nsecsElapsed());
    timer.restart();
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    view->viewport()->repaint();
    const double rightMs = ms(timer.nsecsElapsed());
    report("scroll step painted, median", steps.at(0.5), "ms", "< 16 ms");
    report("scroll step painted, 99th percentile", steps.at(0.99), "ms", "< 16 ms");
    report("scroll step painted, worst", steps.max(), "ms", "< 16 ms");
    report("Ctrl+End to the last row, painted", endMs, "ms", "< 16 ms");
    report("scroll to the right end, painted", rightMs, "ms", "< 16 ms");
    // Shows the table row that Ctrl+End left current.
    std::printf("%-44s %10d\n", "focused row after Ctrl+End (table row)", table->CurrentRow());
    // Back to the left so later paints start from the first column.
    view->horizontalScrollBar()->setValue(0);

    // Inserting and deleting at the top, each with the grid following and painting.
    const auto topChanges = [&](const char *label) {
        // Thirty rounds of one insert and one delete leave the row count unchanged; each timing
        // includes a repaint.
        Figures inserts, deletes;
        table->First();
        view->viewport()->repaint();
        for (int i = 0; i < 30; ++i) {
            timer.restart();
            table->Insert();
            surname->setAsString(QStringLiteral("UUS"));
            table->Post();
            view->viewport()->repaint();
            inserts.add(ms(timer.nsecsElapsed()));
            // Back to the first row before deleting, so the delete also happens at the top.
            table->First();
            timer.restart();
            table->Delete();
            view->viewport()->repaint();
            deletes.add(ms(timer.nsecsElapsed()));
        }
        std::printf("%s\n", label);
        report("  insert at the top and post, median", inserts.at(0.5), "ms", "< 5 ms");
        report("  insert at the top and post, worst", inserts.max(), "ms", "< 5 ms");
        report("  delete at the top, median", deletes.at(0.5), "ms", "< 5 ms");
        report("  delete at the top, worst", deletes.max(), "ms", "< 5 ms");
    };
    topChanges("in the table's order:");

    // Sorting by a text column, as a click on its header does.
    const int perenimi = surname->Index();
    timer.restart();
    view->sortByColumn(perenimi, Qt::AscendingOrder);
    view->viewport()->repaint();
    const double sortMs = ms(timer.nsecsElapsed());
    timer.restart();
    // A second sort on the same column, reversing the order.
    view->sortByColumn(perenimi, Qt::DescendingOrder);
    view->viewport()->repaint();
    const double sortDescMs = ms(timer.nsecsElapsed());
    report("sort by Perenimi, ascending", sortMs, "ms", "< 2000 ms");
    report("sort by Perenimi, descending", sortDescMs, "ms", "< 2000 ms");
    const size_t heapSorted = heapInUse();
    // Counted from the table's reading, so it includes the grid's first share as well as what
    // sorting added.
    report("grid bytes per row, sorted", double(heapSorted - heapTable) / kRows, "B",
           "proportional");
    // The same top changes, repeated while the view is sorted.
    topChanges("sorted by Perenimi:");

    // The surnames repeat (a few thousand distinct among a million); the personal codes almost
    // never do, so each row's text needs a collation key of its own.
    timer.restart();
    view->sortByColumn(code->Index(), Qt::AscendingOrder);
    view->viewport()->repaint();
    report("sort by Isikukood (nearly all distinct), ascending", ms(timer.nsecsElapsed()), "ms",
           "< 2000 ms");

    timer.restart();
    // Sorting by column -1 drops the sort; the timing includes the repaint.
    view->SortFilter()->sort(-1);
    view->viewport()->repaint();
    report("back to the table's order", ms(timer.nsecsElapsed()), "ms", "none, a figure");
    return 0;
}
