#include "platform/grid/cxGridRowHeader.h"

TcxGridRowHeader::TcxGridRowHeader(QWidget *AParent)
    : QHeaderView(Qt::Vertical, AParent)
{
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsMovable(false);
    setSectionsClickable(false);
}

void TcxGridRowHeader::setModel(QAbstractItemModel *AModel)
{
    if (AModel == model())
        return;
    for (const QMetaObject::Connection &connection : std::as_const(FConnections))
        disconnect(connection);
    FConnections.clear();
    QHeaderView::setModel(AModel);
    if (!AModel)
        return;
    // Qt's header places each inserted, removed or moved section by its row; these sections are
    // all alike, so only their number matters. What the header heard of those changes is let go
    // (the header is hidden, so nothing else it did with them is missed); resets and header data
    // still reach it.
    using M = QAbstractItemModel;
    disconnect(AModel, &M::rowsInserted, this, nullptr);
    disconnect(AModel, &M::rowsRemoved, this, nullptr);
    disconnect(AModel, &M::rowsAboutToBeMoved, this, nullptr);
    disconnect(AModel, &M::rowsMoved, this, nullptr);
    disconnect(AModel, &M::layoutAboutToBeChanged, this, nullptr);
    disconnect(AModel, &M::layoutChanged, this, nullptr);
    const auto follow = [this] { FollowRowCount(); };
    FConnections = {connect(AModel, &M::rowsInserted, this, follow),
                    connect(AModel, &M::rowsRemoved, this, follow),
                    connect(AModel, &M::rowsMoved, this, follow),
                    connect(AModel, &M::layoutChanged, this, follow)};
}

void TcxGridRowHeader::FollowRowCount()
{
    const int rows = model()->rowCount(rootIndex());
    const int sections = count();
    if (rows == sections)
        return;
    if (rows == 0) {
        // Qt's own count from the model: with none left, it clears the header.
        initializeSections();
        return;
    }
    // Sections added or dropped at the end; all sections are of the default size.
    initializeSections(qMin(sections, rows - 1), rows - 1);
}
