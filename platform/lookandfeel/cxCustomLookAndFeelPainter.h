#pragma once

#include "platform/graphics/Graphics.h"
#include "platform/lookandfeel/cxLookAndFeelTypes.h"
#include "platform/lookandfeel/cxScaleFactor.h"

#include <QRect>
#include <QString>

// Base of all look-and-feel painters: draws button frames and bodies and answers the questions
// the button control asks while it paints.
class TcxCustomLookAndFeelPainter
{
public:
    TcxCustomLookAndFeelPainter() = default;
    TcxCustomLookAndFeelPainter(const TcxCustomLookAndFeelPainter &) = delete;
    TcxCustomLookAndFeelPainter &operator=(const TcxCustomLookAndFeelPainter &) = delete;
    virtual ~TcxCustomLookAndFeelPainter() = default;

    // The name the painter is registered and looked up under.
    virtual QString LookAndFeelName() const = 0;
    // The drawing style; a skin (lfsSkin) gets the parent's background and the hot fade.
    virtual TcxLookAndFeelStyle LookAndFeelStyle() const;

    // Width of the frame that DrawScaledButton leaves around the body, in device pixels.
    virtual int ButtonBorderSize(TcxButtonState AState) const;
    // Body colour used when a button is drawn with the colour clDefault.
    virtual TColor ButtonColor(TcxButtonState AState) const;
    // Caption colour; ADefault is the caption font's colour (never clDefault).
    virtual TColor ButtonSymbolColor(TcxButtonState AState, TColor ADefault) const;
    // Whether buttons drawn by this painter show a hot state while the mouse is over them.
    virtual bool IsButtonHotTrack() const;

    // Draws a one-pixel frame on the edge of R.
    virtual void DrawButtonBorder(TcxCanvas *ACanvas, const QRect &R, TcxButtonState AState) const;
    // Draws frame (if ADrawBorder) and body. AFocused, AScaleFactor, AIsToolButton and APart
    // are there for painters that draw them differently; this one does not.
    virtual void DrawScaledButton(TcxCanvas *ACanvas, const QRect &R, TcxButtonState AState,
                                  bool AFocused, const TcxScaleFactor &AScaleFactor,
                                  bool ADrawBorder, bool AIsToolButton, TcxButtonPart APart,
                                  TColor AColor) const;

protected:
    // A one-pixel frame on the edge of R; nothing for clNone and clDefault.
    static void FrameRect(TcxCanvas *ACanvas, const QRect &R, TColor AColor);
    // A solid fill of R; nothing for clNone and clDefault.
    static void FillRect(TcxCanvas *ACanvas, const QRect &R, TColor AColor);
};
