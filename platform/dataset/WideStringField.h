#pragma once

#include "platform/dataset/Field.h"

// Wide text: UTF-16, at most Size code units (20 unless set). A stored value never holds half
// of a surrogate pair: a lone half in the text is dropped, and a cut at Size never splits a pair.
class TWideStringField final : public TField
{
    Q_OBJECT

public:
    // A wide text field of size 20; a table as parent takes it as its next field.
    explicit TWideStringField(QObject *AParent = nullptr);

    QString TextOf(const TFieldValue &AValue) const override;
    TFieldValue ValueFromText(const QString &AText) const override;
    // The text that assigning it stores: lone surrogate halves dropped, cut at Size.
    QString Fit(const QString &AText) const;
};
