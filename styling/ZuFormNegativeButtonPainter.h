#pragma once

#include "styling/zuButtonPainter.h"

// The painter of the negative kind, registered as ZUFORMNEGATIVEBUTTONPAINTER.
class TZuFormNegativeButtonPainter final : public TzuButtonPainter
{
public:
    // The painter name of the negative kind.
    QString LookAndFeelName() const override;
};
