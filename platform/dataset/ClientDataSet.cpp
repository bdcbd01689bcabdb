#include "platform/dataset/ClientDataSet.h"

#include "platform/dataset/BooleanField.h"
#include "platform/dataset/DatabaseError.h"

#include <QPersistentModelIndex>

TClientDataSet::TClientDataSet(QObject *AParent)
    : QAbstractTableModel(AParent)
{
}

TClientDataSet::~TClientDataSet()
{
    for (TField *field : std::as_const(FFields))
        field->FDataSet = nullptr;
}

void TClientDataSet::AddField(TField *AField)
{
    if (Active())
        Fail(QStringLiteral("Cannot perform this operation on an open dataset"));
    beginInsertColumns({}, int(FFields.size()), int(FFields.size()));
    AField->FDataSet = this;
    FFields.append(AField);
    endInsertColumns();
}

void TClientDataSet::RemoveField(TField *AField)
{
    Close();
    const int column = int(FFields.indexOf(AField));
    beginRemoveColumns({}, column, column);
    FFields.removeAt(column);
    endRemoveColumns();
}

TField *TClientDataSet::FindField(const QString &AName) const
{
    for (TField *field : FFields) {
        if (field->FieldName().compare(AName, Qt::CaseInsensitive) == 0)
            return field;
    }
    return nullptr;
}

TField *TClientDataSet::FieldByName(const QString &AName) const
{
    if (TField *field = FindField(AName))
        return field;
    Fail(QStringLiteral("Field '%1' not found").arg(AName));
}

void TClientDataSet::Fail(const QString &AMessage) const
{
    throw EDatabaseError(objectName().isEmpty() ? AMessage
                                                : objectName() + QStringLiteral(": ") + AMessage);
}

void TClientDataSet::CheckActive() const
{
    if (!Active())
        Fail(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TClientDataSet::CreateDataSet()
{
    if (FFields.isEmpty())
        throw EDatabaseError(QStringLiteral("No fields defined.  Cannot create dataset"));
    if (Active())
        Fail(QStringLiteral("Cannot perform this operation on an open dataset"));
    beginResetModel();
    FTypes.clear();
    for (const TField *field : std::as_const(FFields))
        FTypes.push_back(field->DataType());
    FRows.clear();
    FCurrent = -1;
    FModified = false;
    LoadCurrent();
    FState = dsBrowse;
    endResetModel();
    emit stateChanged();
    emit activeChanged();
    emit dataSetChanged();
}

void TClientDataSet::Close()
{
    if (!Active())
        return;
    beginResetModel();
    FState = dsInactive;
    FRows.clear();
    FCurrent = -1;
    FModified = false;
    LoadCurrent();
    endResetModel();
    emit stateChanged();
    emit activeChanged();
}

void TClientDataSet::LoadCurrent()
{
    if (FCurrent >= 0)
        FBuffer = RowCodec::Decode(FTypes, FRows.at(FCurrent));
    else
        FBuffer.assign(FTypes.size(), TFieldValue{});
}

void TClientDataSet::RowChanged(int ARow)
{
    if (ARow >= 0 && !FFields.isEmpty())
        emit dataChanged(index(ARow, 0), index(ARow, int(FFields.size()) - 1));
}

void TClientDataSet::CheckBrowseMode()
{
    CheckActive();
    if (!IsEditing())
        return;
    emit updateRecord();
    if (FModified)
        WriteRow();
    else
        Cancel();
}

void TClientDataSet::Insert()
{
    CheckBrowseMode();
    const int at = qMax(FCurrent, 0);
    beginInsertRows({}, at, at);
    FRows.insert(at, RowCodec::Empty(int(FTypes.size())));
    FCurrent = at;
    FBuffer.assign(FTypes.size(), TFieldValue{});
    FModified = false;
    FState = dsInsert;
    endInsertRows();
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
    FModified = false;
    FState = dsEdit;
    emit stateChanged();
}

void TClientDataSet::Post()
{
    CheckActive();
    if (!IsEditing())
        return;
    emit updateRecord();
    WriteRow();
}

void TClientDataSet::WriteRow()
{
    FRows[FCurrent] = RowCodec::Encode(FTypes, FBuffer);
    FState = dsBrowse;
    FModified = false;
    RowChanged(FCurrent);
    emit stateChanged();
    emit dataSetChanged();
}

void TClientDataSet::Cancel()
{
    CheckActive();
    if (!IsEditing())
        return;
    const int row = FCurrent;
    if (FState == dsInsert) {
        RemoveCurrentRow();
    } else {
        LoadCurrent();
        FState = dsBrowse;
        FModified = false;
        RowChanged(row);
    }
    emit stateChanged();
    emit dataSetChanged();
}

void TClientDataSet::RemoveCurrentRow()
{
    // The row after it becomes current, or the new last row; the table is in browse state.
    const int row = FCurrent;
    beginRemoveRows({}, row, row);
    FRows.removeAt(row);
    FCurrent = qMin(row, RecordCount() - 1);
    LoadCurrent();
    FState = dsBrowse;
    FModified = false;
    endRemoveRows();
}

void TClientDataSet::Delete()
{
    CheckActive();
    if (FState == dsInsert) {
        Cancel();
        return;
    }
    if (IsEmpty())
        Fail(QStringLiteral("Cannot perform this operation on an empty dataset"));
    const bool wasEditing = FState == dsEdit;
    RemoveCurrentRow();
    if (wasEditing)
        emit stateChanged();
    emit dataSetChanged();
}

void TClientDataSet::MoveTo(int ARow)
{
    CheckActive();
    if (IsEmpty() || ARow == FCurrent)
        return;
    const int before = RecordCount();
    const int from = FCurrent;
    CheckBrowseMode();
    // An unchanged insert that was just cancelled took its row with it, and may have been the
    // only one.
    if (IsEmpty())
        return;
    if (RecordCount() < before && ARow > from)
        --ARow;
    ARow = qBound(0, ARow, RecordCount() - 1);
    if (ARow == FCurrent)
        return;
    FCurrent = ARow;
    LoadCurrent();
    emit dataSetScrolled();
}

TFieldValue TClientDataSet::RowValue(int ARow, int AField) const
{
    if (AField < 0 || size_t(AField) >= FBuffer.size())
        return {};
    if (ARow == FCurrent)
        return FBuffer[size_t(AField)];
    if (ARow < 0 || ARow >= RecordCount())
        return {};
    return RowCodec::DecodeField(FTypes, FRows.at(ARow), AField);
}

void TClientDataSet::SetCurrentValue(TField *AField, TFieldValue AValue)
{
    if (!IsEditing())
        Fail(QStringLiteral("Dataset not in edit or insert mode"));
    const int column = AField->Index();
    FBuffer[size_t(column)] = std::move(AValue);
    FModified = true;
    emit dataChanged(index(FCurrent, column), index(FCurrent, column));
    emit recordChanged(AField);
}

int TClientDataSet::rowCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : RecordCount();
}

int TClientDataSet::columnCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : int(FFields.size());
}

