#include "platform/controls/DataBinding.h"

#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"

TcxDataBinding::TcxDataBinding(QObject *control)
    : QObject(control)
{
}

QString TcxDataBinding::DataSourceName() const
{
    return m_dataSource ? m_dataSource->objectName() : m_dataSourceName;
}

void TcxDataBinding::setDataSourceName(const QString &name)
{
    m_dataSourceName = name;
    if (m_dataSource && m_dataSource->objectName() != name)
        setDataSource(nullptr);
}

void TcxDataBinding::setDataField(const QString &name)
{
    m_dataField = name;
    emit dataChanged();
}

void TcxDataBinding::Resolve()
{
    if (m_dataSource || m_dataSourceName.isEmpty())
        return;
    QObject *root = parent();
    while (root && root->parent())
        root = root->parent();
    if (root)
        setDataSource(root->findChild<TDataSource *>(m_dataSourceName));
}

void TcxDataBinding::setDataSource(TDataSource *dataSource)
{
    if (m_dataSource == dataSource)
        return;
    if (m_dataSource)
        disconnect(m_dataSource, nullptr, this, nullptr);
    m_dataSource = dataSource;
    if (dataSource) {
        m_dataSourceName = dataSource->objectName();
        Connect();
    }
    emit dataChanged();
}

void TcxDataBinding::Connect()
{
    auto changed = [this] { emit dataChanged(); };
    connect(m_dataSource, &TDataSource::activeChanged, this, changed);
    connect(m_dataSource, &TDataSource::dataSetChanged, this, changed);
    connect(m_dataSource, &TDataSource::dataSetScrolled, this, changed);
    connect(m_dataSource, &TDataSource::recordChanged, this, [this](TField *field) {
        if (!field || field == Field())
            emit dataChanged();
    });
    connect(m_dataSource, &TDataSource::updateRecord, this, &TcxDataBinding::updateRecord);
    connect(m_dataSource, &QObject::destroyed, this, changed);
}

TField *TcxDataBinding::Field() const
{
    if (!m_dataSource || m_dataField.isEmpty()
        || m_dataSource->State() == TClientDataSet::dsInactive)
        return nullptr;
    return m_dataSource->FindField(m_dataField);
}

QString TcxDataBinding::DisplayText() const
{
    const TField *field = Field();
    return field ? field->AsString() : QString();
}

int TcxDataBinding::MaxLength() const
{
    const TField *field = Field();
    if (!field)
        return 0;
    switch (field->DataType()) {
    case TFieldType::ftString:
    case TFieldType::ftWideString:
        return field->Size();
    default:
        return 0;
    }
}

bool TcxDataBinding::Edit()
{
    return Field() && m_dataSource->Edit();
}

void TcxDataBinding::UpdateField(const QString &text)
{
    if (TField *field = Field())
        field->setAsString(text);
}
