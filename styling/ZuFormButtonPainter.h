#pragma once

#include "styling/zuButtonPainter.h"

// The painter of the plain form kind, registered as ZUFORMBUTTONPAINTER.
class TZuFormButtonPainter final : public TzuButtonPainter
{
public:
    // The painter name of the plain form kind.
    QString LookAndFeelName() const override;
};