QVariant TClientDataSet::data(const QModelIndex &AIndex, int ARole) const
{
    if (!AIndex.isValid() || AIndex.column() >= FFields.size())
        return {};
    const TField *field = FFields.at(AIndex.column());
    const bool isBoolean = field->DataType() == TFieldType::ftBoolean;
    if (ARole == Qt::DisplayRole && !isBoolean)
        return field->TextOf(RowValue(AIndex.row(), AIndex.column()));
    if (ARole == Qt::EditRole || (ARole == Qt::CheckStateRole && isBoolean)) {
        const TFieldValue value = RowValue(AIndex.row(), AIndex.column());
        if (!isBoolean)
            return field->TextOf(value);
        const auto *flag = std::get_if<bool>(&value);
        if (ARole == Qt::EditRole)
            return flag ? QVariant(*flag) : QVariant();
        return !flag ? Qt::PartiallyChecked : *flag ? Qt::Checked : Qt::Unchecked;
    }
    return {};
}

QVariant TClientDataSet::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    if (AOrientation == Qt::Horizontal && ARole == Qt::DisplayRole && ASection >= 0
        && ASection < FFields.size()) {
        return FFields.at(ASection)->DisplayName();
    }
    return {};
}

Qt::ItemFlags TClientDataSet::flags(const QModelIndex &AIndex) const
{
    if (!AIndex.isValid() || AIndex.column() >= FFields.size())
        return Qt::NoItemFlags;
    const bool isBoolean = FFields.at(AIndex.column())->DataType() == TFieldType::ftBoolean;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable
        | (isBoolean ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

bool TClientDataSet::setData(const QModelIndex &AIndex, const QVariant &AValue, int ARole)
{
    if (!AIndex.isValid() || !Active() || AIndex.row() >= RecordCount()
        || AIndex.column() >= FFields.size()) {
        return false;
    }
    TField *field = FFields.at(AIndex.column());
    const bool isBoolean = field->DataType() == TFieldType::ftBoolean;
    if (ARole != Qt::EditRole && !(isBoolean && ARole == Qt::CheckStateRole))
        return false;
    FLastError.clear();
    try {
        // A text that is no value is refused before the table is touched.
        TFieldValue value;
        if (isBoolean && ARole == Qt::CheckStateRole)
            value = AValue.toInt() == Qt::Checked;
        else if (isBoolean)
            value = AValue.isNull() ? TFieldValue{} : TFieldValue(AValue.toBool());
        else if (const QString text = AValue.toString(); !text.isEmpty())
            value = field->ValueFromText(text);
        // Leaving the current row may drop an untouched insert above the one named, which then
        // moves up: it is followed by a persistent index.
        const QPersistentModelIndex target(AIndex);
        if (FCurrent != target.row())
            MoveTo(target.row());
        if (!target.isValid() || FCurrent != target.row())
            return false;
        Edit();
        SetCurrentValue(field, std::move(value));
    } catch (const Exception &error) {
        FLastError = error.Message();
        return false;
    } catch (const std::exception &error) {
        FLastError = QString::fromLocal8Bit(error.what());
        return false;
    }
    return true;
}
