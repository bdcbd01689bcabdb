/*
 * Builds a popup list of filter choices for one column of a TcxGridSortFilterModel: three fixed
 * entries, then the column's distinct texts from ColumnValues. The constructor marks the entry
 * matching the column's current filter. A click or an activation calls Choose, which turns the row
 * back into a TcxGridColumnFilter, closes the popup and hands the filter to the model.
 */
#include "platform/grid/cxGridFilterPopup.h"

#include "platform/grid/cxGridSortFilter.h"

#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>

namespace {

// The fixed entries take rows 0 to 2, and the column's values start at this row.
constexpr int FIXED_ENTRIES = 3;

} // namespace

TcxGridFilterPopup::TcxGridFilterPopup(TcxGridSortFilterModel *AModel, int AColumn,
                                       QWidget *AParent)
    : QFrame(AParent, Qt::Popup)
    , FModel(AModel)
    , FColumn(AColumn)
    , FList(new QListView(this))
    , FEntries(new QStringListModel(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The list speaks in the grid's font, as the header does.
    setAttribute(Qt::WA_WindowPropagation);
    setFrameShape(QFrame::Box);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(FList);
    FList->setUniformItemSizes(true);
    FList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FList->setFrameShape(QFrame::NoFrame);

    QStringList entries{AllText(), BlanksText(), NonBlanksText()};
    entries += AModel->ColumnValues(AColumn);
    FEntries->setStringList(entries);
    FList->setModel(FEntries);

    // The entry that stands for the current filter is the current one in the list.
    const TcxGridColumnFilter current = AModel->ColumnFilter(AColumn);
    int currentRow = 0;
    if (current.Kind == TcxGridColumnFilter::fkBlanks)
        currentRow = 1;
    else if (current.Kind == TcxGridColumnFilter::fkNonBlanks)
        currentRow = 2;
    else if (current.Kind == TcxGridColumnFilter::fkValue)
        currentRow = qMax(0, int(entries.indexOf(current.Text, FIXED_ENTRIES)));
    FList->setCurrentIndex(FEntries->index(currentRow));

    connect(FList, &QListView::clicked, this, [this](const QModelIndex &index) {
        Choose(index.row());
    });
    connect(FList, &QListView::activated, this, [this](const QModelIndex &index) {
        Choose(index.row());
    });
}

int TcxGridFilterPopup::PreferredHeight() const
{
    // Up to a dozen entries in sight; more scroll.
    const int rows = qMin(12, FEntries->rowCount());
    return rows * qMax(1, FList->sizeHintForRow(0)) + 2 * FList->frameWidth() + 4;
}

void TcxGridFilterPopup::Choose(int ARow)
{
    // One click can raise both clicked and activated, and only the first of them sets the filter.
    if (FChosen)
        return;
    FChosen = true;
    TcxGridColumnFilter filter;
    if (ARow == 1) {
        filter.Kind = TcxGridColumnFilter::fkBlanks;
    } else if (ARow == 2) {
        filter.Kind = TcxGridColumnFilter::fkNonBlanks;
    } else if (ARow >= FIXED_ENTRIES && ARow < FEntries->rowCount()) {
        filter.Kind = TcxGridColumnFilter::fkValue;
        filter.Text = FEntries->index(ARow).data().toString();
    }
    close();
    FModel->setColumnFilter(FColumn, filter);
}
