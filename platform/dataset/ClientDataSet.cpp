#include "platform/dataset/ClientDataSet.h"

#include "platform/core/ItemRoles.h"
#include "platform/dataset/BooleanField.h"
#include "platform/dataset/DatabaseError.h"

#include <QPersistentModelIndex>

namespace {

// The table's cursor: a move asked of it from outside is the table's MoveTo, so that the row's
// pending change is finished and the values read are the row's. A move that fails leaves the
// cursor where it was, with the reason in the table's LastError().
class TDataCursor final : public QItemSelectionModel
{
public:
    TDataCursor(TClientDataSet *ATable, const std::function<void(int)> &AMove)
        : QItemSelectionModel(ATable, ATable)
        , FMove(AMove)
    {
    }

    void setCurrentIndex(const QModelIndex &AIndex, SelectionFlags) override
    {
        if (AIndex.isValid() && AIndex.model() == model())
            FMove(AIndex.row());
    }

private:
    std::function<void(int)> FMove;
};

// Whether assigning AValue over AHeld changes nothing: equal values, or an empty text over a
// null (a null text reads as empty text).
bool SameValue(const TFieldValue &AHeld, const TFieldValue &AValue)
{
    const auto emptyText = [](const TFieldValue &AOne) {
        if (const auto *bytes = std::get_if<QByteArray>(&AOne))
            return bytes->isEmpty();
        if (const auto *text = std::get_if<QString>(&AOne))
            return text->isEmpty();
        return std::holds_alternative<std::monostate>(AOne);
    };
    return AHeld == AValue || (emptyText(AHeld) && emptyText(AValue));
}

} // namespace

TClientDataSet::TClientDataSet(QObject *AParent)
    : QAbstractTableModel(AParent)
    , FCursor(new TDataCursor(this, [this](int ARow) { Attempt([&] { MoveTo(ARow); }); }))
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
    Settle(dsBrowse);
    FBuffer.assign(FTypes.size(), TFieldValue{});
    // The cursor, reset with the model, points at no row.
    endResetModel();
    emit stateChanged();
}

void TClientDataSet::Close()
{
    if (!Active())
        return;
    beginResetModel();
    Settle(dsInactive);
    FRows.clear();
    FBuffer.assign(FTypes.size(), TFieldValue{});
    endResetModel();
    emit stateChanged();
}

void TClientDataSet::SetCurrent(int ARow)
{
    // The values first: whoever hears of the move reads the row.
    if (ARow >= 0)
        FBuffer = RowCodec::Decode(FTypes, FRows.at(ARow));
    else
        FBuffer.assign(FTypes.size(), TFieldValue{});
    FCursor->QItemSelectionModel::setCurrentIndex(ARow >= 0 ? index(ARow, 0) : QModelIndex(),
                                                  QItemSelectionModel::NoUpdate);
}

bool TClientDataSet::Attempt(const std::function<void()> &AOperation)
{
    FLastError.clear();
    try {
        AOperation();
        return true;
    } catch (const Exception &error) {
        FLastError = error.Message();
    } catch (const std::exception &error) {
        FLastError = QString::fromLocal8Bit(error.what());
    }
    return false;
}

void TClientDataSet::Settle(TDataSetState AState)
{
    FState = AState;
    FModified = false;
    FEditRow = -1;
}

void TClientDataSet::RowChanged(int ARow)
{
    if (ARow >= 0 && !FFields.isEmpty())
        emit dataChanged(index(ARow, 0), index(ARow, int(FFields.size()) - 1));
}

void TClientDataSet::CheckBrowseMode()
{
    FinishChange({});
}

void TClientDataSet::FinishChange(const QModelIndex &ANext)
{
    CheckActive();
    if (!IsEditing())
        return;
    CollectPendingText();
    if (FModified)
        WriteRow();
    else
        DropChange(ANext);
}

void TClientDataSet::CollectPendingText()
{
    // A pending text the table refuses keeps the row as it is, neither written nor dropped,
    // and stops what asked for it: the editor that holds the text shows why.
    const int refusals = FRefusals;
    emit updateRecord();
    if (FRefusals != refusals)
        throw EAbort();
}

void TClientDataSet::Insert()
{
    CheckBrowseMode();
    const int at = qMax(CurrentRow(), 0);
    beginInsertRows({}, at, at);
    FRows.insert(at, RowCodec::Empty(int(FTypes.size())));
    FModified = false;
    // Those who place the new row learn from it that it is being inserted; the cursor comes to
    // it after.
    FState = dsInsert;
    FEditRow = at;
    endInsertRows();
    SetCurrent(at);
    emit stateChanged();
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
    FEditRow = CurrentRow();
    emit stateChanged();
}

void TClientDataSet::Post()
{
    CheckActive();
    if (!IsEditing())
        return;
    CollectPendingText();
    WriteRow();
}

