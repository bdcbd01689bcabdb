#include "platform/dataset/WideStringField.h"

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
    QString kept;
    kept.reserve(qMin(AText.size(), qsizetype(Size())));
    for (qsizetype i = 0; i < AText.size() && kept.size() < Size(); ++i) {
        const QChar unit = AText.at(i);
        if (!unit.isSurrogate()) {
            kept.append(unit);
        } else if (unit.isHighSurrogate() && i + 1 < AText.size()
                   && AText.at(i + 1).isLowSurrogate()) {
            // A pair is kept whole or not at all.
            if (kept.size() + 2 > Size())
                break;
            kept.append(unit);
            kept.append(AText.at(++i));
        }
    }
    return kept;
}

TFieldValue TWideStringField::ValueFromText(const QString &AText) const
{
    QString text = Fit(AText);
    return text.isEmpty() ? TFieldValue{} : TFieldValue(std::move(text));
}
