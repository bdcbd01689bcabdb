#pragma once

#include "platform/dataset/Field.h"

// True or false; its text forms are "True" and "False".
class TBooleanField final : public TField
{
    Q_OBJECT

public:
    // A Boolean field; a table as parent takes it as its next field.
    explicit TBooleanField(QObject *AParent = nullptr);

    int DisplayWidth() const override { return 5; }
    // The current row's value; false when null.
    bool AsBoolean() const;
    // Assigns a value to the current row.
    void setAsBoolean(bool AValue) { SetValue(AValue); }

    QString TextOf(const TFieldValue &AValue) const override;
    TFieldValue ValueFromText(const QString &AText) const override;
};
