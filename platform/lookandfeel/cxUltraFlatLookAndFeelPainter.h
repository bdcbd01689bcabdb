#pragma once

#include "platform/lookandfeel/cxCustomLookAndFeelPainter.h"

// Name of the platform's ultra-flat painter.
inline constexpr char ULTRA_FLAT_PAINTER_NAME[] = "UltraFlat";

// The flat painter with one-pixel frames: highlight-coloured frame while pressed, light
// selection colours for hot and pressed bodies. It is the look of a button with no skin.
class TcxUltraFlatLookAndFeelPainter : public TcxCustomLookAndFeelPainter
{
public:
    QString LookAndFeelName() const override;
    TcxLookAndFeelStyle LookAndFeelStyle() const override;
    int ButtonBorderSize(TcxButtonState AState) const override;
    TColor ButtonColor(TcxButtonState AState) const override;
    TColor ButtonSymbolColor(TcxButtonState AState, TColor ADefault) const override;
    bool IsButtonHotTrack() const override;
    void DrawButtonBorder(TcxCanvas *ACanvas, const QRect &R,
                          TcxButtonState AState) const override;
};
