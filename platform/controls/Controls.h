#pragma once

#include "platform/graphics/Graphics.h"

#include <QEvent>
#include <QFlags>
#include <QPainter>
#include <QWidget>

// Settings shared by the controls of a window description.
namespace Controls {

// Font styles as a description writes them: <set>TFontStyle::fsBold</set>.
struct TFontStyle
{
    Q_GADGET
public:
    enum Value { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    Q_DECLARE_FLAGS(Values, Value)
    Q_FLAG(Values)
};
using TFontStyles = int;

// Gives the control a font of that height in 96-DPI pixels (the em size), keeping the rest of
// its font; scaling to the monitor is left to Qt's high-DPI scaling.
void SetFontHeight(QWidget *AControl, int APixels);
// The font height in 96-DPI pixels, or -1 when the font is sized in points.
int FontHeight(const QWidget *AControl);
// The colour of the control's own text (clDefault leaves the inherited colour).
void SetFontColor(QWidget *AControl, TColor AColor);
TColor FontColor(const QWidget *AControl);

// The events through which a user changes an edit's text.
bool IsInputEvent(QEvent::Type AType);
// Whether a focus move leaves the control from the window's point of view as well (not a
// switch to another window or a popup).
bool LeavesControl(Qt::FocusReason AReason);

// The outline of an edit as the line edits show it: the window colour darkened, or, while the
// edit has the keyboard focus, the highlight colour darkened (no lighter than 160).
QColor EditOutlineColor(const QPalette &APalette, bool AFocused);

// Draws a frame one device pixel wide on the outermost device pixels the logical rectangle
// covers (Graphics::DevicePixels), at any display scale and position.
void DrawDeviceFrame(QPainter &APainter, const QRect &ARect, const QColor &AColor);

} // namespace Controls
