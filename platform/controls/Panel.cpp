/*
 * Keeps a frameless frame that fills its own background from the palette's Window role, where its
 * colour is kept. With client alignment it filters its parent's events and copies the parent's
 * rectangle onto its geometry on each resize.
 */
#include "platform/controls/Panel.h"

#include <QEvent>

TPanel::TPanel(QWidget *AParent)
    : QFrame(AParent)
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
}

void TPanel::setAlign(TAlign AAlign)
{
    FAlign = AAlign;
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    if (AAlign == alClient) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    } else {
        parent->removeEventFilter(this);
    }
}

bool TPanel::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Only the watched parent's resize counts, and the base filter's answer lets every event go on
    // to the parent.
    if (FAlign == alClient && AWatched == parentWidget() && AEvent->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QFrame::eventFilter(AWatched, AEvent);
}

QColor TPanel::Color() const
{
    return palette().color(QPalette::Window);
}

void TPanel::setColor(const QColor &AColor)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, AColor);
    setPalette(p);
}
