/*
 * An integer field: reads the current row's number and converts between it and decimal text,
 * refusing any text that is not exactly one 32-bit number.
 */
#include "platform/dataset/IntegerField.h"

#include "platform/dataset/DatabaseError.h"

#include <algorithm>
#include <limits>

TIntegerField::TIntegerField(QObject *AParent)
    : TField(TFieldType::ftInteger, 0, AParent)
{
}

std::int32_t TIntegerField::AsInteger() const
{
    const TFieldValue value = Value();
    const auto *number = std::get_if<std::int32_t>(&value);
    // A null value reads as 0, the same as a stored 0.
    return number ? *number : 0;
}

QString TIntegerField::TextOf(const TFieldValue &AValue) const
{
    const auto *number = std::get_if<std::int32_t>(&AValue);
    return number ? QString::number(*number) : QString();
}

TFieldValue TIntegerField::ValueFromText(const QString &AText) const
{
    // An optional sign and decimal digits, within 32 bits; anything else is refused rather than
    // read in part or wrapped around.
    const qsizetype digitsFrom = AText.startsWith(u'+') || AText.startsWith(u'-') ? 1 : 0;
    // Empty text or a sign alone has no digits and is refused; "+12" passes.
    const bool wellFormed = AText.size() > digitsFrom
        && std::all_of(AText.begin() + digitsFrom, AText.end(),
                       [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
    bool ok = false;
    const qlonglong number = wellFormed ? AText.toLongLong(&ok) : 0;
    // toLongLong fails on more digits than 64 bits hold, and "-2147483649" parses but lies out of
    // range, so both throw.
    if (!ok || number < std::numeric_limits<std::int32_t>::min()
        || number > std::numeric_limits<std::int32_t>::max()) {
        throw EDatabaseError(QStringLiteral("'%1' is not a valid integer value for field '%2'")
                                 .arg(AText, DisplayName()));
    }
    return std::int32_t(number);
}