void TClientDataSet::WriteRow()
{
    const int row = CurrentRow();
    FRows[row] = RowCodec::Encode(FTypes, FBuffer);
    Settle(dsBrowse);
    RowChanged(row);
    emit stateChanged();
}

void TClientDataSet::Cancel()
{
    CheckActive();
    if (IsEditing())
        DropChange({});
}

void TClientDataSet::DropChange(const QModelIndex &ANext)
{
    const int row = CurrentRow();
    if (FState == dsInsert) {
        RemoveCurrentRow(ANext);
    } else {
        Settle(dsBrowse);
        SetCurrent(row);
        RowChanged(row);
    }
    emit stateChanged();
}

void TClientDataSet::RemoveCurrentRow(const QModelIndex &ANext)
{
    // The next current row is chosen and the table is in browse state before the row goes, so
    // that those who hear of the cursor's move read that row; the cursor then follows it up.
    const int row = CurrentRow();
    const int last = RecordCount() - 1;
    Settle(dsBrowse);
    SetCurrent(ANext.isValid() ? ANext.row() : row < last ? row + 1 : row - 1);
    beginRemoveRows({}, row, row);
    FRows.removeAt(row);
    endRemoveRows();
}

void TClientDataSet::Delete(int ANextRow)
{
    CheckActive();
    const QModelIndex next = ANextRow >= 0 && ANextRow < RecordCount() && ANextRow != CurrentRow()
        ? index(ANextRow, 0)
        : QModelIndex();
    if (FState == dsInsert) {
        DropChange(next);
        return;
    }
    if (IsEmpty())
        Fail(QStringLiteral("Cannot perform this operation on an empty dataset"));
    const bool wasEditing = FState == dsEdit;
    RemoveCurrentRow(next);
    if (wasEditing)
        emit stateChanged();
}

void TClientDataSet::MoveTo(int ARow)
{
    CheckActive();
    // The row being edited is where the table is, also while a new row is announced and the
    // cursor is yet to come to it.
    if (IsEmpty() || ARow == CurrentRow() || (IsEditing() && ARow == FEditRow))
        return;
    // The row is followed by a persistent index: an unchanged insert dropped on the way moves
    // the rows after it. The cursor moves once, straight to it.
    const int row = qBound(0, ARow, RecordCount() - 1);
    const QPersistentModelIndex target(row != CurrentRow() ? index(row, 0) : QModelIndex());
    FinishChange(target);
    if (target.isValid() && target.row() != CurrentRow())
        SetCurrent(target.row());
}

TFieldValue TClientDataSet::RowValue(int ARow, int AField) const
{
    if (AField < 0 || size_t(AField) >= FBuffer.size())
        return {};
    if (ARow == CurrentRow())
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
    if (SameValue(FBuffer[size_t(column)], AValue))
        return;
    FBuffer[size_t(column)] = std::move(AValue);
    FModified = true;
    const int row = CurrentRow();
    emit dataChanged(index(row, column), index(row, column));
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
    if (ARole == HolvasterRole::RowStateRole) {
        if (!IsEditing() || AIndex.row() != FEditRow)
            return HolvasterRole::rsSettled;
        return FState == dsInsert ? HolvasterRole::rsInserted : HolvasterRole::rsEdited;
    }
    const TField *field = FFields.at(AIndex.column());
    const bool isBoolean = field->DataType() == TFieldType::ftBoolean;
    switch (ARole) {
    case Qt::DisplayRole:
        if (isBoolean)
            return {};
        [[fallthrough]];
    case HolvasterRole::TextRole:
        return field->TextOf(RowValue(AIndex.row(), AIndex.column()));
    case Qt::EditRole: {
        const TFieldValue value = RowValue(AIndex.row(), AIndex.column());
        if (const auto *number = std::get_if<std::int32_t>(&value))
            return *number;
        if (const auto *flag = std::get_if<bool>(&value))
            return *flag;
        return std::holds_alternative<std::monostate>(value) ? QVariant() : field->TextOf(value);
    }
    case Qt::CheckStateRole: {
        if (!isBoolean)
            return {};
        const TFieldValue value = RowValue(AIndex.row(), AIndex.column());
        const auto *flag = std::get_if<bool>(&value);
        return !flag ? Qt::PartiallyChecked : *flag ? Qt::Checked : Qt::Unchecked;
    }
    default:
        return {};
    }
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
    bool written = false;
    const bool ok = Attempt([&] {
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
        MoveTo(target.row());
        if (!target.isValid() || CurrentRow() != target.row())
            return;
        written = true;
        // The value held already: the row is not changed.
        if (SameValue(FBuffer[size_t(target.column())], value))
            return;
        Edit();
        SetCurrentValue(field, std::move(value));
    });
    if (!ok)
        ++FRefusals;
    return ok && written;
}

bool TClientDataSet::submit()
{
    return Attempt([this] { Post(); });
}

void TClientDataSet::revert()
{
    Attempt([this] { Cancel(); });
}
