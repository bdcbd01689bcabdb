#pragma once

#include "platform/dataset/FieldValue.h"

#include <QHash>
#include <QSortFilterProxyModel>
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

// The view's order and filter over a table (the source model). The table keeps its own order;
// only the view is sorted. Columns are the table's fields. Sorting a column compares 64-bit keys built once per sort (numbers and
// Booleans whole, texts by their rank among the column's texts), so a million rows sort without
// decoding a value per comparison. Texts compare case-insensitively, character by character,
// ties broken by case; a null sorts before everything.
class TcxGridSortFilterModel : public QSortFilterProxyModel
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
    // Negative, zero or positive as the first cell sorts before, with or after the second.
    int CompareCells(int AColumn, int ALeftRow, int ARightRow) const;

    void sort(int AColumn, Qt::SortOrder AOrder = Qt::AscendingOrder) override;

protected:
    bool lessThan(const QModelIndex &ALeft, const QModelIndex &ARight) const override;
    bool filterAcceptsRow(int ASourceRow, const QModelIndex &ASourceParent) const override;

private:
    void DropKeys() const;
    void BuildKeys(int AColumn) const;
    std::uint64_t KeyOf(int AColumn, const TFieldValue &AValue) const;
    QString TextOf(int AColumn, const TFieldValue &AValue) const;

    QHash<int, TcxGridColumnFilter> FFilters;
    // Sort keys of one column by source row; dropped whenever the rows change.
    mutable std::vector<std::uint64_t> FKeys;
    mutable int FKeysColumn = -1;
    mutable int FComparesWithoutKeys = 0;
};
