/*
 * Keeps one link between controls and a table. Replacing the table, or the table being destroyed,
 * or toggling Enabled sends linkChanged so that listeners reconnect.
 */
#include "platform/dataset/DataSource.h"

TDataSource::TDataSource(QObject *AOwner)
    : QObject(AOwner)
{
}

void TDataSource::setDataSet(TClientDataSet *ADataSet)
{
    if (FDataSet == ADataSet)
        return;
    // The old table's destroyed connection is dropped first, so it cannot send linkChanged after
    // it has been replaced.
    if (FDataSet)
        disconnect(FDataSet, &QObject::destroyed, this, nullptr);
    FDataSet = ADataSet;
    if (ADataSet)
        connect(ADataSet, &QObject::destroyed, this, &TDataSource::linkChanged);
    emit linkChanged();
}

void TDataSource::setEnabled(bool AEnabled)
{
    if (FEnabled == AEnabled)
        return;
    FEnabled = AEnabled;
    emit linkChanged();
}

TClientDataSet::TDataSetState TDataSource::State() const
{
    const TClientDataSet *table = ActiveDataSet();
    return table ? table->State() : TClientDataSet::dsInactive;
}

bool TDataSource::Edit()
{
    TClientDataSet *table = ActiveDataSet();
    if (!table)
        return false;
    // Only browse state is changed. On an empty table Edit inserts instead, and IsEditing counts
    // insert as editing.
    if (table->State() == TClientDataSet::dsBrowse && FAutoEdit)
        table->Edit();
    return table->IsEditing();
}
