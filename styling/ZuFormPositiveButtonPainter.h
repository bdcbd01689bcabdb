#pragma once

#include "styling/zuButtonPainter.h"

// The painter of the positive kind, registered as ZUFORMPOSITIVEBUTTONPAINTER.
class TZuFormPositiveButtonPainter final : public TzuButtonPainter
{
public:
    // The painter name of the positive kind.
    QString LookAndFeelName() const override;
};
