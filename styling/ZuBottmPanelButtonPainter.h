#pragma once

#include "styling/zuButtonPainter.h"

// The painter of the bottom-panel kind, registered as ZUBOTTOMPANELBUTTONPAINTER.
class TZuBottmPanelButtonPainter final : public TzuButtonPainter
{
public:
    // The painter name of the bottom-panel kind.
    QString LookAndFeelName() const override;
};
