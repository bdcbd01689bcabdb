/*
 * Implements the shared painter's drawing, which takes colours only from the painter's own fields,
 * chosen by button state and the border-visible flag. It also gives each of the five subclasses
 * its registry name.
 */
#include "styling/ZuLookAndFeelPainters.h"

#include "styling/cxButtonZu.h"

TcxLookAndFeelStyle TzuButtonPainter::LookAndFeelStyle() const
{
    return lfsSkin;
}

void TzuButtonPainter::DrawButtonBorder(TcxCanvas *ACanvas, const QRect &R,
                                        TcxButtonState AState) const
{
    // Example: a positive-kind button with borders hidden gets its disabled frame in
    // ButtonColourDisabled, 0x0075B848; a hot button of any kind gets 0x009F7642.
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
    // Pressed is the only state framed by the ultra-flat painter rather than in a kind colour.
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
    // The proposed colour, the last argument, is dropped. With the form scheme a disabled body is
    // 0x00EEEEEE and any other state's body is 0x00AAAAAA.
    const TColor body = AState == cxbsDisabled ? FButtonColourDisabled : FButtonColourDefault;
    TcxUltraFlatLookAndFeelPainter::DrawScaledButton(ACanvas, R, AState, AFocused, AScaleFactor,
                                                     ADrawBorder, AIsToolButton, APart, body);
}

// Uses the same constants as ZuPainterName, so a look-up by kind finds the painter that returns
// this name.
QString TZuBottmPanelButtonPainter::LookAndFeelName() const
{
    return QString::fromLatin1(ZUBOTTOMPANELBUTTONPAINTER);
}

QString TZuFormButtonPainter::LookAndFeelName() const
{
    return QString::fromLatin1(ZUFORMBUTTONPAINTER);
}

QString TZuFormPositiveButtonPainter::LookAndFeelName() const
{
    return QString::fromLatin1(ZUFORMPOSITIVEBUTTONPAINTER);
}

QString TZuFormNegativeButtonPainter::LookAndFeelName() const
{
    return QString::fromLatin1(ZUFORMNEGATIVEBUTTONPAINTER);
}

QString TZuFormWarningButtonPainter::LookAndFeelName() const
{
    return QString::fromLatin1(ZUFORMWARNINGBUTTONPAINTER);
}
