/*
 * Helpers shared by the controls: pixel-sized fonts and text colours set through each control's
 * own font and palette, tests on event types and focus reasons, and the outline colour and
 * one-device-pixel frame drawn around edits.
 */
#include "platform/controls/Controls.h"

#include "platform/graphics/DevicePixels.h"

#include <QPalette>

namespace Controls {

void SetFontHeight(QWidget *AControl, int APixels)
{
    QFont font = AControl->font();
    font.setPixelSize(APixels);
    AControl->setFont(font);
}

int FontHeight(const QWidget *AControl)
{
    return AControl->font().pixelSize();
}

void SetFontColor(QWidget *AControl, TColor AColor)
{
    const QColor colour = ColorToQColor(AColor);
    // When the conversion yields no valid colour, the palette is left alone, so the inherited text
    // colour stays.
    if (!colour.isValid())
        return;
    QPalette palette = AControl->palette();
    palette.setColor(QPalette::WindowText, colour);
    // Text as well as WindowText, so both a label's caption and an edit's contents take the
    // colour.
    palette.setColor(QPalette::Text, colour);
    AControl->setPalette(palette);
}

TColor FontColor(const QWidget *AControl)
{
    return QColorToColor(AControl->palette().color(QPalette::WindowText));
}

bool IsInputEvent(QEvent::Type AType)
{
    switch (AType) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::ContextMenu:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        return true;
    default:
        return false;
    }
}

bool LeavesControl(Qt::FocusReason AReason)
{
    return AReason != Qt::ActiveWindowFocusReason && AReason != Qt::PopupFocusReason;
}

QColor EditOutlineColor(const QPalette &APalette, bool AFocused)
{
    // The colours the style draws a line edit's outline in.
    if (!AFocused)
        return APalette.color(QPalette::Window).darker(140);
    QColor outline = APalette.color(QPalette::Highlight).darker(125);
    // When the darkened highlight's HSV value is above 160, its HSL lightness is set to 160,
    // keeping its hue and saturation.
    if (outline.value() > 160)
        outline.setHsl(outline.hue(), outline.saturation(), 160);
    return outline;
}

void DrawDeviceFrame(QPainter &APainter, const QRect &ARect, const QColor &AColor)
{
    const QTransform toDevice = APainter.deviceTransform();
    const QRect frame = Graphics::DevicePixels(toDevice, QRectF(ARect));
    const int left = frame.left();
    const int top = frame.top();
    const int right = frame.right();
    const int bottom = frame.bottom();
    APainter.save();
    // The rectangles below are given in the device pixel coordinates DevicePixels returned; a
    // QRect from two points on one row or column is one pixel thick, so a frame with left 10 and
    // right 20 has a top edge 11 pixels wide and 1 tall.
    APainter.setWorldTransform(toDevice.inverted());
    APainter.fillRect(QRect(QPoint(left, top), QPoint(right, top)), AColor);
    APainter.fillRect(QRect(QPoint(left, bottom), QPoint(right, bottom)), AColor);
    APainter.fillRect(QRect(QPoint(left, top), QPoint(left, bottom)), AColor);
    APainter.fillRect(QRect(QPoint(right, top), QPoint(right, bottom)), AColor);
    APainter.restore();
}

} // namespace Controls
