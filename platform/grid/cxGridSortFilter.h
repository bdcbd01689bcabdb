#pragma once

#include <QAbstractProxyModel>
#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

// A filter on one column, chosen from the column header's filter button.
struct TcxGridColumnFilter
{
    enum TKind { fkNone, fkBlanks, fkNonBlanks, fkValue };
    TKind Kind = fkNone;
    // The cell text to match, with fkValue.
    QString Text;
};

// The view's order and filter over a flat item model (the source, a table), whose rows it shows
// one to one with the source's columns. The source keeps its own order; only the view is sorted.
// Everything it knows of the rows it reads from the source's data: values to sort by (EditRole:
// null, Booleans, whole numbers, texts), texts to filter by (HolvasterRole::TextRole, else
// DisplayRole) and each row's standing (HolvasterRole::RowStateRole), so it works over any model.
//
// The order is total: the sort key, then the source's row order, so that rows that tie stand as
// the source has them whatever was shown before. Unsorted and unfiltered, a row of the view is the
// source's row of the same number and nothing is kept per row. Otherwise the model keeps the
// source row of each view row and the reverse, and places each inserted, removed or changed row
// on its own by one binary search, so that a million rows stay cheap to change.
//
// A row the source says is being edited or inserted stays in view whatever the filters say,
// until it is settled. A row that comes in being inserted stands right above the row it was
// placed before, out of order, until it is settled.
//
// Sorting compares 64-bit keys built once per sort (numbers and Booleans whole, texts by their
// rank among the column's distinct texts), so a million rows sort without a value per
// comparison. Texts compare as Estonian (QCollator, whatever the machine's locale), case only
// breaking ties; a null sorts before everything.
class TcxGridSortFilterModel : public QAbstractProxyModel
{
    Q_OBJECT

public:
    explicit TcxGridSortFilterModel(QObject *AParent = nullptr);

    void setSourceModel(QAbstractItemModel *ASourceModel) override;

    TcxGridColumnFilter ColumnFilter(int AColumn) const { return FFilters.value(AColumn); }
    // Replaces a column's filter; fkNone removes it.
    void setColumnFilter(int AColumn, const TcxGridColumnFilter &AFilter);
    bool IsFiltered(int AColumn) const { return FFilters.contains(AColumn); }

    // The distinct texts of a column's cells, in the order the column sorts in (ascending),
    // without the empty text.
    QStringList ColumnValues(int AColumn) const;
    // Sorts the view by a column; a column out of range gives the table's order again.
    void sort(int AColumn, Qt::SortOrder AOrder = Qt::AscendingOrder) override;

    QModelIndex index(int ARow, int AColumn, const QModelIndex &AParent = {}) const override;
    QModelIndex parent(const QModelIndex &AChild) const override;
    int rowCount(const QModelIndex &AParent = {}) const override;
    int columnCount(const QModelIndex &AParent = {}) const override;
    bool hasChildren(const QModelIndex &AParent = {}) const override;
    QModelIndex mapToSource(const QModelIndex &AProxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &ASourceIndex) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation,
                        int ARole = Qt::DisplayRole) const override;
    // The source writes a row when its own rules say so (a table, when the row is left), not
    // when a view moves its current index or closes an editor.
    bool submit() override { return true; }
    void revert() override {}

signals:
    // A filter changed and the rows it lets through are in view.
    void filterApplied();

private:
    void SourceRowsAboutToBeInserted(int AFirst, int ALast);
    void SourceRowsInserted(int AFirst, int ALast);
    void SourceRowsAboutToBeRemoved(int AFirst, int ALast);
    void SourceRowsRemoved(int AFirst, int ALast);
    void SourceDataChanged(const QModelIndex &ATopLeft, const QModelIndex &ABottomRight,
                           const QList<int> &ARoles);
    void SourceReset();
    // The view rows afresh after the source's rows changed as a whole; no signals.
    void RebuildRows();

    // A source row's standing (HolvasterRole::TRowState).
    int RowState(int ASourceRow) const;
    // A cell's text for the filters.
    QString TextOf(int ASourceRow, int AColumn) const;
    // Whether a source row passes the filters.
    bool Accepts(int ASourceRow) const;
    // Whether the first source row comes strictly before the second in the view's order.
    bool Before(int ALeftRow, int ARightRow) const;
    // Where a source row goes among the view rows [ABegin, AEnd). The pinned row is stepped over.
    int PlaceOf(int ASourceRow, int ABegin, int AEnd) const;
    // The view row of the row being inserted, while the view is sorted, or -1.
    int PinnedRow() const;
    // Where a row that comes in being inserted goes: right above the row it was placed before,
    // where the view shows that one, else in order.
    int PlaceOfNewRow(int ASourceRow) const;
    // The view row of each source row (-1: not shown), brought up to date first.
    const std::vector<int> &SourceToProxy() const;
    // Keeps a row per view row from now on.
    void KeepRows();
    // Drops the per-row lists: ForgetRows() at once, DropRowsIfPlain() when the view is the
    // source's order again.
    void ForgetRows();
    void DropRowsIfPlain();
    // The rows the filters let through, in the view's order; no signals.
    std::vector<int> ComputeRows() const;
    // Shows a source row at a view row, or stops showing one, with the model's signals.
    void ShowRow(int ASourceRow, int AProxyRow);
    void HideRows(int AFirstProxyRow, int ALastProxyRow);
    // Stops showing view rows, given in ascending order.
    void HideRows(const std::vector<int> &AProxyRows);
    // Moves a shown row to its place in the order, with the model's signals; returns its view
    // row.
    int PlaceChangedRow(int AProxyRow);
    // Shows exactly the rows the filters let through now, with the model's signals.
    void Refilter();
    // Puts the view rows in a new order of the same rows, keeping persistent indexes on their
    // source rows.
    void Reorder(std::vector<int> ARows);

    // A cell's value to sort by.
    QVariant SortValue(int ASourceRow, int AColumn) const;
    // Negative, zero or positive as the first cell sorts before, with or after the second.
    int CompareCells(int AColumn, int ALeftRow, int ARightRow) const;
    // The sort keys of a column by source row: equal keys for cells that tie, in their order.
    std::vector<std::uint64_t> KeysOf(int AColumn) const;
    void DropKeys() const;

    QHash<int, TcxGridColumnFilter> FFilters;
    int FSortColumn = -1;
    Qt::SortOrder FSortOrder = Qt::AscendingOrder;
    // The source row being inserted, kept out of order while sorted; -1: none.
    int FPinned = -1;
    // Per view row, its source row; used only while FKeepsRows.
    bool FKeepsRows = false;
    std::vector<int> FProxyToSource;
    // Per source row, its view row or -1; rebuilt from FProxyToSource when stale.
    mutable std::vector<int> FSourceToProxy;
    mutable bool FSourceToProxyStale = false;
    // Sort keys of the sort column by source row; dropped whenever the rows change.
    mutable std::vector<std::uint64_t> FKeys;
    mutable int FKeysColumn = -1;
    mutable int FComparesWithoutKeys = 0;
};
