#pragma once

#include "platform/graphics/Graphics.h"
#include "platform/lookandfeel/cxUltraFlatLookAndFeelPainter.h"
#include "styling/Enums.h"

// A painter holding one kind's colours, shared by every button of that kind. It draws a
// one-pixel frame and a solid body; the body colour the button proposes is ignored.
class TzuButtonPainter : public TcxUltraFlatLookAndFeelPainter
{
public:
    // Always lfsSkin: the button gets its parent's background and the hot fade.
    TcxLookAndFeelStyle LookAndFeelStyle() const override;
    // The frame in the colour of the state: hot border when hot; default border (borders
    // shown) or body colour (hidden) otherwise; the ultra-flat frame when pressed.
    void DrawButtonBorder(TcxCanvas *ACanvas, const QRect &R,
                          TcxButtonState AState) const override;
    // Frame and body, with the body in ButtonColourDefault (ButtonColourDisabled when
    // disabled) whatever AColor the button proposes.
    void DrawScaledButton(TcxCanvas *ACanvas, const QRect &R, TcxButtonState AState,
                          bool AFocused, const TcxScaleFactor &AScaleFactor, bool ADrawBorder,
                          bool AIsToolButton, TcxButtonPart APart,
                          TColor AColor) const override;

    // The colours of the kind, read and written directly: a write repaints nothing.
    TColor ButtonColourHot() const { return FButtonColourHot; }
    void SetButtonColourHot(TColor AValue) { FButtonColourHot = AValue; }
    TColor ButtonColourDefault() const { return FButtonColourDefault; }
    void SetButtonColourDefault(TColor AValue) { FButtonColourDefault = AValue; }
    TColor ButtonColourDisabled() const { return FButtonColourDisabled; }
    void SetButtonColourDisabled(TColor AValue) { FButtonColourDisabled = AValue; }
    TColor ButtonBorderColourHot() const { return FButtonBorderColourHot; }
    void SetButtonBorderColourHot(TColor AValue) { FButtonBorderColourHot = AValue; }
    TColor ButtonBorderColourDefault() const { return FButtonBorderColourDefault; }
    void SetButtonBorderColourDefault(TColor AValue) { FButtonBorderColourDefault = AValue; }
    bool ButtonBorderVisible() const { return FButtonBorderVisible; }
    void SetButtonBorderVisible(bool AValue) { FButtonBorderVisible = AValue; }
    TZuButtonType ButtonType() const { return FButtonType; }
    void SetButtonType(TZuButtonType AValue) { FButtonType = AValue; }
    TColor ButtonTextColourDefault() const { return FButtonTextColourDefault; }
    void SetButtonTextColourDefault(TColor AValue) { FButtonTextColourDefault = AValue; }

private:
    TColor FButtonColourHot = 0;
    TColor FButtonColourDefault = 0;
    TColor FButtonColourDisabled = 0;
    TColor FButtonBorderColourHot = 0;
    TColor FButtonBorderColourDefault = 0;
    bool FButtonBorderVisible = false;
    TZuButtonType FButtonType = buBottmPanelButton;
    TColor FButtonTextColourDefault = 0;
};
