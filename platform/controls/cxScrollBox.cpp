/*
 * Scrolls child widgets by moving them itself rather than through a viewport: the scroll bar's
 * value is the offset FOffset, and ScrollTo shifts every content child by the change in it.
 * UpdateScrollRange takes the lowest child bottom, adds back the offset to get the unscrolled
 * height, and shows the bar only when that exceeds the contents area. It runs on the box's resize,
 * polish and child removal, and, through an event filter on each content child, when a child
 * moves, resizes, shows or hides. FScrolling keeps the box's own moves from starting it. Wheel
 * turns go to the bar while it shows.
 */
#include "platform/controls/cxScrollBox.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QWheelEvent>

TcxScrollBox::TcxScrollBox(QWidget *AParent)
    : QFrame(AParent)
{
    FVertScrollBar = new QScrollBar(Qt::Vertical, this);
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::NoFocus);
    FVertScrollBar->setFocusPolicy(Qt::NoFocus);
    FVertScrollBar->hide();
    connect(FVertScrollBar, &QScrollBar::valueChanged, this, &TcxScrollBox::ScrollTo);
}

int TcxScrollBox::VertScrollBarIncrement() const
{
    return FVertScrollBar->singleStep();
}

void TcxScrollBox::setVertScrollBarIncrement(int APixels)
{
    FVertScrollBar->setSingleStep(APixels);
}

bool TcxScrollBox::IsContent(const QObject *AChild) const
{
    // Nothing is content until the box's own scroll bar exists.
    return FVertScrollBar && AChild != FVertScrollBar && AChild->isWidgetType()
           && !static_cast<const QWidget *>(AChild)->isWindow();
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
    const int contentHeight = bottom + FOffset - area.top();
    const int overflow = contentHeight - area.height();
    if (overflow > 0) {
        const int width = FVertScrollBar->sizeHint().width();
        FVertScrollBar->setGeometry(area.right() + 1 - width, area.top(), width, area.height());
        FVertScrollBar->setRange(0, overflow);
        FVertScrollBar->setPageStep(area.height());
        FVertScrollBar->show();
        FVertScrollBar->raise();
    } else {
        // Setting the value to 0 fires valueChanged, so ScrollTo moves the children back to where
        // they were designed before the bar hides.
        FVertScrollBar->setValue(0);
        FVertScrollBar->hide();
    }
}

void TcxScrollBox::ScrollTo(int AOffset)
{
    const int delta = FOffset - AOffset;
    if (delta == 0)
        return;
    FOffset = AOffset;
    // Each child move below would reach eventFilter; the flag stops those moves from recomputing
    // the range mid-scroll, and the rollback clears it on return.
    const QScopedValueRollback<bool> scrolling(FScrolling, true);
    for (QObject *child : children()) {
        if (IsContent(child)) {
            auto *widget = static_cast<QWidget *>(child);
            widget->move(widget->x(), widget->y() + delta);
        }
    }
}

bool TcxScrollBox::event(QEvent *AEvent)
{
    switch (AEvent->type()) {
    case QEvent::ChildAdded:
        // Only content children are watched; the range is not recomputed here but when a watched
        // child moves, resizes, shows or hides.
        if (QObject *child = static_cast<QChildEvent *>(AEvent)->child(); IsContent(child))
            child->installEventFilter(this);
        break;
    case QEvent::ChildRemoved:
        static_cast<QChildEvent *>(AEvent)->child()->removeEventFilter(this);
        UpdateScrollRange();
        break;
    case QEvent::Resize:
    case QEvent::Polish:
        UpdateScrollRange();
        break;
    default:
        break;
    }
    return QFrame::event(AEvent);
}

bool TcxScrollBox::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    const QEvent::Type type = AEvent->type();
    // A watched widget that has since moved to another parent no longer affects this box's range.
    if (!FScrolling && AWatched->parent() == this
        && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show
            || type == QEvent::Hide))
        UpdateScrollRange();
    return QFrame::eventFilter(AWatched, AEvent);
}

void TcxScrollBox::wheelEvent(QWheelEvent *AEvent)
{
    if (FVertScrollBar->isVisible())
        QCoreApplication::sendEvent(FVertScrollBar, AEvent);
    else
        QFrame::wheelEvent(AEvent);
}
