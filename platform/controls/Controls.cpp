#include "platform/controls/Controls.h"

#include <QPalette>
#include <QtMath>

namespace Controls {

void SetFontHeight(QWidget *control, int pixels)
{
    QFont font = control->font();
    font.setPixelSize(pixels);
    control->setFont(font);
}

int FontHeight(const QWidget *control)
{
    return control->font().pixelSize();
}

void SetFontColor(QWidget *control, TColor color)
{
    const QColor colour = ColorToQColor(color);
    if (!colour.isValid())
        return;
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    control->setPalette(palette);
}

TColor FontColor(const QWidget *control)
{
    return QColorToColor(control->palette().color(QPalette::WindowText));
}

bool IsInputEvent(QEvent::Type type)
{
    switch (type) {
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

bool LeavesControl(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

void DrawDeviceFrame(QPainter &painter, const QRect &rect, const QColor &color)
{
    const QTransform toDevice = painter.deviceTransform();
    const QRectF frame = toDevice.mapRect(QRectF(rect));
    const int left = qCeil(frame.left());
    const int top = qCeil(frame.top());
    const int right = qFloor(frame.right()) - 1;
    const int bottom = qFloor(frame.bottom()) - 1;
    painter.save();
    painter.setWorldTransform(toDevice.inverted());
    painter.fillRect(QRect(QPoint(left, top), QPoint(right, top)), color);
    painter.fillRect(QRect(QPoint(left, bottom), QPoint(right, bottom)), color);
    painter.fillRect(QRect(QPoint(left, top), QPoint(left, bottom)), color);
    painter.fillRect(QRect(QPoint(right, top), QPoint(right, bottom)), color);
    painter.restore();
}

} // namespace Controls
