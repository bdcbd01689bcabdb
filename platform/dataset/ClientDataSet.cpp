#include "platform/dataset/ClientDataSet.h"

#include "platform/dataset/DatabaseError.h"
#include "platform/dataset/Field.h"

TClientDataSet::TClientDataSet(QObject *parent)
    : QObject(parent)
{
}

TClientDataSet::~TClientDataSet()
{
    for (TField *field : std::as_const(m_fields))
        field->m_dataSet = nullptr;
}

void TClientDataSet::AddField(TField *field)
{
    if (Active())
        Fail(QStringLiteral("Cannot perform this operation on an open dataset"));
    field->m_dataSet = this;
    m_fields.append(field);
}

void TClientDataSet::RemoveField(TField *field)
{
    if (Active())
        Close();
    m_fields.removeOne(field);
}

TField *TClientDataSet::FindField(const QString &name) const
{
    for (TField *field : m_fields) {
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field;
    }
    return nullptr;
}

TField *TClientDataSet::FieldByName(const QString &name) const
{
    if (TField *field = FindField(name))
        return field;
    Fail(QStringLiteral("Field '%1' not found").arg(name));
}

void TClientDataSet::Fail(const QString &message) const
{
    throw EDatabaseError(objectName().isEmpty() ? message
                                                : objectName() + QStringLiteral(": ") + message);
}

void TClientDataSet::CheckActive() const
{
    if (!Active())
        Fail(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TClientDataSet::CreateDataSet()
{
    if (m_fields.isEmpty())
        throw EDatabaseError(QStringLiteral("No fields defined.  Cannot create dataset"));
    if (Active())
        Fail(QStringLiteral("Cannot perform this operation on an open dataset"));
    m_types.clear();
    for (const TField *field : std::as_const(m_fields))
        m_types.push_back(field->DataType());
    m_rows.clear();
    m_current = -1;
    m_modified = false;
    LoadCurrent();
    m_state = dsBrowse;
    emit stateChanged();
    emit activeChanged();
    emit dataSetChanged();
}

void TClientDataSet::Close()
{
    if (!Active())
        return;
    m_state = dsInactive;
    m_rows.clear();
    m_current = -1;
    m_modified = false;
    LoadCurrent();
    emit stateChanged();
    emit activeChanged();
}

void TClientDataSet::LoadCurrent()
{
    if (m_current >= 0)
        m_buffer = RowCodec::Decode(m_types, m_rows.at(m_current));
    else
        m_buffer.assign(m_types.size(), TFieldValue{});
}

void TClientDataSet::CheckBrowseMode()
{
    CheckActive();
    if (!IsEditing())
        return;
    if (m_modified)
        Post();
    else
        Cancel();
}

void TClientDataSet::Insert()
{
    CheckBrowseMode();
    const int at = qMax(m_current, 0);
    m_rows.insert(at, RowCodec::Empty(int(m_types.size())));
    m_current = at;
    m_buffer.assign(m_types.size(), TFieldValue{});
    m_modified = false;
    m_state = dsInsert;
    emit rowInserted(at);
    emit stateChanged();
    emit dataSetChanged();
}

void TClientDataSet::Edit()
{
    CheckActive();
    if (IsEditing())
        return;
    if (IsEmpty()) {
        Insert();
        return;
    }
    m_modified = false;
    m_state = dsEdit;
    emit stateChanged();
}

void TClientDataSet::Post()
{
    CheckActive();
    if (!IsEditing())
        return;
    emit updateRecord();
    m_rows[m_current] = RowCodec::Encode(m_types, m_buffer);
    m_state = dsBrowse;
    m_modified = false;
    emit rowUpdated(m_current);
    emit stateChanged();
    emit dataSetChanged();
}

void TClientDataSet::Cancel()
{
    CheckActive();
    if (!IsEditing())
        return;
    const bool inserting = m_state == dsInsert;
    const int row = m_current;
    if (inserting) {
        m_rows.removeAt(row);
        m_current = qMin(row, RecordCount() - 1);
    }
    LoadCurrent();
    m_state = dsBrowse;
    m_modified = false;
    if (inserting)
        emit rowRemoved(row);
    else
        emit rowUpdated(row);
    emit stateChanged();
    emit dataSetChanged();
}

void TClientDataSet::Delete()
{
    CheckActive();
    if (m_state == dsInsert) {
        Cancel();
        return;
    }
    if (IsEmpty())
        Fail(QStringLiteral("Cannot perform this operation on an empty dataset"));
    const bool wasEditing = m_state == dsEdit;
    const int row = m_current;
    m_rows.removeAt(row);
    m_current = qMin(row, RecordCount() - 1);
    LoadCurrent();
    m_state = dsBrowse;
    m_modified = false;
    emit rowRemoved(row);
    if (wasEditing)
        emit stateChanged();
    emit dataSetChanged();
}

void TClientDataSet::MoveTo(int row)
{
    CheckActive();
    if (IsEmpty() || row == m_current)
        return;
    const int before = RecordCount();
    const int from = m_current;
    CheckBrowseMode();
    // An unchanged insert that was just cancelled took its row with it.
    if (RecordCount() < before && row > from)
        --row;
    row = qBound(0, row, RecordCount() - 1);
    if (row == m_current)
        return;
    m_current = row;
    LoadCurrent();
    emit dataSetScrolled();
}

TFieldValue TClientDataSet::CurrentValue(int field) const
{
    if (field < 0 || size_t(field) >= m_buffer.size())
        return {};
    return m_buffer[size_t(field)];
}

TFieldValue TClientDataSet::RowValue(int row, int field) const
{
    if (row == m_current)
        return CurrentValue(field);
    if (row < 0 || row >= RecordCount() || field < 0 || size_t(field) >= m_types.size())
        return {};
    return RowCodec::DecodeField(m_types, m_rows.at(row), field);
}

void TClientDataSet::SetCurrentValue(TField *field, TFieldValue value)
{
    if (!IsEditing())
        Fail(QStringLiteral("Dataset not in edit or insert mode"));
    m_buffer[size_t(field->Index())] = std::move(value);
    m_modified = true;
    emit recordChanged(field);
}
