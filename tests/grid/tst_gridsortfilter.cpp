#include "platform/dataset/BooleanField.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/IntegerField.h"
#include "platform/dataset/StringField.h"
#include "platform/dataset/WideStringField.h"
#include "platform/core/ItemRoles.h"
#include "platform/grid/cxGridSortFilter.h"

#include <QAbstractItemModelTester>
#include <QStandardItemModel>
#include <QPersistentModelIndex>
#include <QRandomGenerator>
#include <QCollator>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

// A table of narrow text, wide text, integer and Boolean columns and the view's sort and filter
// model over it.
struct Rows
{
    Rows()
    {
        narrow = new TStringField(&table);
        narrow->setFieldName(QStringLiteral("Narrow"));
        narrow->setSize(40);
        wide = new TWideStringField(&table);
        wide->setFieldName(QStringLiteral("Wide"));
        wide->setSize(40);
        number = new TIntegerField(&table);
        number->setFieldName(QStringLiteral("Number"));
        flag = new TBooleanField(&table);
        flag->setFieldName(QStringLiteral("Flag"));
        id = new TIntegerField(&table);
        id->setFieldName(QStringLiteral("Id"));
        table.CreateDataSet();
        proxy->setSourceModel(&table);
    }

    // Places a row at the top; an empty text or a null QVariant leaves the field null.
    void add(const QVariant &value, int column)
    {
        table.First();
        table.Insert();
        if (!value.isNull()) {
            if (column == 3)
                flag->setAsBoolean(value.toBool());
            else
                table.Fields().at(column)->setAsString(value.toString());
        }
        table.Post();
    }

    QStringList shown(int column) const
    {
        QStringList texts;
        for (int row = 0; row < proxy->rowCount(); ++row) {
            const QModelIndex index = proxy->index(row, column);
            texts.append(column == 3 ? index.data(Qt::CheckStateRole).toString()
                                     : index.data().toString());
        }
        return texts;
    }

    TClientDataSet table;
    TStringField *narrow;
    TWideStringField *wide;
    TIntegerField *number;
    TBooleanField *flag;
    TIntegerField *id;
    std::unique_ptr<TcxGridSortFilterModel> proxy = std::make_unique<TcxGridSortFilterModel>();
};

// Estonian order (case counting only between texts whose letters tie), then UTF-16 units for
// texts the collation finds equal; the empty text first.
bool referenceLess(const QString &a, const QString &b)
{
    static const QCollator estonian(QLocale(QLocale::Estonian, QLocale::Estonia));
    const int collated = estonian.compare(a, b);
    return collated != 0 ? collated < 0 : a < b;
}

QString randomName(QRandomGenerator &random)
{
    static const QString letters = QStringLiteral("aAbBkKtTõÕäÄöÖüÜšŠ -");
    // Shared beginnings, so that many names agree in their first characters.
    static const QStringList stems{"", "TIIR", "tiir", "Tiira", "KASK", "Kask", "Mä"};
    QString name = stems.at(random.bounded(int(stems.size())));
    const int length = random.bounded(6);
    for (int i = 0; i < length; ++i)
        name += letters.at(random.bounded(int(letters.size())));
    return name;
}

// A row of the reference: what the user put in the table, by the user's own id.
struct RefRow
{
    int id;
    QString text;
    std::optional<int> number;
};

// The reference's order of two rows on a column (0: the narrow text, 2: the number): negative,
// zero or positive. An empty text or no number comes first.
int referenceCompare(const RefRow &a, const RefRow &b, int column)
{
    if (column == 2) {
        if (a.number == b.number)
            return 0;
        if (!a.number || !b.number)
            return a.number ? 1 : -1;
        return *a.number < *b.number ? -1 : 1;
    }
    if (a.text == b.text)
        return 0;
    return referenceLess(a.text, b.text) ? -1 : 1;
}

} // namespace

class tst_GridSortFilter : public QObject
{
    Q_OBJECT

private slots:
    void textsSortAsTheirWholeTextsCompare_data();
    void textsSortAsTheirWholeTextsCompare();
    void valuesSort_data();
    void valuesSort();
    void changedRowsTakeTheirPlace();
    void filterKinds();
    void rowBeingEditedStaysInView();
    void followsRandomChanges_data();
    void followsRandomChanges();
    void filterListInSortOrder_data();
    void filterListInSortOrder();
    void worksOverAnyModel();
};

void tst_GridSortFilter::textsSortAsTheirWholeTextsCompare_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::newRow("narrow, ascending") << 0 << Qt::AscendingOrder;
    QTest::newRow("wide, ascending") << 1 << Qt::AscendingOrder;
    QTest::newRow("wide, descending") << 1 << Qt::DescendingOrder;
}

