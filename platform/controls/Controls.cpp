#include "platform/controls/Controls.h"

#include <QPalette>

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

} // namespace Controls
