// The grid header's size hint: the first shown caption's measure, kept between calls, follows
// every change of what it was measured from.
#include "platform/grid/cxGridHeader.h"

#include <QStandardItemModel>
#include <QTest>

#include <memory>

namespace {

// Each value is one thing the header's measure depends on, and each is run as its own data row.
enum Change { Caption, CaptionFont, Font, FirstHidden, FirstMoved, SortMarkHidden };

// A header over two captions of different lengths, sortable, with the sort mark shown.
std::unique_ptr<TcxGridHeader> makeHeader(QStandardItemModel &AModel)
{
    auto header = std::make_unique<TcxGridHeader>();
    header->setModel(&AModel);
    QFont font = header->font();
    // A fixed 15 px, so that the 30 px fonts of CaptionFont and Font surely change the measure.
    font.setPixelSize(15);
    header->setFont(font);
    return header;
}

void apply(Change AChange, QStandardItemModel &AModel, TcxGridHeader &AHeader)
{
    switch (AChange) {
    case Caption:
        // Section 0 starts as "Id", so this longer text widens the first caption.
        AModel.setHeaderData(0, Qt::Horizontal, QStringLiteral("A much longer caption"));
        break;
    case CaptionFont: {
        QFont big = AHeader.font();
        big.setPixelSize(30);
        AModel.setHeaderData(0, Qt::Horizontal, big, Qt::FontRole);
        break;
    }
    case Font: {
        QFont big = AHeader.font();
        big.setPixelSize(30);
        AHeader.setFont(big);
        break;
    }
    case FirstHidden:
        // FirstHidden and FirstMoved both make "Perenimi ja eesnimi" the first shown caption
        // instead of "Id".
        AHeader.hideSection(0);
        break;
    case FirstMoved:
        AHeader.moveSection(1, 0);
        break;
    case SortMarkHidden:
        AHeader.setSortIndicatorShown(false);
        break;
    }
}

} // namespace

class tst_GridHeader : public QObject
{
    Q_OBJECT

private slots:
    void sizeHintFollowsChanges_data();
    void sizeHintFollowsChanges();
};

void tst_GridHeader::sizeHintFollowsChanges_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("caption") << int(Caption);
    QTest::newRow("caption's font") << int(CaptionFont);
    QTest::newRow("header's font") << int(Font);
    QTest::newRow("first section hidden") << int(FirstHidden);
    QTest::newRow("second section moved first") << int(FirstMoved);
    QTest::newRow("sort mark no longer shown") << int(SortMarkHidden);
}

void tst_GridHeader::sizeHintFollowsChanges()
{
    QFETCH(int, change);

    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Id"), QStringLiteral("Perenimi ja eesnimi")});
    const auto asked = makeHeader(model);
    const QSize before = asked->sizeHint();
    // A second call must give the kept measure unchanged.
    QCOMPARE(asked->sizeHint(), before);

    // The model is shared, so fresh is built over the already changed model, and the same change
    // is applied to it too.
    apply(Change(change), model, *asked);
    // A header never asked before measures afresh.
    const auto fresh = makeHeader(model);
    apply(Change(change), model, *fresh);
    // Guards the data row: a change that left the measure alone would prove nothing below.
    QVERIFY2(fresh->sizeHint() != before, "the change does not show in the measure");
    QCOMPARE(asked->sizeHint(), fresh->sizeHint());
}

QTEST_MAIN(tst_GridHeader)
#include "tst_gridheader.moc"
