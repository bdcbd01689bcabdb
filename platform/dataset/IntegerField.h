#pragma once

#include "platform/dataset/Field.h"

#include <cstdint>

// A 32-bit signed whole number. Its text editors take digits and the plus and minus signs only
// (TEntryGate).
class TIntegerField final : public TField
{
    Q_OBJECT

public:
    // An integer field; a table as parent takes it as its next field.
    explicit TIntegerField(QObject *AParent = nullptr);

    int DisplayWidth() const override { return 10; }
    // The current row's number; 0 when null.
    std::int32_t AsInteger() const;
    // Assigns a number to the current row.
    void setAsInteger(std::int32_t AValue) { SetValue(AValue); }

    QString TextOf(const TFieldValue &AValue) const override;
    TFieldValue ValueFromText(const QString &AText) const override;
};
