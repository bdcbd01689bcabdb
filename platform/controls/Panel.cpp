#include "platform/controls/Panel.h"

#include <QEvent>

TPanel::TPanel(QWidget *parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
}

void TPanel::setAlign(TAlign align)
{
    m_align = align;
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    if (align == alClient) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    } else {
        parent->removeEventFilter(this);
    }
}

bool TPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (m_align == alClient && watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QFrame::eventFilter(watched, event);
}

QColor TPanel::Color() const
{
    return palette().color(QPalette::Window);
}

void TPanel::setColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}
