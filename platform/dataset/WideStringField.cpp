#include "platform/dataset/WideStringField.h"

#include "platform/dataset/EntryGate.h"

TWideStringField::TWideStringField(QObject *AParent)
    : TField(TFieldType::ftWideString, 20, AParent)
{
}

QString TWideStringField::TextOf(const TFieldValue &AValue) const
{
    const auto *text = std::get_if<QString>(&AValue);
    return text ? *text : QString();
}

QString TWideStringField::Fit(const QString &AText) const
{
    // A pair is kept whole or not at all; a lone half is dropped.
    return KeepWhole(AText, Size(), [](char32_t) { return true; });
}

TFieldValue TWideStringField::ValueFromText(const QString &AText) const
{
    QString text = Fit(AText);
    return text.isEmpty() ? TFieldValue{} : TFieldValue(std::move(text));
}
