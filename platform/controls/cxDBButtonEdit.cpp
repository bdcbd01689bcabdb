/*
 * Puts a focusless ellipsis tool button inside the right end of the bound edit. It is placed at
 * construction and again after each resize, and its click, or Ctrl+Enter, is sent on as
 * ButtonClick(0).
 */
#include "platform/controls/cxDBButtonEdit.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

TcxDBButtonEdit::TcxDBButtonEdit(QWidget *AParent)
    : TcxDBTextEdit(AParent)
    , FButton(new QToolButton(this))
{
    FButton->setText(QStringLiteral("\u2026"));
    FButton->setFocusPolicy(Qt::NoFocus);
    FButton->setCursor(Qt::ArrowCursor);
    connect(FButton, &QToolButton::clicked, this, [this] { emit ButtonClick(0); });
    PlaceButton();
}

void TcxDBButtonEdit::keyPressEvent(QKeyEvent *AEvent)
{
    const bool enter = AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter;
    if (enter && (AEvent->modifiers() & Qt::ControlModifier)) {
        // animateClick shows the press and emits clicked, so the key takes the same path to
        // ButtonClick as the mouse.
        FButton->animateClick();
        AEvent->accept();
        return;
    }
    TcxDBTextEdit::keyPressEvent(AEvent);
}

void TcxDBButtonEdit::resizeEvent(QResizeEvent *AEvent)
{
    TcxDBTextEdit::resizeEvent(AEvent);
    PlaceButton();
}

void TcxDBButtonEdit::PlaceButton()
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    const QRect inner = rect().adjusted(frame, frame, -frame, -frame);
    // Three quarters of the inner height, never under 17 pixels: an inner height of 24 gives 18.
    // The right text margin keeps the text from running under the button.
    const int width = qMax(17, inner.height() * 3 / 4);
    FButton->setGeometry(inner.right() + 1 - width, inner.top(), width, inner.height());
    setTextMargins(0, 0, width, 0);
}
