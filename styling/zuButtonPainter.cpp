/*
 * Implements the shared painter's drawing; both methods take colours only from the painter's own
 * fields, chosen by button state and the border-visible flag.
 */
#include "styling/zuButtonPainter.h"

TcxLookAndFeelStyle TzuButtonPainter::LookAndFeelStyle() const
{
    return lfsSkin;
}

void TzuButtonPainter::DrawButtonBorder(TcxCanvas *ACanvas, const QRect &R,
                                        TcxButtonState AState) const
{
    // Example with the bottom-panel scheme and borders hidden: the normal state frames in
    // 0x00F3E2DC and the hot state in 0x009F7642.
    switch (AState) {
    case cxbsHot:
        FrameRect(ACanvas, R, FButtonBorderColourHot);
        break;
    case cxbsDefault:
    case cxbsNormal:
        FrameRect(ACanvas, R,
                  FButtonBorderVisible ? FButtonBorderColourDefault : FButtonColourDefault);
        break;
    case cxbsDisabled:
        FrameRect(ACanvas, R,
                  FButtonBorderVisible ? FButtonBorderColourDefault : FButtonColourDisabled);
        break;
    case cxbsPressed:
        TcxUltraFlatLookAndFeelPainter::DrawButtonBorder(ACanvas, R, AState);
        break;
    }
}

void TzuButtonPainter::DrawScaledButton(TcxCanvas *ACanvas, const QRect &R,
                                        TcxButtonState AState, bool AFocused,
                                        const TcxScaleFactor &AScaleFactor, bool ADrawBorder,
                                        bool AIsToolButton, TcxButtonPart APart, TColor) const
{
    // The proposed colour is unused, so only painter fields ever reach the body.
    const TColor body = AState == cxbsDisabled ? FButtonColourDisabled : FButtonColourDefault;
    TcxUltraFlatLookAndFeelPainter::DrawScaledButton(ACanvas, R, AState, AFocused, AScaleFactor,
                                                     ADrawBorder, AIsToolButton, APart, body);
}