void tst_GridSortFilter::textsSortAsTheirWholeTextsCompare()
{
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    Rows rows;
    QRandomGenerator random(7);
    QStringList names;
    for (int i = 0; i < 3000; ++i) {
        const QString name = randomName(random);
        names.append(name);
        rows.add(name.isEmpty() ? QVariant() : QVariant(name), column);
    }
    rows.proxy->sort(column, order);
    std::stable_sort(names.begin(), names.end(), referenceLess);
    if (order == Qt::DescendingOrder)
        std::reverse(names.begin(), names.end());
    QCOMPARE(rows.shown(column), names);
}

void tst_GridSortFilter::valuesSort_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QStringList>("sorted");

    QTest::newRow("integers, null first")
        << 2 << QVariantList{5, QVariant(), -2147483647 - 1, 2147483647, -1, 0}
        << QStringList{"", "-2147483648", "-1", "0", "5", "2147483647"};
    QTest::newRow("Booleans: null, false, true")
        << 3 << QVariantList{true, QVariant(), false, true}
        << QStringList{"1", "0", "2", "2"}; // partially checked, unchecked, checked
    QTest::newRow("texts differing after the fourth character")
        << 1 << QVariantList{"TIIRAKAS", "Tiira", "tiir", "TIIRAKAs", "TIIR"}
        << QStringList{"tiir", "TIIR", "Tiira", "TIIRAKAs", "TIIRAKAS"};
    // The Estonian alphabet: ... s š z ž t u v w õ ä ö ü x y; letters before case.
    QTest::newRow("Estonian order, narrow")
        << 0 << QVariantList{"Tamm", "TIIRAKAS", "Wolf", "Zeta", "Ärm", "Õun", "Šmidt", QVariant()}
        << QStringList{"", "Šmidt", "Zeta", "Tamm", "TIIRAKAS", "Wolf", "Õun", "Ärm"};
    // Texts of digits alone are ranked apart from the rest (up to sixteen digits by number)
    // and must fall in with them: symbols before digits, letters after.
    QTest::newRow("digits among other texts")
        << 0 << QVariantList{"123", "+372", "12", "abc", "0", QVariant(), "99",
                             "1234567890123456789", "1234567890123456", "12a", "Ä1"}
        << QStringList{"", "+372", "0", "12", "123", "1234567890123456",
                       "1234567890123456789", "12a", "99", "abc", "Ä1"};
    QTest::newRow("Estonian order, wide")
        << 1 << QVariantList{"Ürt", "Öö", "Žanna", "Sepp", "Õie", "Ääre", "zoo", "Tuul"}
        << QStringList{"Sepp", "zoo", "Žanna", "Tuul", "Õie", "Ääre", "Öö", "Ürt"};
}

void tst_GridSortFilter::valuesSort()
{
    QFETCH(int, column);
    QFETCH(QVariantList, values);
    QFETCH(QStringList, sorted);
    Rows rows;
    for (const QVariant &value : values)
        rows.add(value, column);
    rows.proxy->sort(column, Qt::AscendingOrder);
    QCOMPARE(rows.shown(column), sorted);
}

void tst_GridSortFilter::changedRowsTakeTheirPlace()
{
    Rows rows;
    QRandomGenerator random(11);
    for (int i = 0; i < 500; ++i)
        rows.add(randomName(random), 1);
    rows.proxy->sort(1, Qt::AscendingOrder);
    const auto isSorted = [&] {
        const QStringList shown = rows.shown(1);
        return std::is_sorted(shown.begin(), shown.end(), referenceLess);
    };
    QVERIFY(isSorted());
    // Rows placed at the top shift every source row: the view must not place them by the
    // keys of the rows that were there before.
    for (const char *name : {"Zzz", "aaa", "Mäe", "TIIRAKAS"}) {
        rows.add(QString::fromUtf8(name), 1);
        QVERIFY2(isSorted(), name);
    }
    rows.table.MoveTo(250);
    rows.table.Edit();
    rows.wide->setAsString(QStringLiteral("AAAA"));
    rows.table.Post();
    QVERIFY(isSorted());
    QCOMPARE(rows.shown(1).first(), QString());
    rows.table.First();
    rows.table.Delete();
    QVERIFY(isSorted());
    QCOMPARE(rows.proxy->rowCount(), 503);
}

