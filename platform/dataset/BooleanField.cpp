/*
 * A Boolean field whose value is a bool; a value with no bool reads as false through AsBoolean and
 * gives the empty text through TextOf. ValueFromText accepts "true" or "false" in any ASCII letter
 * case and raises EDatabaseError naming the field for anything else.
 */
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
    // Letter case is ignored in ASCII only: Unicode folding would also take "falſe".
    const auto is = [&AText](QLatin1StringView AWord) {
        // A length that differs fails before any character is compared, so the empty text matches
        // neither word.
        if (AText.size() != AWord.size())
            return false;
        for (qsizetype i = 0; i < AText.size(); ++i) {
            const char16_t ch = AText.at(i).unicode();
            // Only A to Z are lowered: "TRUE" matches "true", while any other character must equal
            // the word's as it is.
            const char16_t lower = ch >= u'A' && ch <= u'Z' ? char16_t(ch + 32) : ch;
            if (lower != char16_t(AWord.at(i).toLatin1()))
                return false;
        }
        return true;
    };
    if (is(QLatin1StringView("true")))
        return true;
    if (is(QLatin1StringView("false")))
        return false;
    // Text that is neither word, the empty text included, is refused.
    throw EDatabaseError(QStringLiteral("'%1' is not a valid boolean value for field '%2'")
                             .arg(AText, DisplayName()));
}
