#pragma once

#include "platform/dataset/Field.h"

#include <QByteArray>

// Narrow text: single bytes in the ANSI code page, at most Size bytes (20 unless set).
class TStringField final : public TField
{
    Q_OBJECT

public:
    // A narrow text field of size 20; a table as parent takes it as its next field.
    explicit TStringField(QObject *AParent = nullptr);

    // The current row's bytes.
    QByteArray AsAnsiString() const;
    // Stores narrow bytes as they are, cut at the first zero byte and at Size.
    void setAsAnsiString(const QByteArray &ABytes);

    QString TextOf(const TFieldValue &AValue) const override;
    TFieldValue ValueFromText(const QString &AText) const override;
    // The bytes that assigning them stores: cut at the first zero byte and at Size.
    QByteArray Fit(QByteArray ABytes) const;
};
