/*
 * Keeps a proxy-side selection model on the current row of a linked selection model over the
 * proxy's source. Moves asked here go to the linked model through Push and come back through
 * Follow, which sets this model's current index and then Highlight selects the whole linked row.
 * The proxy's row and layout signals run Reconcile.
 */
#include "platform/grid/cxLinkedSelection.h"

TcxLinkedSelectionModel::TcxLinkedSelectionModel(QAbstractProxyModel *AProxy, QObject *AParent)
    : QItemSelectionModel(AProxy, AParent)
    , FProxy(AProxy)
{
    using M = QAbstractItemModel;
    // Insertions, removals, moves, layout changes and resets can each hide or reveal the linked
    // row.
    for (auto done : {&M::rowsInserted, &M::rowsRemoved})
        connect(AProxy, done, this, &TcxLinkedSelectionModel::Reconcile);
    connect(AProxy, &M::rowsMoved, this, &TcxLinkedSelectionModel::Reconcile);
    connect(AProxy, &M::layoutChanged, this, &TcxLinkedSelectionModel::Reconcile);
    connect(AProxy, &M::modelReset, this, &TcxLinkedSelectionModel::Reconcile);
    // The selection changes by itself too, as rows come and go: it is put back.
    connect(this, &QItemSelectionModel::selectionChanged, this,
            &TcxLinkedSelectionModel::Highlight);
}

void TcxLinkedSelectionModel::setLinkedModel(QItemSelectionModel *ALinked)
{
    if (FLinked)
        disconnect(FLinked, nullptr, this, nullptr);
    FLinked = ALinked;
    if (ALinked) {
        connect(ALinked, &QItemSelectionModel::currentChanged, this,
                &TcxLinkedSelectionModel::Follow);
    }
    // Follow runs even for nullptr, which clears the current index and the highlight.
    Follow();
}

void TcxLinkedSelectionModel::setCurrentIndex(const QModelIndex &AIndex, SelectionFlags)
{
    // This model moves first, so that a view closes an editor on the row being left; then the
    // linked model is asked, and this model shows where it went.
    QItemSelectionModel::setCurrentIndex(AIndex, NoUpdate);
    if (AIndex.isValid())
        Push(AIndex);
    Follow();
}

// The arguments and flags are ignored, and the selection is reset to the linked row.
void TcxLinkedSelectionModel::select(const QModelIndex &, SelectionFlags)
{
    Highlight();
}

void TcxLinkedSelectionModel::select(const QItemSelection &, SelectionFlags)
{
    Highlight();
}

int TcxLinkedSelectionModel::LinkedRow() const
{
    const QModelIndex linked = FLinked ? FLinked->currentIndex() : QModelIndex();
    // A source row that the proxy filters out maps to an invalid index, whose row is -1.
    return linked.isValid() ? FProxy->mapFromSource(linked).row() : -1;
}

void TcxLinkedSelectionModel::Follow()
{
    const int row = LinkedRow();
    const QModelIndex current = currentIndex();
    QModelIndex target;
    if (row >= 0)
        target = model()->index(row, current.isValid() ? current.column() : FDefaultColumn);
    if (target != current)
        QItemSelectionModel::setCurrentIndex(target, NoUpdate);
    Highlight();
}

void TcxLinkedSelectionModel::Highlight()
{
    const int row = LinkedRow();
    const int last = model()->columnCount() - 1;
    const QItemSelection now = selection();
    if (row < 0 || last < 0) {
        if (!now.isEmpty())
            QItemSelectionModel::select(QItemSelection(), Clear);
        return;
    }
    // Example: with 5 columns and linked row 2, only the single range (2,0)-(2,4) counts as exact.
    const bool exact = now.size() == 1 && now.first().top() == row
        && now.first().bottom() == row && now.first().left() == 0 && now.first().right() == last;
    if (!exact) {
        QItemSelectionModel::select(
            QItemSelection(model()->index(row, 0), model()->index(row, last)), ClearAndSelect);
    }
}

void TcxLinkedSelectionModel::Reconcile()
{
    // Nothing is handed over when there is no linked current row or the proxy still shows it.
    if (!FLinked || !FLinked->currentIndex().isValid() || LinkedRow() >= 0) {
        Follow();
        return;
    }
    const int rows = model()->rowCount();
    const QModelIndex current = currentIndex();
    // This model's row goes to the linked model; failing that, the last proxy row does; with no
    // rows nothing is pushed.
    if (current.isValid())
        Push(current);
    else if (rows > 0)
        Push(model()->index(rows - 1, FDefaultColumn));
    Follow();
}

void TcxLinkedSelectionModel::Push(const QModelIndex &AIndex)
{
    const QModelIndex source = FProxy->mapToSource(AIndex);
    // Column 0 is passed because only the row is read back; an unchanged row is skipped so that no
    // needless currentChanged reaches Follow.
    if (FLinked && source.isValid() && source.row() != FLinked->currentIndex().row())
        FLinked->setCurrentIndex(source.siblingAtColumn(0), NoUpdate);
}
