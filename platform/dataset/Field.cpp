/*
 * A field holds no value of its own: it reads and writes the current row of its table, found by
 * its index among the table's fields. It joins a table given as its parent and leaves it when
 * destroyed.
 */
#include "platform/dataset/Field.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DatabaseError.h"

TField::TField(TFieldType ADataType, int ADefaultSize, QObject *AParent)
    : QObject(AParent)
    , FDataType(ADataType)
    , FSize(ADefaultSize)
{
    if (auto *table = qobject_cast<TClientDataSet *>(AParent))
        table->AddField(this);
}

TField::~TField()
{
    if (FDataSet)
        FDataSet->RemoveField(this);
}

// Size counts only for narrow and wide text; for other kinds the call is ignored. A negative size
// becomes 0.
void TField::setSize(int ASize)
{
    if (FDataType == TFieldType::ftString || FDataType == TFieldType::ftWideString)
        FSize = qMax(0, ASize);
}

int TField::Index() const
{
    return FDataSet ? int(FDataSet->Fields().indexOf(const_cast<TField *>(this))) : -1;
}

int TField::DisplayWidth() const
{
    return FSize;
}

bool TField::IsNull() const
{
    return std::holds_alternative<std::monostate>(Value());
}

TFieldValue TField::Value() const
{
    return FDataSet ? FDataSet->RowValue(FDataSet->CurrentRow(), Index()) : TFieldValue{};
}

void TField::setAsString(const QString &AText)
{
    // Empty text is stored as null and is never converted.
    SetValue(AText.isEmpty() ? TFieldValue{} : ValueFromText(AText));
}

void TField::Clear()
{
    SetValue({});
}

void TField::SetValue(TFieldValue AValue)
{
    if (!FDataSet)
        throw EDatabaseError(QStringLiteral("Field '%1' has no dataset").arg(FFieldName));
    FDataSet->SetCurrentValue(this, std::move(AValue));
}
