#pragma once

#include "platform/dataset/FieldValue.h"

#include <QAbstractProxyModel>
#include <QHash>
#include <QString>

#include <vector>

class TClientDataSet;
class TField;

// A filter on one column, chosen from the column header's filter button.
struct TcxGridColumnFilter
{
    enum TKind { fkNone, fkBlanks, fkNonBlanks, fkValue };
    TKind Kind = fkNone;
    // The cell text to match, with fkValue.
    QString Text;
};

// The view's order and filter over a table (the source model), whose rows it shows one to one
// with the table's columns. The table keeps its own order; only the view is sorted.
//
// Unsorted and unfiltered, a row of the view is the table's row of the same number and nothing
// is kept per row. Otherwise the model keeps the table row of each view row and the reverse, and
// follows each inserted, removed or changed table row on its own: a changed row moves to its
// place, a row new to the view goes after the rows it ties with, so that a million rows stay
// cheap to change. The row the table inserts is the exception: it appears right above the row
// that was current and stays there, out of order, until it is posted.
//
// Sorting compares 64-bit keys built once per sort (numbers and Booleans whole, texts by their
// rank among the column's distinct texts), so a million rows sort without decoding a value per
// comparison. Texts compare as Estonian (QCollator, whatever the machine's locale), case only
// breaking ties; a null sorts before everything. Sorting is stable: rows that tie keep their
// order in the view.
class TcxGridSortFilterModel : public QAbstractProxyModel
{
    Q_OBJECT

public:
    explicit TcxGridSortFilterModel(QObject *AParent = nullptr);

    // The table shown, or nullptr.
    TClientDataSet *DataSet() const;
    // The field of a column, or nullptr.
    TField *Field(int AColumn) const;
    void setSourceModel(QAbstractItemModel *ASourceModel) override;

    TcxGridColumnFilter ColumnFilter(int AColumn) const { return FFilters.value(AColumn); }
    // Replaces a column's filter; fkNone removes it.
    void setColumnFilter(int AColumn, const TcxGridColumnFilter &AFilter);
    bool IsFiltered(int AColumn) const { return FFilters.contains(AColumn); }

    // The distinct texts of a column's cells, in sort order, without the empty text.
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
    // The view rows afresh after the table's rows changed as a whole; no signals.
    void RebuildRows();

    // Whether a table row passes the filters.
    bool Accepts(int ASourceRow) const;
    // Whether the first table row comes strictly before the second in the view's sort order.
    bool Before(int ALeftRow, int ARightRow) const;
    // Where a table row goes among the view rows [ABegin, AEnd): after the rows it ties with,
    // or by its table row number when the view is not sorted.
    // A row the table is inserting in a sorted view is left out: it is not in order.
    int PlaceOf(int ASourceRow, int ABegin, int AEnd) const;
    // The view row of the row the table is inserting, while the view is sorted, or -1: it stays
    // where it was inserted until it is posted.
    int PinnedRow() const;
    // Where the row the table is inserting goes: right above the row that was current, where
    // the view shows that one, else by PlaceOf.
    int PlaceOfNewRow(int ASourceRow) const;
    // The view row of each table row (-1: not shown), brought up to date first.
    const std::vector<int> &SourceToProxy() const;
    // Keeps a row per view row from now on.
    void KeepRows();
    // Drops the per-row lists: ForgetRows() at once, DropRowsIfPlain() when the view is the
    // table's order again.
    void ForgetRows();
    void DropRowsIfPlain();
    // The rows the filters let through, in the sort order; no signals.
    std::vector<int> ComputeRows() const;
    // Shows a table row at a view row, or stops showing one, with the model's signals.
    void ShowRow(int ASourceRow, int AProxyRow);
    void HideRows(int AFirstProxyRow, int ALastProxyRow);
    // Stops showing view rows, given in ascending order.
    void HideRows(const std::vector<int> &AProxyRows);
    // Moves a shown row to its place in the sort order, with the model's signals; returns its
    // view row.
    int PlaceChangedRow(int AProxyRow);
    // Shows exactly the rows the filters let through now, with the model's signals.
    void Refilter();
    // Puts the view rows in a new order of the same rows, keeping persistent indexes on their
    // table rows.
    void Reorder(std::vector<int> ARows);

    // Negative, zero or positive as the first cell sorts before, with or after the second.
    int CompareCells(int AColumn, int ALeftRow, int ARightRow) const;
    void DropKeys() const;
    void BuildKeys(int AColumn) const;
    bool Less(int ALeftRow, int ARightRow) const;
    std::uint64_t KeyOf(int AColumn, const TFieldValue &AValue) const;
    QString TextOf(int AColumn, const TFieldValue &AValue) const;

    QHash<int, TcxGridColumnFilter> FFilters;
    int FSortColumn = -1;
    Qt::SortOrder FSortOrder = Qt::AscendingOrder;
    // Per view row, its table row; used only while FKeepsRows.
    bool FKeepsRows = false;
    std::vector<int> FProxyToSource;
    // Per table row, its view row or -1; rebuilt from FProxyToSource when stale.
    mutable std::vector<int> FSourceToProxy;
    mutable bool FSourceToProxyStale = false;
    // Sort keys of one column by table row; dropped whenever the rows change.
    mutable std::vector<std::uint64_t> FKeys;
    mutable int FKeysColumn = -1;
    mutable int FComparesWithoutKeys = 0;
};
