/*
 * Supplies the default answers for every painter: standard style, clBtnFace bodies, disabled
 * captions in clBtnShadow and no hot tracking. DrawScaledButton builds a button from the virtual
 * hooks ButtonBorderSize, ButtonColor and DrawButtonBorder, so a subclass changes the look by
 * overriding them. The frame is one pixel wide, but the body is inset by ButtonBorderSize, which
 * is 2 here.
 */
#include "platform/lookandfeel/cxCustomLookAndFeelPainter.h"

TcxLookAndFeelStyle TcxCustomLookAndFeelPainter::LookAndFeelStyle() const
{
    return lfsStandard;
}

int TcxCustomLookAndFeelPainter::ButtonBorderSize(TcxButtonState) const
{
    return 2;
}

TColor TcxCustomLookAndFeelPainter::ButtonColor(TcxButtonState) const
{
    return clBtnFace;
}

TColor TcxCustomLookAndFeelPainter::ButtonSymbolColor(TcxButtonState AState,
                                                      TColor ADefault) const
{
    return AState == cxbsDisabled ? clBtnShadow : ADefault;
}

bool TcxCustomLookAndFeelPainter::IsButtonHotTrack() const
{
    return false;
}

void TcxCustomLookAndFeelPainter::DrawButtonBorder(TcxCanvas *ACanvas, const QRect &R,
                                                   TcxButtonState) const
{
    FrameRect(ACanvas, R, clBtnShadow);
}

void TcxCustomLookAndFeelPainter::DrawScaledButton(TcxCanvas *ACanvas, const QRect &R,
                                                   TcxButtonState AState, bool,
                                                   const TcxScaleFactor &, bool ADrawBorder,
                                                   bool, TcxButtonPart, TColor AColor) const
{
    QRect body = R;
    if (ADrawBorder) {
        DrawButtonBorder(ACanvas, R, AState);
        const int border = ButtonBorderSize(AState);
        // For R of 75 by 25 at (0,0) and a border of 2, the body becomes 71 by 21 at (2,2); the
        // frame covers only the outer ring, so the ring just inside it stays undrawn here.
        body.adjust(border, border, -border, -border);
    }
    // clDefault must be resolved here, because FillRect draws nothing for clDefault and the body
    // would be left empty.
    if (AColor == clDefault)
        AColor = ButtonColor(AState);
    FillRect(ACanvas, body, AColor);
}

void TcxCustomLookAndFeelPainter::FrameRect(TcxCanvas *ACanvas, const QRect &R, TColor AColor)
{
    if (R.isEmpty())
        return;
    // QRect::bottom and right are the last pixels inside R, so the four strips lie on its outer
    // edge; the corners are filled twice with the same colour.
    FillRect(ACanvas, QRect(R.left(), R.top(), R.width(), 1), AColor);
    FillRect(ACanvas, QRect(R.left(), R.bottom(), R.width(), 1), AColor);
    FillRect(ACanvas, QRect(R.left(), R.top(), 1, R.height()), AColor);
    FillRect(ACanvas, QRect(R.right(), R.top(), 1, R.height()), AColor);
}

void TcxCustomLookAndFeelPainter::FillRect(TcxCanvas *ACanvas, const QRect &R, TColor AColor)
{
    if (R.isEmpty() || AColor == clNone || AColor == clDefault)
        return;
    ACanvas->fillRect(R, ColorToQColor(AColor));
}
