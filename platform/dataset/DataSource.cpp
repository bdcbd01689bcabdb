#include "platform/dataset/DataSource.h"

#include "platform/dataset/Field.h"

TDataSource::TDataSource(QObject *parent)
    : QObject(parent)
{
}

void TDataSource::setDataSet(TClientDataSet *dataSet)
{
    if (m_dataSet == dataSet)
        return;
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    m_pendingName.clear();
    if (dataSet) {
        // Each table event is passed on only while the link is enabled.
        auto relay = [this, dataSet](auto tableSignal, auto linkSignal) {
            connect(dataSet, tableSignal, this, [this, linkSignal](auto... args) {
                if (m_enabled)
                    emit(this->*linkSignal)(args...);
            });
        };
        relay(&TClientDataSet::activeChanged, &TDataSource::activeChanged);
        relay(&TClientDataSet::stateChanged, &TDataSource::stateChanged);
        relay(&TClientDataSet::dataSetChanged, &TDataSource::dataSetChanged);
        relay(&TClientDataSet::dataSetScrolled, &TDataSource::dataSetScrolled);
        relay(&TClientDataSet::recordChanged, &TDataSource::recordChanged);
        relay(&TClientDataSet::updateRecord, &TDataSource::updateRecord);
    }
    emit linkChanged();
    emit activeChanged();
}

QString TDataSource::DataSetName() const
{
    return m_dataSet ? m_dataSet->objectName() : m_pendingName;
}

void TDataSource::setDataSetName(const QString &name)
{
    m_pendingName = name;
    if (TClientDataSet *table = ResolveByName())
        setDataSet(table);
}

TClientDataSet *TDataSource::ResolveByName() const
{
    if (m_pendingName.isEmpty())
        return nullptr;
    // Look from the top of the object tree this link lives in: the window that owns both.
    QObject *root = parent();
    while (root && root->parent())
        root = root->parent();
    return root ? root->findChild<TClientDataSet *>(m_pendingName) : nullptr;
}

void TDataSource::Loaded()
{
    if (!m_dataSet)
        setDataSet(ResolveByName());
}

void TDataSource::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit linkChanged();
    emit activeChanged();
}

TClientDataSet::TDataSetState TDataSource::State() const
{
    return m_dataSet && m_enabled ? m_dataSet->State() : TClientDataSet::dsInactive;
}

TField *TDataSource::FindField(const QString &name) const
{
    return m_dataSet ? m_dataSet->FindField(name) : nullptr;
}

bool TDataSource::Edit()
{
    if (State() == TClientDataSet::dsBrowse && m_autoEdit)
        m_dataSet->Edit();
    return m_dataSet && m_dataSet->IsEditing() && m_enabled;
}
