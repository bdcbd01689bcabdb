#include "platform/dataset/BooleanField.h"

#include "platform/dataset/DatabaseError.h"

TBooleanField::TBooleanField(QObject *AParent)
    : TField(TFieldType::ftBoolean, 0, AParent)
{
}

bool TBooleanField::AsBoolean() const
{
    const TFieldValue value = Value();
    const auto *flag = std::get_if<bool>(&value);
    return flag && *flag;
}

QString TBooleanField::TextOf(const TFieldValue &AValue) const
{
    const auto *flag = std::get_if<bool>(&AValue);
    if (!flag)
        return {};
    return *flag ? QStringLiteral("True") : QStringLiteral("False");
}

TFieldValue TBooleanField::ValueFromText(const QString &AText) const
{
    if (AText.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (AText.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    throw EDatabaseError(QStringLiteral("'%1' is not a valid boolean value for field '%2'")
                             .arg(AText, DisplayName()));
}
