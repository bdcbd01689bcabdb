#pragma once

#include "platform/dataset/FieldValue.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <vector>

class TField;

// An in-memory table: rows in the order they were placed, no key, duplicates allowed. Its fields
// are its child TField objects. One row is current; fields read and write it. A change is made in
// edit or insert state and written into the row by Post.
class TClientDataSet : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString ProviderName READ ProviderName WRITE setProviderName)

public:
    enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };
    Q_ENUM(TDataSetState)

    explicit TClientDataSet(QObject *parent = nullptr);
    ~TClientDataSet() override;

    // The name of a data provider; kept for the description's sake, never looked up.
    QString ProviderName() const { return m_providerName; }
    void setProviderName(const QString &name) { m_providerName = name; }

    const QList<TField *> &Fields() const { return m_fields; }
    // The field of that name, compared without regard to case, or nullptr.
    TField *FindField(const QString &name) const;
    // As FindField, but raises EDatabaseError when there is no such field.
    TField *FieldByName(const QString &name) const;

    bool Active() const { return m_state != dsInactive; }
    TDataSetState State() const { return m_state; }
    bool IsEditing() const { return m_state == dsEdit || m_state == dsInsert; }
    // Whether a field of the row being edited or inserted has been assigned.
    bool Modified() const { return m_modified; }

    // Creates the table empty from its fields and opens it in browse state.
    void CreateDataSet();
    // Closes the table; its rows are discarded.
    void Close();
    // Finishes a pending change (Post when modified, else Cancel), then places a new row with
    // every field null before the current row and makes it current; state insert.
    void Insert();
    // Edit state for the current row; on an empty table this inserts a row instead.
    void Edit();
    // Writes the current row's change into the table; state browse. In browse state it does
    // nothing.
    void Post();
    // Drops the current row's change (an inserted row is removed); state browse.
    void Cancel();
    // Deletes the current row (an inserted row is simply cancelled).
    void Delete();
    // Post when the current row has a change, Cancel when it has an unchanged insert or edit.
    void CheckBrowseMode();

    int RecordCount() const { return int(m_rows.size()); }
    bool IsEmpty() const { return m_rows.isEmpty(); }
    // Index of the current row, -1 when the table is empty or closed.
    int CurrentRow() const { return m_current; }
    // Makes another row current (finishing a pending change first, as CheckBrowseMode does).
    void MoveTo(int row);
    void First() { MoveTo(0); }
    void Last() { MoveTo(RecordCount() - 1); }
    void Next() { MoveTo(m_current + 1); }
    void Prior() { MoveTo(m_current - 1); }

    // A value of any row without moving to it; the current row shows its pending change.
    TFieldValue RowValue(int row, int field) const;

signals:
    void activeChanged();
    void stateChanged();
    // The rows or the current row's values changed as a whole: open, insert, post, cancel, delete.
    void dataSetChanged();
    // Another row became current.
    void dataSetScrolled();
    // A field of the current row was assigned.
    void recordChanged(TField *field);
    // Sent before Post writes the row: editors write their pending text into the fields now.
    void updateRecord();
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowUpdated(int row);

private:
    friend class TField;

    void AddField(TField *field);
    void RemoveField(TField *field);
    TFieldValue CurrentValue(int field) const;
    void SetCurrentValue(TField *field, TFieldValue value);
    void LoadCurrent();
    void CheckActive() const;
    [[noreturn]] void Fail(const QString &message) const;

    QString m_providerName;
    QList<TField *> m_fields;
    std::vector<TFieldType> m_types;
    QList<QByteArray> m_rows;
    std::vector<TFieldValue> m_buffer;
    int m_current = -1;
    TDataSetState m_state = dsInactive;
    bool m_modified = false;
};
