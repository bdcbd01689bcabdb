/*
 * Defines the five kinds' colours as 0x00BBGGRR constants and groups each kind's six into a
 * TZuColourScheme in ZU_COLOUR_SCHEMES. It also declares the painter that holds one such set. A
 * button copies its kind's scheme into the painter whose LookAndFeelName is that kind's registry
 * name, and the painter's drawing then reads those fields. The scheme order, the painter fields
 * and the five subclass names therefore have to stay in step with TZuButtonType.
 */
#pragma once

#include "platform/graphics/Graphics.h"
#include "platform/lookandfeel/LookAndFeelPainters.h"
#include "styling/Enums.h"

#include <array>

// Bottom-panel body, disabled body and default frame are one value, so only the hot frame stands
// apart from the body.
inline constexpr TColor BOTTOM_PANEL_DEFAULT_COLOUR = 0x00F3E2DC;
inline constexpr TColor BOTTOM_PANEL_HOT_COLOUR = 0x00F3E2DC;
inline constexpr TColor BOTTOM_PANEL_DISABLED_COLOUR = 0x00F3E2DC;
inline constexpr TColor BOTTOM_PANEL_BORDER_COLOUR_DEFAULT = 0x00F3E2DC;
// All five kinds use this same hot frame colour.
inline constexpr TColor BOTTOM_PANEL_BORDER_COLOUR_HOT = 0x009F7642;
// The only kind whose caption is not 0x00FFFFFF.
inline constexpr TColor BOTTOM_PANEL_DEFAULT_TEXT_COLOUR = 0x00333333;

// Body and default frame share 0x00AAAAAA, so in normal and default states the frame matches the
// body whether borders are shown or hidden.
inline constexpr TColor FORM_BUTTON_DEFAULT_COLOUR = 0x00AAAAAA;
inline constexpr TColor FORM_BUTTON_HOT_COLOUR = 0x00AAAAAA;
// The only disabled colour that differs from its kind's default; every other kind keeps the same
// body when disabled.
inline constexpr TColor FORM_BUTTON_DISABLED_COLOUR = 0x00EEEEEE;
inline constexpr TColor FORM_BUTTON_BORDER_COLOUR_DEFAULT = 0x00AAAAAA;
inline constexpr TColor FORM_BUTTON_BORDER_COLOUR_HOT = 0x009F7642;
inline constexpr TColor FORM_BUTTON_DEFAULT_TEXT_COLOUR = 0x00FFFFFF;

// Positive, negative and warning kinds each use one value for body, disabled body and default
// frame.
inline constexpr TColor FORM_POSITIVE_BUTTON_DEFAULT_COLOUR = 0x0075B848;
inline constexpr TColor FORM_POSITIVE_BUTTON_HOT_COLOUR = 0x00568934;
inline constexpr TColor FORM_POSITIVE_BUTTON_DISABLED_COLOUR = 0x0075B848;
inline constexpr TColor FORM_POSITIVE_BUTTON_BORDER_COLOUR_DEFAULT = 0x0075B848;
inline constexpr TColor FORM_POSITIVE_BUTTON_BORDER_COLOUR_HOT = 0x009F7642;
inline constexpr TColor FORM_POSITIVE_BUTTON_DEFAULT_TEXT_COLOUR = 0x00FFFFFF;

inline constexpr TColor FORM_NEGATIVE_BUTTON_DEFAULT_COLOUR = 0x007171EB;
inline constexpr TColor FORM_NEGATIVE_BUTTON_HOT_COLOUR = 0x004D4DCD;
inline constexpr TColor FORM_NEGATIVE_BUTTON_DISABLED_COLOUR = 0x007171EB;
inline constexpr TColor FORM_NEGATIVE_BUTTON_BORDER_COLOUR_DEFAULT = 0x007171EB;
inline constexpr TColor FORM_NEGATIVE_BUTTON_BORDER_COLOUR_HOT = 0x009F7642;
inline constexpr TColor FORM_NEGATIVE_BUTTON_DEFAULT_TEXT_COLOUR = 0x00FFFFFF;

inline constexpr TColor FORM_WARNING_BUTTON_DEFAULT_COLOUR = 0x0051ACFF;
inline constexpr TColor FORM_WARNING_BUTTON_HOT_COLOUR = 0x001A92FF;
inline constexpr TColor FORM_WARNING_BUTTON_DISABLED_COLOUR = 0x0051ACFF;
inline constexpr TColor FORM_WARNING_BUTTON_BORDER_COLOUR_DEFAULT = 0x0051ACFF;
inline constexpr TColor FORM_WARNING_BUTTON_BORDER_COLOUR_HOT = 0x009F7642;
inline constexpr TColor FORM_WARNING_BUTTON_DEFAULT_TEXT_COLOUR = 0x00FFFFFF;

// The six colours a button writes into its kind's painter when its kind is set, in the
// order they are written.
struct TZuColourScheme {
    // Frame in default, normal and disabled states when borders are visible.
    TColor BorderColourDefault;
    // Frame in the hot state, whatever the border flag.
    TColor BorderColourHot;
    // Body in every state but disabled, and the frame in default and normal states when borders
    // are hidden.
    TColor ColourDefault;
    TColor ColourHot;
    // Body when disabled, and the disabled frame when borders are hidden.
    TColor ColourDisabled;
    // Also copied into the button's Colors DefaultText and HotText.
    TColor TextColourDefault;
};

