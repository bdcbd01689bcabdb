#pragma once

#include "platform/dataset/ClientDataSet.h"

#include <QObject>
#include <QPointer>

// The data link between a table and its data-aware controls. Controls reach the table through
// it and listen to the table's model signals and its cursor; the link itself only says whether
// it passes the table on (Enabled) and whether a control may put the table into edit state when
// the user starts a change (AutoEdit).
class TDataSource : public QObject
{
    Q_OBJECT

public:
    explicit TDataSource(QObject *AOwner = nullptr);

    // The linked table, or nullptr.
    TClientDataSet *DataSet() const { return FDataSet; }
    void setDataSet(TClientDataSet *ADataSet);

    bool Enabled() const { return FEnabled; }
    void setEnabled(bool AEnabled);
    bool AutoEdit() const { return FAutoEdit; }
    void setAutoEdit(bool AAutoEdit) { FAutoEdit = AAutoEdit; }

    // The table as the controls see it: nullptr without a table or while the link is disabled.
    TClientDataSet *ActiveDataSet() const { return FEnabled ? FDataSet.data() : nullptr; }
    // The linked table's state; dsInactive without a table or while disabled.
    TClientDataSet::TDataSetState State() const;
    // Puts the table into edit state if auto-edit allows it; true when the table is being edited.
    bool Edit();

signals:
    // The linked table was replaced, went away, or the link was enabled or disabled: whoever
    // listens to the table connects again.
    void linkChanged();

private:
    QPointer<TClientDataSet> FDataSet;
    bool FEnabled = true;
    bool FAutoEdit = true;
};
