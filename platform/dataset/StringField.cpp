/*
 * A narrow text field: its values are ANSI code page bytes cut to fit, and text converts through
 * that code page.
 */
#include "platform/dataset/StringField.h"

#include "platform/core/AnsiCodePage.h"

TStringField::TStringField(QObject *AParent)
    : TField(TFieldType::ftString, 20, AParent)
{
}

QByteArray TStringField::AsAnsiString() const
{
    const TFieldValue value = Value();
    const auto *bytes = std::get_if<QByteArray>(&value);
    return bytes ? *bytes : QByteArray();
}

void TStringField::setAsAnsiString(const QByteArray &ABytes)
{
    const QByteArray fitted = Fit(ABytes);
    // Bytes cut to nothing are stored as null, not as empty bytes.
    SetValue(fitted.isEmpty() ? TFieldValue{} : TFieldValue(fitted));
}

QByteArray TStringField::Fit(QByteArray ABytes) const
{
    const qsizetype zero = ABytes.indexOf('\0');
    // The zero-byte cut comes first: "ab\0cd" keeps "ab" whatever Size is.
    if (zero >= 0)
        ABytes.truncate(zero);
    if (ABytes.size() > Size())
        ABytes.truncate(Size());
    return ABytes;
}

QString TStringField::TextOf(const TFieldValue &AValue) const
{
    const auto *bytes = std::get_if<QByteArray>(&AValue);
    return bytes ? AnsiCodePage::ToUnicode(*bytes) : QString();
}

TFieldValue TStringField::ValueFromText(const QString &AText) const
{
    // Cut after conversion, so Size limits the converted bytes.
    const QByteArray bytes = Fit(AnsiCodePage::FromUnicode(AText));
    return bytes.isEmpty() ? TFieldValue{} : TFieldValue(bytes);
}
