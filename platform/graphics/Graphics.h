#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// A colour as the window descriptions store it: 0x00BBGGRR for an RGB colour (red in the
// lowest byte), 0xFF0000nn for the system colour of index nn, and two special values.
using TColor = std::int32_t;

// Named colours. An unscoped enumeration so that classes can bring the names into their own
// scope (`using enum TColorName;`) and a Designer description can write `<enum>clBlack</enum>`.
enum TColorName : TColor {
    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clOlive = 0x008080,
    clNavy = 0x800000,
    clPurple = 0x800080,
    clTeal = 0x808000,
    clGray = 0x808080,
    clSilver = 0xC0C0C0,
    clRed = 0x0000FF,
    clLime = 0x00FF00,
    clYellow = 0x00FFFF,
    clBlue = 0xFF0000,
    clFuchsia = 0xFF00FF,
    clAqua = 0xFFFF00,
    clWhite = 0xFFFFFF,

    clScrollBar = static_cast<TColor>(0xFF000000),
    clBackground = static_cast<TColor>(0xFF000001),
    clActiveCaption = static_cast<TColor>(0xFF000002),
    clInactiveCaption = static_cast<TColor>(0xFF000003),
    clMenu = static_cast<TColor>(0xFF000004),
    clWindow = static_cast<TColor>(0xFF000005),
    clWindowFrame = static_cast<TColor>(0xFF000006),
    clMenuText = static_cast<TColor>(0xFF000007),
    clWindowText = static_cast<TColor>(0xFF000008),
    clCaptionText = static_cast<TColor>(0xFF000009),
    clHighlight = static_cast<TColor>(0xFF00000D),
    clHighlightText = static_cast<TColor>(0xFF00000E),
    clBtnFace = static_cast<TColor>(0xFF00000F),
    clBtnShadow = static_cast<TColor>(0xFF000010),
    clGrayText = static_cast<TColor>(0xFF000011),
    clBtnText = static_cast<TColor>(0xFF000012),
    clBtnHighlight = static_cast<TColor>(0xFF000014),

    clNone = 0x1FFFFFFF,
    clDefault = 0x20000000,
};

// True for a value of the form 0xFF0000nn.
bool IsSystemColor(TColor AColor);

// The RGB value (0x00BBGGRR) of a colour; system colours are taken from the application's
// current palette. clDefault and clNone are returned unchanged.
TColor ColorToRGB(TColor AColor);

// The colour as a QColor: system colours from the current palette, clNone transparent,
// clDefault an invalid QColor (the caller decides what "default" means where it draws).
QColor ColorToQColor(TColor AColor);

// The stored value of an opaque QColor.
TColor QColorToColor(const QColor &AColor);

// Reads a colour as a description writes it: a name ("clBlack", any letter case) or a decimal
// number of the stored encoding (negative for system colours, or up to 4294967295).
std::optional<TColor> StringToColor(QStringView AText);

// The name of a named colour, otherwise the decimal number.
QString ColorToString(TColor AColor);
