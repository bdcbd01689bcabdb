/*
 * Overrides the base hooks to give a flat look. Frames are clHighlight in the hot, pressed and
 * default states and clBtnShadow otherwise. Hot and pressed bodies are clHighlight blended over
 * clWindow at 30 and 50 percent. Pressed captions are clHighlightText and disabled ones
 * clBtnShadow. The base DrawScaledButton puts these together.
 */
#include "platform/lookandfeel/cxUltraFlatLookAndFeelPainter.h"

namespace {

// Mixes APercent of AColor into ABackground, both resolved to RGB.
TColor Blend(TColor AColor, TColor ABackground, int APercent)
{
    const QColor color = ColorToQColor(AColor);
    const QColor background = ColorToQColor(ABackground);
    auto mix = [APercent](int AFront, int ABack) {
        // The integer division truncates: a channel of 0 over 255 at 30 percent gives (0*30 +
        // 255*70)/100 = 178.
        return (AFront * APercent + ABack * (100 - APercent)) / 100;
    };
    return QColorToColor(QColor(mix(color.red(), background.red()),
                                mix(color.green(), background.green()),
                                mix(color.blue(), background.blue())));
}

} // namespace

QString TcxUltraFlatLookAndFeelPainter::LookAndFeelName() const
{
    return QString::fromLatin1(ULTRA_FLAT_PAINTER_NAME);
}

TcxLookAndFeelStyle TcxUltraFlatLookAndFeelPainter::LookAndFeelStyle() const
{
    return lfsUltraFlat;
}

int TcxUltraFlatLookAndFeelPainter::ButtonBorderSize(TcxButtonState AState) const
{
    // This value only insets the body, since FrameRect always draws one pixel, so the default
    // state leaves a one-pixel gap undrawn inside its frame.
    return AState == cxbsDefault ? 2 : 1;
}

TColor TcxUltraFlatLookAndFeelPainter::ButtonColor(TcxButtonState AState) const
{
    switch (AState) {
    case cxbsHot: return Blend(clHighlight, clWindow, 30);
    case cxbsPressed: return Blend(clHighlight, clWindow, 50);
    default: return clBtnFace;
    }
}

TColor TcxUltraFlatLookAndFeelPainter::ButtonSymbolColor(TcxButtonState AState,
                                                         TColor ADefault) const
{
    switch (AState) {
    case cxbsPressed: return clHighlightText;
    case cxbsDisabled: return clBtnShadow;
    default: return ADefault;
    }
}

bool TcxUltraFlatLookAndFeelPainter::IsButtonHotTrack() const
{
    return true;
}

void TcxUltraFlatLookAndFeelPainter::DrawButtonBorder(TcxCanvas *ACanvas, const QRect &R,
                                                      TcxButtonState AState) const
{
    const bool highlighted = AState == cxbsPressed || AState == cxbsHot || AState == cxbsDefault;
    FrameRect(ACanvas, R, highlighted ? clHighlight : clBtnShadow);
}