void tst_GridSortFilter::filterKinds()
{
    Rows rows;
    for (const char *name : {"Kask", "", "Tamm", "Kask"})
        rows.add(QString::fromUtf8(name), 0);
    QCOMPARE(rows.proxy->ColumnValues(0), (QStringList{"Kask", "Tamm"}));

    rows.proxy->setColumnFilter(0, {TcxGridColumnFilter::fkValue, QStringLiteral("Kask")});
    QCOMPARE(rows.shown(0), (QStringList{"Kask", "Kask"}));
    rows.proxy->setColumnFilter(0, {TcxGridColumnFilter::fkBlanks, {}});
    QCOMPARE(rows.shown(0), QStringList{QString()});
    rows.proxy->setColumnFilter(0, {TcxGridColumnFilter::fkNonBlanks, {}});
    QCOMPARE(rows.proxy->rowCount(), 3);
    rows.proxy->setColumnFilter(0, {});
    QCOMPARE(rows.proxy->rowCount(), 4);
    QVERIFY(!rows.proxy->IsFiltered(0));
}

void tst_GridSortFilter::rowBeingEditedStaysInView()
{
    Rows rows;
    rows.add(QStringLiteral("Kask"), 0);
    rows.add(QStringLiteral("Tamm"), 0);
    rows.proxy->setColumnFilter(0, {TcxGridColumnFilter::fkValue, QStringLiteral("Tamm")});
    QCOMPARE(rows.proxy->rowCount(), 1);
    // A new row is shown while it is being inserted, and filtered once it is posted.
    rows.table.Insert();
    QCOMPARE(rows.proxy->rowCount(), 2);
    rows.narrow->setAsString(QStringLiteral("Vaher"));
    QCOMPARE(rows.proxy->rowCount(), 2);
    rows.table.Post();
    QCOMPARE(rows.proxy->rowCount(), 1);
}

void tst_GridSortFilter::followsRandomChanges_data()
{
    QTest::addColumn<quint32>("seed");
    for (const quint32 seed : {1u, 2u, 3u, 20261213u})
        QTest::addRow("seed %u", seed) << seed;
}

