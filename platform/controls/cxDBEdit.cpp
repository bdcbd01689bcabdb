/*
 * Joins the line edit to a TcxDataBinding. The binding is the guard's entry subject, hears each
 * user edit, resolves its source in Loaded, decides on leaving whether the text stays, and sees
 * Escape first.
 */
#include "platform/controls/cxDBEdit.h"

#include "platform/controls/Controls.h"

#include <QFocusEvent>
#include <QKeyEvent>

TcxDBTextEdit::TcxDBTextEdit(QWidget *AParent)
    : TcxTextEdit(AParent)
    , FBinding(new TcxDataBinding(this, this))
{
    setEntrySubject(FBinding);
    // textEdited, unlike textChanged, is not emitted for setText, so text the binding shows is not
    // taken as the user's.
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
    const bool result = TcxTextEdit::event(AEvent);
    // Polish comes before the first show, so AutoSize gets its height once the style is in place.
    if (AEvent->type() == QEvent::Polish)
        AdjustHeight();
    return result;
}

void TcxDBTextEdit::changeEvent(QEvent *AEvent)
{
    TcxTextEdit::changeEvent(AEvent);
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
    TcxTextEdit::focusInEvent(AEvent);
    // Entered other than by the mouse (by Tab, or as the window's first control): select all.
    if (entering && AEvent->reason() != Qt::MouseFocusReason
        && AEvent->reason() != Qt::PopupFocusReason)
        selectAll();
}

// When Leave returns true, FEntered is cleared and the next keyboard entry selects all again. When
// it returns false, FEntered stays set, so the regained focus keeps the caret.
void TcxDBTextEdit::focusOutEvent(QFocusEvent *AEvent)
{
    TcxTextEdit::focusOutEvent(AEvent);
    // A text the field refused stays, and the edit gets the focus back as it was.
    if (Controls::LeavesControl(AEvent->reason()))
        FEntered = !FBinding->Leave();
}

void TcxDBTextEdit::keyPressEvent(QKeyEvent *AEvent)
{
    // Only when RevertOnEscape reports it has taken the key is the base handler skipped.
    if (!FBinding->RevertOnEscape(AEvent))
        TcxTextEdit::keyPressEvent(AEvent);
}
