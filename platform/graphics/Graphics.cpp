/*
 * Converts between the stored colour encoding, QColor and the text a description writes. System
 * colours are resolved through the application's current palette each time they are converted, so
 * one stored value can give different RGB values as the palette changes. Names are matched through
 * one table that serves both directions.
 */
#include "platform/graphics/Graphics.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <utility>

namespace {

// The top byte of every system colour; the index sits in the low byte.
constexpr std::uint32_t SYSTEM_COLOR_MASK = 0xFF000000u;

struct TColorEntry {
    TColor Value;
    const char *Name;
};

// Used for lookups in both directions; each value appears once, so ColorToString finds one name
// per value.
constexpr std::array<TColorEntry, 35> COLOR_NAMES = {{
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clBtnHighlight, "clBtnHighlight"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
}};

// The palette colour that stands for a system colour index.
QColor SystemColor(int AIndex)
{
    const QPalette palette = QGuiApplication::palette();
    // Indexes without a case fall back to the window colour.
    switch (AIndex) {
    case 0: return palette.color(QPalette::Button);                       // scroll bar
    case 1: return palette.color(QPalette::Window);                       // desktop
    // Qt has no caption role. Captions take the link colour, the palette's other accent, so
    // that an active caption is never mistaken for the highlight (a pressed button's frame).
    case 2: return palette.color(QPalette::Active, QPalette::Link);       // active caption
    case 3: return palette.color(QPalette::Inactive, QPalette::Link);     // inactive caption
    case 4: return palette.color(QPalette::Window);                       // menu
    case 5: return palette.color(QPalette::Base);                         // window
    case 6: return palette.color(QPalette::Shadow);                       // window frame
    case 7: return palette.color(QPalette::WindowText);                   // menu text
    case 8: return palette.color(QPalette::WindowText);                   // window text
    case 9: return palette.color(QPalette::HighlightedText);              // caption text
    case 13: return palette.color(QPalette::Active, QPalette::Highlight);
    case 14: return palette.color(QPalette::Active, QPalette::HighlightedText);
    case 15: return palette.color(QPalette::Button);                      // button face
    case 16: return palette.color(QPalette::Dark);                        // button shadow
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);    // grey text
    case 18: return palette.color(QPalette::ButtonText);
    case 20: return palette.color(QPalette::Light);                       // button highlight
    case 21: return palette.color(QPalette::Shadow);                      // 3-D dark shadow
    case 22: return palette.color(QPalette::Midlight);                    // 3-D light
    case 23: return palette.color(QPalette::ToolTipText);
    case 24: return palette.color(QPalette::ToolTipBase);
    default: return palette.color(QPalette::Window);
    }
}

} // namespace

bool IsSystemColor(TColor AColor)
{
    // clNone and clDefault have other top bytes, so they are not system colours.
    return (static_cast<std::uint32_t>(AColor) & SYSTEM_COLOR_MASK) == SYSTEM_COLOR_MASK;
}

TColor ColorToRGB(TColor AColor)
{
    if (AColor == clDefault || AColor == clNone)
        return AColor;
    if (IsSystemColor(AColor))
        return QColorToColor(SystemColor(AColor & 0xFF));
    // Drops anything above the low 24 bits of a non-system value.
    return AColor & 0x00FFFFFF;
}

QColor ColorToQColor(TColor AColor)
{
    if (AColor == clDefault)
        return {};
    if (AColor == clNone)
        return QColor(Qt::transparent);
    const TColor rgb = ColorToRGB(AColor);
    // Red is the lowest byte: clNavy, 0x800000, becomes red 0, green 0, blue 128.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

TColor QColorToColor(const QColor &AColor)
{
    // Alpha is ignored and the top byte stays 0, so the result is never a system colour.
    return AColor.red() | (AColor.green() << 8) | (AColor.blue() << 16);
}

std::optional<TColor> StringToColor(QStringView AText)
{
    const QStringView text = AText.trimmed();
    for (const TColorEntry &entry : COLOR_NAMES) {
        // Names are tried before numbers, ignoring letter case and surrounding blanks.
        if (text.compare(QLatin1StringView(entry.Name), Qt::CaseInsensitive) == 0)
            return entry.Value;
    }
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok, 10);
    // Both the signed and unsigned forms of 32 bits are taken: clBtnFace can be written -16777201
    // or 4278190095, and both keep the same bits.
    if (!ok || number < -2147483648LL || number > 4294967295LL)
        return std::nullopt;
    return static_cast<TColor>(static_cast<std::uint32_t>(number & 0xFFFFFFFFLL));
}

QString ColorToString(TColor AColor)
{
    for (const TColorEntry &entry : COLOR_NAMES) {
        if (entry.Value == AColor)
            return QString::fromLatin1(entry.Name);
    }
    // Unnamed values are written as signed decimals, so an unnamed system colour comes out
    // negative, a form StringToColor reads back.
    return QString::number(AColor);
}
