#pragma once

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FieldValue.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

// The model a grid view shows: one row per row of the table behind a data link, one column per
// grid column, each bound to a field by name. It follows the table through the link row by row
// (no reset for an insert, a delete or a change) and writes edits into the table's current row,
// putting the table into edit state through the link's auto-edit.
class TcxGridDataController : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TcxGridDataController(QObject *parent = nullptr);

    TDataSource *DataSource() const { return m_link; }
    void setDataSource(TDataSource *link);
    // The field names of the columns, in column order.
    void setColumnFieldNames(const QStringList &names);
    // Column captions; an empty one shows the field's display name.
    void setColumnCaptions(const QStringList &captions);

    // The linked table while the link is enabled and the table open, else nullptr.
    TClientDataSet *DataSet() const;
    // The field a column shows, or nullptr when the table has no field of that name.
    TField *ColumnField(int column) const;
    // The stored value of a cell (the current row shows its pending change).
    TFieldValue Value(int row, int column) const;
    // The table's current row, -1 when there is none.
    int CurrentRow() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Text for text and integer cells (empty text is null), a bool for Boolean cells. A text
    // the field refuses is reported in the error box and nothing is stored.
    bool setData(const QModelIndex &index, const QVariant &value,
                 int role = Qt::EditRole) override;

signals:
    // The table's current row changed: moved, inserted, deleted or reopened.
    void currentRowChanged();
    // The table is about to write its current row: open editors write their text now.
    void updateRecord();

private:
    void Reset();
    void ResolveFields();
    void RowInserted(int row);
    void RowRemoved(int row);
    void RowChanged(int row);
    void FieldChanged(TField *field);
    void DataSetChanged();

    QPointer<TDataSource> m_link;
    QStringList m_fieldNames;
    QStringList m_captions;
    QList<QPointer<TField>> m_fields;
    int m_rowCount = 0;
    // A row signal came since the table last changed as a whole.
    bool m_rowTold = false;
};

// Reports an error in the application's error box once the event being handled is finished, so
// an editor that is closing is not interrupted by a modal box.
void ShowGridError(const std::exception &error);
