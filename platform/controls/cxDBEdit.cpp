#include "platform/controls/cxDBEdit.h"

#include "platform/controls/Controls.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

TcxDBTextEdit::TcxDBTextEdit(QWidget *AParent)
    : QLineEdit(AParent)
    , FBinding(new TcxDataBinding(this, this))
{
    connect(this, &QLineEdit::textEdited, FBinding, &TcxDataBinding::UserChanged);
}

void TcxDBTextEdit::setAutoSize(bool AAutoSize)
{
    FAutoSize = AAutoSize;
    AdjustHeight();
}

int TcxDBTextEdit::FontHeight() const
{
    return Controls::FontHeight(this);
}

void TcxDBTextEdit::setFontHeight(int APixels)
{
    Controls::SetFontHeight(this, APixels);
}

void TcxDBTextEdit::Loaded()
{
    FBinding->Resolve();
}

bool TcxDBTextEdit::event(QEvent *AEvent)
{
    if (AEvent->type() == QEvent::Polish) {
        const bool result = QLineEdit::event(AEvent);
        AdjustHeight();
        return result;
    }
    if (!Controls::IsInputEvent(AEvent->type()))
        return QLineEdit::event(AEvent);
    return FBinding->GuardInput([&] { return QLineEdit::event(AEvent); });
}

void TcxDBTextEdit::changeEvent(QEvent *AEvent)
{
    QLineEdit::changeEvent(AEvent);
    if (AEvent->type() == QEvent::FontChange || AEvent->type() == QEvent::StyleChange)
        AdjustHeight();
}

void TcxDBTextEdit::AdjustHeight()
{
    if (FAutoSize)
        resize(width(), sizeHint().height());
}

void TcxDBTextEdit::focusInEvent(QFocusEvent *AEvent)
{
    const bool entering = !FEntered;
    FEntered = true;
    QLineEdit::focusInEvent(AEvent);
    // Entered other than by the mouse (by Tab, or as the window's first control): select all.
    if (entering && AEvent->reason() != Qt::MouseFocusReason
        && AEvent->reason() != Qt::PopupFocusReason)
        selectAll();
}

void TcxDBTextEdit::focusOutEvent(QFocusEvent *AEvent)
{
    QLineEdit::focusOutEvent(AEvent);
    if (Controls::LeavesControl(AEvent->reason())) {
        FEntered = false;
        FBinding->Leave();
    }
}

void TcxDBTextEdit::contextMenuEvent(QContextMenuEvent *AEvent)
{
    // Run the menu here, inside the input event, so that a refused cut or paste is undone.
    QPointer<QMenu> menu = createStandardContextMenu();
    menu->exec(AEvent->globalPos());
    delete menu;
}

void TcxDBTextEdit::keyPressEvent(QKeyEvent *AEvent)
{
    if (!FBinding->RevertOnEscape(AEvent))
        QLineEdit::keyPressEvent(AEvent);
}
