#pragma once

#include "platform/dataset/FieldValue.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QItemSelectionModel>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

class TField;

// An in-memory table: rows in the order they were placed, no key, duplicates allowed. Its fields
// are its child TField objects. One row is current; fields read and write it. A change is made in
// edit or insert state and written into the row by Post.
//
// The current row is held in one place, the table's Cursor(), a selection model on the table:
// whoever shows or follows the current row reads it there and hears of it moving by the cursor's
// currentRowChanged. The table owns it because its own operations (Insert before the current
// row, Post, Cancel, field reads and writes) need a current row whether or not any control is
// linked. The cursor moves only as the table moves: asked to move (setCurrentIndex), it does what
// MoveTo does, finishing a pending change first.
//
// The table is itself the item model of its rows: one model row per row, one column per field
// in declared order. Cells give their text for display (Booleans none: they give a check state,
// null partially checked), their value for editing (text, number or Boolean; null: none), their
// text for lists (HolvasterRole::TextRole), and the row's standing (RowStateRole: being edited or
// inserted); the header gives the fields' display names. Writing a cell makes its row current,
// puts the table into edit state and assigns the field; a value equal to the one held changes
// nothing.
class TClientDataSet : public QAbstractTableModel
{
    Q_OBJECT
    Q_PROPERTY(QString ProviderName READ ProviderName WRITE setProviderName)

public:
    enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };
    Q_ENUM(TDataSetState)

    explicit TClientDataSet(QObject *AParent = nullptr);
    ~TClientDataSet() override;

    // The name of a data provider; kept for the description's sake, never looked up.
    QString ProviderName() const { return FProviderName; }
    void setProviderName(const QString &AName) { FProviderName = AName; }

    // The fields in declared order.
    const QList<TField *> &Fields() const { return FFields; }
    // The field of that name, compared without regard to case, or nullptr.
    TField *FindField(const QString &AName) const;
    // As FindField, but raises EDatabaseError when there is no such field.
    TField *FieldByName(const QString &AName) const;

    bool Active() const { return FState != dsInactive; }
    TDataSetState State() const { return FState; }
    bool IsEditing() const { return FState == dsEdit || FState == dsInsert; }
    // Whether a field of the row being edited or inserted has been given another value.
    bool Modified() const { return FModified; }

    // Creates the table empty from its fields and opens it in browse state.
    void CreateDataSet();
    // Closes the table; its rows are discarded.
    void Close();
    // Finishes a pending change (as CheckBrowseMode), then places a new row with every field
    // null before the current row and makes it current; state insert.
    void Insert();
    // Edit state for the current row; on an empty table this inserts a row instead.
    void Edit();
    // Collects pending text (updateRecord), writes the current row's change into the table;
    // state browse. In browse state it does nothing. A pending text that setData refuses
    // keeps the change pending and raises EAbort; so do CheckBrowseMode, Insert and MoveTo.
    void Post();
    // Drops the current row's change (an inserted row is removed); state browse.
    void Cancel();
    // Deletes the current row (an inserted row is simply cancelled). ANextRow, a row counted as
    // before the delete, becomes current; by default the row after it, or the new last row.
    void Delete(int ANextRow = -1);
    // Collects pending text (updateRecord), then posts the current row when it has a change
    // and cancels an unchanged insert or edit.
    void CheckBrowseMode();

    int RecordCount() const { return int(FRows.size()); }
    bool IsEmpty() const { return FRows.isEmpty(); }
    // The current row as a selection model on this table (current index only, no selection).
    QItemSelectionModel *Cursor() const { return FCursor; }
    // Index of the current row, -1 when the table is empty or closed.
    int CurrentRow() const { return FCursor->currentIndex().row(); }
    // Makes another row current, finishing a pending change first as CheckBrowseMode does; the
    // row number counts the rows as they were before that.
    void MoveTo(int ARow);
    void First() { MoveTo(0); }
    void Last() { MoveTo(RecordCount() - 1); }
    void Next() { MoveTo(CurrentRow() + 1); }
    void Prior() { MoveTo(CurrentRow() - 1); }

    // A value of any row without moving to it; the current row shows its pending change.
    TFieldValue RowValue(int ARow, int AField) const;

    int rowCount(const QModelIndex &AParent = {}) const override;
    int columnCount(const QModelIndex &AParent = {}) const override;
    QVariant data(const QModelIndex &AIndex, int ARole = Qt::DisplayRole) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation,
                        int ARole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &AIndex) const override;
    // Text for text and integer cells (empty text is null), a bool or a check state for
    // Boolean cells. A text the field refuses changes nothing: setData returns false and keeps
    // the field's message in LastError() for the caller to show.
    bool setData(const QModelIndex &AIndex, const QVariant &AValue,
                 int ARole = Qt::EditRole) override;
    // Why the last setData, submit or cursor move that failed did so; empty when it worked.
    const QString &LastError() const { return FLastError; }
    // The model's names for Post and Cancel. submit() returns false, keeping the reason in
    // LastError(), when the row cannot be written.
    bool submit() override;
    void revert() override;

signals:
    // News of rows and values comes as the model's signals, news of the current row as the
    // cursor's. These two have no counterpart in Qt's models:
    // The table opened, closed, or went into or out of edit or insert state.
    void stateChanged();
    // Sent before the current row is written or a pending change is decided on: editors write
    // their pending text into the fields now.
    void updateRecord();

private:
    friend class TField;

    void AddField(TField *AField);
    void RemoveField(TField *AField);
    // Assigns a field of the current row; a value equal to the one held changes nothing.
    void SetCurrentValue(TField *AField, TFieldValue AValue);
    // Enters a state with no change pending.
    void Settle(TDataSetState AState);
    void WriteRow();
    // Loads a row (none: -1) and points the cursor at it.
    void SetCurrent(int ARow);
    // As CheckBrowseMode; an unchanged insert that is dropped hands the cursor to ANext.
    void FinishChange(const QModelIndex &ANext);
    // As Cancel, in edit or insert state; a dropped insert hands the cursor to ANext.
    void DropChange(const QModelIndex &ANext);
    // Removes the current row; ANext, or else the row after it (or the new last row), becomes
    // current before the row goes.
    void RemoveCurrentRow(const QModelIndex &ANext = {});
    // Runs an operation with this table's edge around it: what it throws is kept for the caller
    // as LastError(), and the result is false.
    bool Attempt(const std::function<void()> &AOperation);
    void RowChanged(int ARow);
    // Asks the editors for their pending text (updateRecord); EAbort when setData refused it.
    void CollectPendingText();
    void CheckActive() const;
    [[noreturn]] void Fail(const QString &AMessage) const;

    QString FProviderName;
    QList<TField *> FFields;
    std::vector<TFieldType> FTypes;
    QList<QByteArray> FRows;
    std::vector<TFieldValue> FBuffer;
    QItemSelectionModel *FCursor;
    TDataSetState FState = dsInactive;
    // The row being edited or inserted, -1 in browse state. While a row is inserted the cursor
    // reaches it only after the model has announced it; this is the row from the start.
    int FEditRow = -1;
    bool FModified = false;
    QString FLastError;
    // How many setData calls have failed: a failure while pending text is collected keeps
    // the row's change pending.
    int FRefusals = 0;
};