// One scheme per button kind, indexed by TZuButtonType.
inline constexpr std::array<TZuColourScheme, 5> ZU_COLOUR_SCHEMES = {{
    {BOTTOM_PANEL_BORDER_COLOUR_DEFAULT, BOTTOM_PANEL_BORDER_COLOUR_HOT,
     BOTTOM_PANEL_DEFAULT_COLOUR, BOTTOM_PANEL_HOT_COLOUR, BOTTOM_PANEL_DISABLED_COLOUR,
     BOTTOM_PANEL_DEFAULT_TEXT_COLOUR},
    {FORM_BUTTON_BORDER_COLOUR_DEFAULT, FORM_BUTTON_BORDER_COLOUR_HOT,
     FORM_BUTTON_DEFAULT_COLOUR, FORM_BUTTON_HOT_COLOUR, FORM_BUTTON_DISABLED_COLOUR,
     FORM_BUTTON_DEFAULT_TEXT_COLOUR},
    {FORM_POSITIVE_BUTTON_BORDER_COLOUR_DEFAULT, FORM_POSITIVE_BUTTON_BORDER_COLOUR_HOT,
     FORM_POSITIVE_BUTTON_DEFAULT_COLOUR, FORM_POSITIVE_BUTTON_HOT_COLOUR,
     FORM_POSITIVE_BUTTON_DISABLED_COLOUR, FORM_POSITIVE_BUTTON_DEFAULT_TEXT_COLOUR},
    {FORM_NEGATIVE_BUTTON_BORDER_COLOUR_DEFAULT, FORM_NEGATIVE_BUTTON_BORDER_COLOUR_HOT,
     FORM_NEGATIVE_BUTTON_DEFAULT_COLOUR, FORM_NEGATIVE_BUTTON_HOT_COLOUR,
     FORM_NEGATIVE_BUTTON_DISABLED_COLOUR, FORM_NEGATIVE_BUTTON_DEFAULT_TEXT_COLOUR},
    {FORM_WARNING_BUTTON_BORDER_COLOUR_DEFAULT, FORM_WARNING_BUTTON_BORDER_COLOUR_HOT,
     FORM_WARNING_BUTTON_DEFAULT_COLOUR, FORM_WARNING_BUTTON_HOT_COLOUR,
     FORM_WARNING_BUTTON_DISABLED_COLOUR, FORM_WARNING_BUTTON_DEFAULT_TEXT_COLOUR},
}};

// A painter holding one kind's colours, shared by every button of that kind. It draws a
// one-pixel frame and a solid body; the body colour the button proposes is ignored.
class TzuButtonPainter : public TcxUltraFlatLookAndFeelPainter
{
public:
    TcxLookAndFeelStyle LookAndFeelStyle() const override;
    // Picks the frame colour from the state and FButtonBorderVisible; pressed falls back to the
    // ultra-flat frame.
    void DrawButtonBorder(TcxCanvas *ACanvas, const QRect &R,
                          TcxButtonState AState) const override;
    // Swaps AColor for the disabled or default body colour before handing on to the ultra-flat
    // painter.
    void DrawScaledButton(TcxCanvas *ACanvas, const QRect &R, TcxButtonState AState,
                          bool AFocused, const TcxScaleFactor &AScaleFactor, bool ADrawBorder,
                          bool AIsToolButton, TcxButtonPart APart,
                          TColor AColor) const override;

    // Plain field access. Because one painter serves a whole kind, a write changes every button of
    // that kind, and nothing is repainted.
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
    // Every colour is zero until a button writes its kind's scheme.
    TColor FButtonColourHot = 0;
    TColor FButtonColourDefault = 0;
    TColor FButtonColourDisabled = 0;
    TColor FButtonBorderColourHot = 0;
    TColor FButtonBorderColourDefault = 0;
    // Borders start hidden, so the frame takes the body colour until the flag is set.
    bool FButtonBorderVisible = false;
    // Starts as the bottom-panel kind in every subclass until TcxButtonZu::SetButtonType records
    // the real one.
    TZuButtonType FButtonType = buBottmPanelButton;
    TColor FButtonTextColourDefault = 0;
};

// Each subclass only supplies the name that the painters manager files it under and that
// ZuPainterName looks up.
class TZuBottmPanelButtonPainter final : public TzuButtonPainter
{
public:
    QString LookAndFeelName() const override;
};

class TZuFormButtonPainter final : public TzuButtonPainter
{
public:
    QString LookAndFeelName() const override;
};

class TZuFormPositiveButtonPainter final : public TzuButtonPainter
{
public:
    QString LookAndFeelName() const override;
};

class TZuFormNegativeButtonPainter final : public TzuButtonPainter
{
public:
    QString LookAndFeelName() const override;
};

class TZuFormWarningButtonPainter final : public TzuButtonPainter
{
public:
    QString LookAndFeelName() const override;
};
