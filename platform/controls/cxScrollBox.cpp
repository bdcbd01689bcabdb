#include "platform/controls/cxScrollBox.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QWheelEvent>

TcxScrollBox::TcxScrollBox(QWidget *parent)
    : QFrame(parent)
{
    m_vertScrollBar = new QScrollBar(Qt::Vertical, this);
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::NoFocus);
    m_vertScrollBar->setFocusPolicy(Qt::NoFocus);
    m_vertScrollBar->hide();
    connect(m_vertScrollBar, &QScrollBar::valueChanged, this, &TcxScrollBox::ScrollTo);
}

int TcxScrollBox::VertScrollBarIncrement() const
{
    return m_vertScrollBar->singleStep();
}

void TcxScrollBox::setVertScrollBarIncrement(int pixels)
{
    m_vertScrollBar->setSingleStep(pixels);
}

bool TcxScrollBox::IsContent(const QObject *child) const
{
    // Nothing is content until the box's own scroll bar exists.
    return m_vertScrollBar && child != m_vertScrollBar && child->isWidgetType()
           && !static_cast<const QWidget *>(child)->isWindow();
}

void TcxScrollBox::UpdateScrollRange()
{
    const QRect area = contentsRect();
    int bottom = 0;
    for (QObject *child : children()) {
        if (IsContent(child))
            bottom = qMax(bottom, static_cast<QWidget *>(child)->geometry().bottom() + 1);
    }
    // The content's height as designed, that is with nothing scrolled.
    const int contentHeight = bottom + m_offset - area.top();
    const int overflow = contentHeight - area.height();
    if (overflow > 0) {
        const int width = m_vertScrollBar->sizeHint().width();
        m_vertScrollBar->setGeometry(area.right() + 1 - width, area.top(), width, area.height());
        m_vertScrollBar->setRange(0, overflow);
        m_vertScrollBar->setPageStep(area.height());
        m_vertScrollBar->show();
        m_vertScrollBar->raise();
    } else {
        m_vertScrollBar->setValue(0);
        m_vertScrollBar->hide();
    }
}

void TcxScrollBox::ScrollTo(int offset)
{
    const int delta = m_offset - offset;
    if (delta == 0)
        return;
    m_offset = offset;
    const QScopedValueRollback<bool> scrolling(m_scrolling, true);
    for (QObject *child : children()) {
        if (IsContent(child)) {
            auto *widget = static_cast<QWidget *>(child);
            widget->move(widget->x(), widget->y() + delta);
        }
    }
}

bool TcxScrollBox::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (QObject *child = static_cast<QChildEvent *>(event)->child(); IsContent(child))
            child->installEventFilter(this);
        break;
    case QEvent::ChildRemoved:
        static_cast<QChildEvent *>(event)->child()->removeEventFilter(this);
        UpdateScrollRange();
        break;
    case QEvent::Resize:
    case QEvent::Polish:
        UpdateScrollRange();
        break;
    default:
        break;
    }
    return QFrame::event(event);
}

bool TcxScrollBox::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (!m_scrolling && watched->parent() == this
        && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show
            || type == QEvent::Hide))
        UpdateScrollRange();
    return QFrame::eventFilter(watched, event);
}

void TcxScrollBox::wheelEvent(QWheelEvent *event)
{
    if (m_vertScrollBar->isVisible())
        QCoreApplication::sendEvent(m_vertScrollBar, event);
    else
        QFrame::wheelEvent(event);
}
