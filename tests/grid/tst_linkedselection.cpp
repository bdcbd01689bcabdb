#include "platform/grid/cxLinkedSelection.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>

namespace {

// A source of five rows ("a0".."a4", each with a second cell "x" or "y"), a selection model on
// it standing for a table's cursor, a filtering and sorting proxy and the linked model on it.
struct Link
{
    Link()
    {
        for (int row = 0; row < 5; ++row) {
            source.appendRow({new QStandardItem(QStringLiteral("a%1").arg(row)),
                              new QStandardItem(row % 2 ? QStringLiteral("y")
                                                        : QStringLiteral("x"))});
        }
        proxy.setSourceModel(&source);
        proxy.setFilterKeyColumn(1);
        link.setLinkedModel(&cursor);
    }

    // The linked current row by its text, or "" without one.
    QString linkedRow() const { return cursor.currentIndex().siblingAtColumn(0).data().toString(); }
    // The link's current row by its text, or "".
    QString shownRow() const { return link.currentIndex().siblingAtColumn(0).data().toString(); }
    // The highlighted rows by their texts.
    QStringList highlighted() const
    {
        QStringList rows;
        for (const QItemSelectionRange &range : link.selection()) {
            for (int row = range.top(); row <= range.bottom(); ++row) {
                if (range.left() == 0 && range.right() == proxy.columnCount() - 1)
                    rows.append(proxy.index(row, 0).data().toString());
                else
                    rows.append(QStringLiteral("part of ") + proxy.index(row, 0).data().toString());
            }
        }
        return rows;
    }
    void moveCursor(int row)
    {
        cursor.setCurrentIndex(source.index(row, 0), QItemSelectionModel::NoUpdate);
    }

    QStandardItemModel source;
    QItemSelectionModel cursor{&source};
    QSortFilterProxyModel proxy;
    TcxLinkedSelectionModel link{&proxy};
};

} // namespace

class tst_LinkedSelection : public QObject
{
    Q_OBJECT

private slots:
    void oneCurrentRow();
    void highlightIsTheCurrentRow_data();
    void highlightIsTheCurrentRow();
    void rowOutOfViewGivesWay();
    void refusedMoveKeepsTheLinkedRow();
};

void tst_LinkedSelection::oneCurrentRow()
{
    Link l;
    QCOMPARE(l.shownRow(), QString());
    l.moveCursor(2);
    QCOMPARE(l.shownRow(), QStringLiteral("a2"));
    QCOMPARE(l.highlighted(), QStringList{"a2"});

    // Asked of the link, through a sorted proxy: the cursor moves to that row, the link keeps
    // the column asked for.
    l.proxy.sort(0, Qt::DescendingOrder);
    QCOMPARE(l.shownRow(), QStringLiteral("a2"));
    l.link.setCurrentIndex(l.proxy.index(0, 1), QItemSelectionModel::ClearAndSelect);
    QCOMPARE(l.linkedRow(), QStringLiteral("a4"));
    QCOMPARE(l.link.currentIndex(), l.proxy.index(0, 1));
    QCOMPARE(l.highlighted(), QStringList{"a4"});

    // The cursor moved by others: the link follows in its column.
    l.moveCursor(1);
    QCOMPARE(l.link.currentIndex(), l.proxy.index(3, 1));
    QCOMPARE(l.highlighted(), QStringList{"a1"});
}

void tst_LinkedSelection::highlightIsTheCurrentRow_data()
{
    QTest::addColumn<int>("request");
    QTest::newRow("select another row") << 0;
    QTest::newRow("deselect the row") << 1;
    QTest::newRow("toggle the row") << 2;
    QTest::newRow("toggle a cell") << 3;
    QTest::newRow("clear") << 4;
    QTest::newRow("clear the selection") << 5;
    QTest::newRow("move with Deselect") << 6;
}

void tst_LinkedSelection::highlightIsTheCurrentRow()
{
    QFETCH(int, request);
    Link l;
    l.moveCursor(2);
    using S = QItemSelectionModel;
    const QModelIndex current = l.link.currentIndex();
    switch (request) {
    case 0:
        l.link.select(l.proxy.index(4, 0), S::ClearAndSelect | S::Rows);
        break;
    case 1:
        l.link.select(current, S::Deselect | S::Rows);
        break;
    case 2:
        l.link.select(current, S::Toggle | S::Rows);
        break;
    case 3:
        l.link.select(current, S::Toggle);
        break;
    case 4:
        l.link.select(QItemSelection(), S::Clear);
        break;
    case 5:
        l.link.clearSelection();
        break;
    case 6:
        l.link.setCurrentIndex(l.proxy.index(3, 1), S::Deselect | S::Rows);
        break;
    }
    const QString row = request == 6 ? QStringLiteral("a3") : QStringLiteral("a2");
    QCOMPARE(l.linkedRow(), row);
    QCOMPARE(l.highlighted(), QStringList{row});
}

void tst_LinkedSelection::rowOutOfViewGivesWay()
{
    Link l;
    l.moveCursor(1);
    // A filter takes the cursor's row from view: the row the link was left on becomes current.
    l.proxy.setFilterFixedString(QStringLiteral("x"));
    QVERIFY(l.link.currentIndex().isValid());
    QCOMPARE(l.linkedRow(), l.shownRow());
    QCOMPARE(l.highlighted(), QStringList{l.shownRow()});

    // A filter that takes every row, then lets others in: the last row shown becomes current.
    l.proxy.setFilterFixedString(QStringLiteral("none"));
    QCOMPARE(l.shownRow(), QString());
    QCOMPARE(l.highlighted(), QStringList());
    l.proxy.setFilterFixedString(QStringLiteral("y"));
    QCOMPARE(l.linkedRow(), QStringLiteral("a3"));
    QCOMPARE(l.shownRow(), QStringLiteral("a3"));
    QCOMPARE(l.highlighted(), QStringList{"a3"});

    // The cursor's row removed from the source: the cursor's own next row is shown.
    l.source.removeRow(3);
    QCOMPARE(l.shownRow(), l.linkedRow());
    QCOMPARE(l.highlighted(), QStringList{l.linkedRow()});
}

void tst_LinkedSelection::refusedMoveKeepsTheLinkedRow()
{
    // A cursor that stays where it is (a table that cannot leave its row).
    class Stuck : public QItemSelectionModel
    {
    public:
        using QItemSelectionModel::QItemSelectionModel;
        void setCurrentIndex(const QModelIndex &AIndex, SelectionFlags ACommand) override
        {
            if (!currentIndex().isValid())
                QItemSelectionModel::setCurrentIndex(AIndex, ACommand);
        }
    };
    Link l;
    Stuck stuck(&l.source);
    stuck.setCurrentIndex(l.source.index(2, 0), QItemSelectionModel::NoUpdate);
    l.link.setLinkedModel(&stuck);
    l.link.setCurrentIndex(l.proxy.index(4, 1), QItemSelectionModel::ClearAndSelect);
    QCOMPARE(stuck.currentIndex().row(), 2);
    QCOMPARE(l.link.currentIndex(), l.proxy.index(2, 1));
    QCOMPARE(l.highlighted(), QStringList{"a2"});
}

QTEST_MAIN(tst_LinkedSelection)
#include "tst_linkedselection.moc"