// Random inserts, deletes, edits, sorts and filters against a plain list of what the user put
// in the table. After each step the view shows exactly the rows the filter lets through, in the
// table's order or sorted, each view row maps to its table row and back, and an index held on a
// view row stays on the same row (or goes, with the row). Qt's model tester checks every signal.
void tst_GridSortFilter::followsRandomChanges()
{
    QFETCH(quint32, seed);
    Rows rows;
    QAbstractItemModelTester tester(rows.proxy.get(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QRandomGenerator random(seed);
    std::vector<RefRow> reference;
    int nextId = 1;
    int sortColumn = -1;
    Qt::SortOrder order = Qt::AscendingOrder;
    // The filter on the narrow text: none, blanks, non-blanks, or one text.
    TcxGridColumnFilter filter;

    static const QStringList texts{"", "Kask", "kask", "KASK", "Tamm", "Mänd", "Ösel", "Tiir"};
    const auto randomText = [&] { return texts.at(random.bounded(int(texts.size()))); };
    const auto randomNumber = [&]() -> std::optional<int> {
        if (random.bounded(4) == 0)
            return std::nullopt;
        return random.bounded(-3, 4);
    };
    const auto write = [&](const RefRow &row) {
        if (row.text.isEmpty())
            rows.narrow->Clear();
        else
            rows.narrow->setAsString(row.text);
        if (row.number)
            rows.number->setAsInteger(*row.number);
        else
            rows.number->Clear();
        rows.id->setAsInteger(row.id);
    };
    const auto accepted = [&](const RefRow &row) {
        switch (filter.Kind) {
        case TcxGridColumnFilter::fkBlanks:
            return row.text.isEmpty();
        case TcxGridColumnFilter::fkNonBlanks:
            return !row.text.isEmpty();
        case TcxGridColumnFilter::fkValue:
            return row.text == filter.Text;
        case TcxGridColumnFilter::fkNone:
            break;
        }
        return true;
    };
    const auto idAt = [&](int proxyRow) {
        return rows.proxy->index(proxyRow, 4).data().toInt();
    };

    for (int step = 0; step < 1500; ++step) {
        // Indexes held on a few view rows, with the ids of their rows.
        std::vector<std::pair<QPersistentModelIndex, int>> held;
        for (int i = 0; i < 3 && rows.proxy->rowCount() > 0; ++i) {
            const int row = random.bounded(rows.proxy->rowCount());
            held.emplace_back(rows.proxy->index(row, random.bounded(5)), idAt(row));
        }

        QString action;
        const int kind = random.bounded(100);
        const int count = int(reference.size());
        if (kind < 35 || count == 0) {
            // Insert before a row (or into the empty table) and post, or cancel.
            const int at = count == 0 ? 0 : random.bounded(count);
            RefRow row{nextId++, randomText(), randomNumber()};
            if (count > 0)
                rows.table.MoveTo(at);
            rows.table.Insert();
            write(row);
            // While it is being inserted, the row is in view whatever the filter.
            const QModelIndex shown =
                rows.proxy->mapFromSource(rows.table.index(rows.table.CurrentRow(), 4));
            QVERIFY2(shown.isValid(), "the row being inserted is not in view");
            if (random.bounded(5) == 0) {
                rows.table.Cancel();
                action = u"insert at %1, cancelled"_qs.arg(at);
            } else {
                rows.table.Post();
                reference.insert(reference.begin() + at, row);
                action = u"insert id %1 at %2"_qs.arg(row.id).arg(at);
            }
        } else if (kind < 55) {
            const int at = random.bounded(count);
            rows.table.MoveTo(at);
            rows.table.Delete();
            action = u"delete id %1"_qs.arg(reference[size_t(at)].id);
            reference.erase(reference.begin() + at);
        } else if (kind < 85) {
            const int at = random.bounded(count);
            RefRow &row = reference[size_t(at)];
            row.text = randomText();
            row.number = randomNumber();
            rows.table.MoveTo(at);
            rows.table.Edit();
            write(row);
            rows.table.Post();
            action = u"edit id %1"_qs.arg(row.id);
        } else if (kind < 93) {
            sortColumn = std::array{-1, 0, 2}[size_t(random.bounded(3))];
            order = random.bounded(2) ? Qt::AscendingOrder : Qt::DescendingOrder;
            rows.proxy->sort(sortColumn, order);
            action = u"sort by %1, %2"_qs.arg(sortColumn).arg(int(order));
        } else {
            filter = {TcxGridColumnFilter::TKind(random.bounded(4)), randomText()};
            rows.proxy->setColumnFilter(0, filter);
            action = u"filter %1 '%2'"_qs.arg(int(filter.Kind)).arg(filter.Text);
        }
        const QByteArray where = u"step %1: %2"_qs.arg(step).arg(action).toUtf8();

        // Exactly the rows let through, each once.
        std::vector<int> expected;
        for (const RefRow &row : reference) {
            if (accepted(row))
                expected.push_back(row.id);
        }
        std::vector<int> shown;
        for (int row = 0; row < rows.proxy->rowCount(); ++row)
            shown.push_back(idAt(row));
        std::vector<int> shownSorted = shown;
        std::vector<int> expectedSorted = expected;
        std::sort(shownSorted.begin(), shownSorted.end());
        std::sort(expectedSorted.begin(), expectedSorted.end());
        QVERIFY2(shownSorted == expectedSorted, where);

        // In the table's order, or sorted with rows that tie in the table's order.
        const auto placeOf = [&](int id) {
            return std::find_if(reference.begin(), reference.end(),
                                [id](const RefRow &row) { return row.id == id; })
                - reference.begin();
        };
        if (sortColumn < 0) {
            QVERIFY2(shown == expected, where);
        } else {
            for (size_t i = 1; i < shown.size(); ++i) {
                const auto above = placeOf(shown[i - 1]);
                const auto below = placeOf(shown[i]);
                const int c = referenceCompare(reference[size_t(above)], reference[size_t(below)],
                                               sortColumn);
                QVERIFY2(order == Qt::AscendingOrder ? c < 0 || (c == 0 && above < below)
                                                     : c > 0 || (c == 0 && above < below),
                         where);
            }
        }

        // Each view row maps to its table row and back.
        for (int row = 0; row < rows.proxy->rowCount(); ++row) {
            const QModelIndex source = rows.proxy->mapToSource(rows.proxy->index(row, 1));
            QVERIFY2(source.isValid(), where);
            QCOMPARE(rows.table.RowValue(source.row(), 4), TFieldValue(shown[size_t(row)]));
            QCOMPARE(rows.proxy->mapFromSource(source), rows.proxy->index(row, 1));
        }
        for (int row = 0; row < rows.table.RecordCount(); ++row) {
            const QModelIndex proxy = rows.proxy->mapFromSource(rows.table.index(row, 0));
            QCOMPARE(proxy.isValid(), accepted(reference[size_t(row)]));
        }

        // Held indexes stay on their rows, or go with them.
        for (const auto &[index, id] : held) {
            const bool stillShown = std::find(shown.begin(), shown.end(), id) != shown.end();
            QVERIFY2(index.isValid() == stillShown, where);
            if (index.isValid())
                QVERIFY2(idAt(index.row()) == id, where);
        }
    }
}

void tst_GridSortFilter::filterListInSortOrder_data()
{
    // Values put in one column, in this order, and the filter list expected of it.
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("narrow text") << 0 << QVariantList{"Tamm", "", "kask", "Kask", "Ösel", "Zoo"}
                                 << QStringList{"kask", "Kask", "Zoo", "Tamm", "Ösel"};
    QTest::newRow("wide text") << 1 << QVariantList{"šokk", "saag", "zeta", "tõru", "Õun"}
                               << QStringList{"saag", "šokk", "zeta", "tõru", "Õun"};
    QTest::newRow("digits") << 0 << QVariantList{"10", "9", "0100", "2"}
                            << QStringList{"0100", "10", "2", "9"};
    QTest::newRow("integer") << 2 << QVariantList{10, -1, QVariant(), 2, 10, -20}
                             << QStringList{"-20", "-1", "2", "10"};
    QTest::newRow("Boolean") << 3 << QVariantList{true, QVariant(), false, true}
                             << QStringList{"False", "True"};
}

void tst_GridSortFilter::filterListInSortOrder()
{
    QFETCH(int, column);
    QFETCH(QVariantList, values);
    QFETCH(QStringList, listed);
    Rows rows;
    for (const QVariant &value : values)
        rows.add(value, column);
    QCOMPARE(rows.proxy->ColumnValues(column), listed);
    // The list names the values in the order the column sorts (ascending) in.
    rows.proxy->sort(column, Qt::AscendingOrder);
    QStringList sorted;
    for (int row = 0; row < rows.proxy->rowCount(); ++row) {
        const QString text = rows.table.Fields().at(column)->TextOf(rows.table.RowValue(
            rows.proxy->mapToSource(rows.proxy->index(row, column)).row(), column));
        if (!text.isEmpty() && !sorted.contains(text))
            sorted.append(text);
    }
    QCOMPARE(sorted, listed);
}

// Over a model that is no table: numbers sort as numbers, texts as Estonian, ties in the source's
// order; filters read the display text; a row the model says is being edited stays in view.
void tst_GridSortFilter::worksOverAnyModel()
{
    QStandardItemModel source;
    const QList<std::pair<int, QString>> cells{{10, "õun"}, {2, "Õun"}, {10, "aed"}, {-3, "aed"},
                                               {2, "zoo"}};
    for (const auto &[number, text] : cells) {
        auto *numberItem = new QStandardItem;
        numberItem->setData(number, Qt::EditRole);
        source.appendRow({numberItem, new QStandardItem(text)});
    }
    TcxGridSortFilterModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(&source);
    const auto shown = [&] {
        QStringList rows;
        for (int row = 0; row < proxy.rowCount(); ++row) {
            rows.append(proxy.index(row, 0).data().toString() + u' '
                        + proxy.index(row, 1).data().toString());
        }
        return rows;
    };
    proxy.sort(0, Qt::AscendingOrder);
    QCOMPARE(shown(), (QStringList{"-3 aed", "2 Õun", "2 zoo", "10 õun", "10 aed"}));
    proxy.sort(0, Qt::DescendingOrder);
    QCOMPARE(shown(), (QStringList{"10 õun", "10 aed", "2 Õun", "2 zoo", "-3 aed"}));
    proxy.sort(1, Qt::AscendingOrder);
    QCOMPARE(shown(), (QStringList{"10 aed", "-3 aed", "2 zoo", "10 õun", "2 Õun"}));
    QCOMPARE(proxy.ColumnValues(0), (QStringList{"-3", "2", "10"}));

    proxy.setColumnFilter(1, {TcxGridColumnFilter::fkValue, QStringLiteral("aed")});
    QCOMPARE(shown(), (QStringList{"10 aed", "-3 aed"}));
    // A row being edited stays in view when its text changes (and moves to its place), until it
    // is settled.
    QStandardItem *edited = source.item(2, 1);
    edited->setData(HolvasterRole::rsEdited, HolvasterRole::RowStateRole);
    source.item(2, 0)->setData(HolvasterRole::rsEdited, HolvasterRole::RowStateRole);
    edited->setText(QStringLiteral("mets"));
    QCOMPARE(shown(), (QStringList{"-3 aed", "10 mets"}));
    source.item(2, 0)->setData(HolvasterRole::rsSettled, HolvasterRole::RowStateRole);
    QCOMPARE(shown(), QStringList{"-3 aed"});
}

QTEST_MAIN(tst_GridSortFilter)
#include "tst_gridsortfilter.moc"
