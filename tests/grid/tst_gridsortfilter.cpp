#include "platform/dataset/BooleanField.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/IntegerField.h"
#include "platform/dataset/StringField.h"
#include "platform/dataset/WideStringField.h"
#include "platform/grid/cxGridSortFilter.h"

#include <QRandomGenerator>
#include <QTest>

#include <memory>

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
    std::unique_ptr<TcxGridSortFilterModel> proxy = std::make_unique<TcxGridSortFilterModel>();
};

// Case-insensitive first, then case-sensitive, the empty text first.
bool referenceLess(const QString &a, const QString &b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a.compare(b, Qt::CaseSensitive) < 0;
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
        << QStringList{"TIIR", "tiir", "Tiira", "TIIRAKAS", "TIIRAKAs"};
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

QTEST_MAIN(tst_GridSortFilter)
#include "tst_gridsortfilter.moc"
