#pragma once

#include "styling/zuButtonPainter.h"

// The painter of the warning kind, registered as ZUFORMWARNINGBUTTONPAINTER.
class TZuFormWarningButtonPainter final : public TzuButtonPainter
{
public:
    // The painter name of the warning kind.
    QString LookAndFeelName() const override;
};
