#pragma once

#include <QAbstractProxyModel>
#include <QItemSelectionModel>
#include <QPointer>

// A selection model on a proxy model whose current row is the current row of another selection
// model, on the proxy's source (the linked model: a table's cursor, say). There is one current
// row, the linked one:
// - a move asked of this model (a view's keys and clicks, setCurrentIndex) is asked of the
//   linked model, mapped through the proxy, and this model then shows where the linked one is;
// - a move of the linked model is shown here, in the column this model had;
// - the highlight (the selection) is the linked current row where the proxy shows it, and
//   nothing else: a request to select or deselect anything else changes nothing;
// - when rows come and go and the linked current row is no longer shown, the row this model was
//   left on (or, with none, the last row shown) becomes the linked current row.
class TcxLinkedSelectionModel : public QItemSelectionModel
{
    Q_OBJECT

public:
    explicit TcxLinkedSelectionModel(QAbstractProxyModel *AProxy, QObject *AParent = nullptr);

    // Links to a selection model on the proxy's source model; nullptr: none.
    void setLinkedModel(QItemSelectionModel *ALinked);
    // The column made current when there is no current index to take it from.
    void setDefaultColumn(int AColumn) { FDefaultColumn = AColumn; }

    void setCurrentIndex(const QModelIndex &AIndex, SelectionFlags ACommand) override;
    void select(const QModelIndex &AIndex, SelectionFlags ACommand) override;
    void select(const QItemSelection &ASelection, SelectionFlags ACommand) override;

private:
    // The proxy row of the linked current row, or -1.
    int LinkedRow() const;
    // Makes the linked current row this model's, in the column this model had.
    void Follow();
    // Selects exactly the linked current row, where it is shown.
    void Highlight();
    // After rows came or went: a linked current row out of view gives way to this model's.
    void Reconcile();
    // Asks the linked model to move to the source row of a proxy index.
    void Push(const QModelIndex &AIndex);

    QAbstractProxyModel *FProxy;
    QPointer<QItemSelectionModel> FLinked;
    int FDefaultColumn = 0;
};
