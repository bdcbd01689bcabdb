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
    // all alike, so only their number matters. The header's other links to the model (resets,
    // header data) stay.
    disconnect(AModel, SIGNAL(rowsInserted(QModelIndex,int,int)), this,
               SLOT(sectionsInserted(QModelIndex,int,int)));
    disconnect(AModel, SIGNAL(rowsRemoved(QModelIndex,int,int)), this,
               SLOT(_q_sectionsRemoved(QModelIndex,int,int)));
    disconnect(AModel, SIGNAL(rowsAboutToBeMoved(QModelIndex,int,int,QModelIndex,int)), this,
               SLOT(_q_sectionsAboutToBeMoved(QModelIndex,int,int,QModelIndex,int)));
    disconnect(AModel, SIGNAL(rowsMoved(QModelIndex,int,int,QModelIndex,int)), this,
               SLOT(_q_sectionsMoved(QModelIndex,int,int,QModelIndex,int)));
    disconnect(AModel,
               SIGNAL(layoutAboutToBeChanged(QList<QPersistentModelIndex>,
                                             QAbstractItemModel::LayoutChangeHint)),
               this,
               SLOT(_q_sectionsAboutToBeChanged(QList<QPersistentModelIndex>,
                                                QAbstractItemModel::LayoutChangeHint)));
    disconnect(AModel,
               SIGNAL(layoutChanged(QList<QPersistentModelIndex>,
                                    QAbstractItemModel::LayoutChangeHint)),
               this,
               SLOT(_q_sectionsChanged(QList<QPersistentModelIndex>,
                                       QAbstractItemModel::LayoutChangeHint)));
    const auto follow = [this] { FollowRowCount(); };
    using M = QAbstractItemModel;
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
