#pragma once

#include "platform/core/Component.h"
#include "platform/dataset/ClientDataSet.h"

#include <QObject>
#include <QPointer>
#include <QString>

class TField;

// The data link between a table and its data-aware controls. It passes on what happens to the
// table while it is enabled, and with auto-edit lets a control put the table into edit state
// when the user starts a change.
class TDataSource : public QObject, public TLoadedComponent
{
    Q_OBJECT
    Q_PROPERTY(QString DataSet READ DataSetName WRITE setDataSetName)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(bool AutoEdit READ AutoEdit WRITE setAutoEdit)

public:
    explicit TDataSource(QObject *parent = nullptr);

    TClientDataSet *DataSet() const { return m_dataSet; }
    void setDataSet(TClientDataSet *dataSet);
    // The table by its object name, as a window description names it; resolved among the
    // components of the same window, now or once the window is built.
    void setDataSet(const QString &name) { setDataSetName(name); }
    QString DataSetName() const;
    void setDataSetName(const QString &name);

    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool AutoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool autoEdit) { m_autoEdit = autoEdit; }

    // The linked table's state; dsInactive without a table or while disabled.
    TClientDataSet::TDataSetState State() const;
    // The linked table's field of that name, or nullptr.
    TField *FindField(const QString &name) const;
    // Puts the table into edit state if auto-edit allows it; true when the table is being edited.
    bool Edit();

    void Loaded() override;

signals:
    void activeChanged();
    void stateChanged();
    void dataSetChanged();
    void dataSetScrolled();
    void recordChanged(TField *field);
    void updateRecord();
    // The linked table was set or the link enabled or disabled.
    void linkChanged();

private:
    TClientDataSet *ResolveByName() const;

    QPointer<TClientDataSet> m_dataSet;
    QString m_pendingName;
    bool m_enabled = true;
    bool m_autoEdit = true;
};
