#pragma once

#include "platform/dataset/DataSource.h"

#include <QObject>
#include <QPointer>
#include <QString>

class TField;

// Ties a control to one field of the current row of a table, through a data link that the
// window's description names. The link is looked up by name once the whole window is built
// (Resolve), since the data links come last in a description.
//
// The binding works only when the link exists, its table is open and the table has a field of
// that name; otherwise the control shows empty text and accepts no change.
class TcxDataBinding final : public QObject
{
    Q_OBJECT

public:
    explicit TcxDataBinding(QObject *control);

    QString DataSourceName() const;
    void setDataSourceName(const QString &name);
    QString DataField() const { return m_dataField; }
    void setDataField(const QString &name);

    // Finds the named data link among the components of the control's window.
    void Resolve();
    TDataSource *DataSource() const { return m_dataSource; }
    void setDataSource(TDataSource *dataSource);

    // The bound field, or nullptr when the binding does not work at the moment.
    TField *Field() const;
    // The field's text in the current row; empty without a working binding.
    QString DisplayText() const;
    // The most characters a text field takes; 0 for no limit.
    int MaxLength() const;
    // Starts a change: puts the table into edit state through the link's auto-edit. False when
    // no change can be made.
    bool Edit();
    // Writes text into the field of the row being edited.
    void UpdateField(const QString &text);

signals:
    // The field's value may differ from what the control shows: show it again.
    void dataChanged();
    // The row is about to be written: a pending change goes into the field now.
    void updateRecord();

private:
    void Connect();

    QPointer<TDataSource> m_dataSource;
    QString m_dataSourceName;
    QString m_dataField;
};
