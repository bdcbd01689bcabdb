/*
 * Binds a plain-text edit to a field and routes entry through a TcxEntryGuard. Typed text, pastes
 * and drops, and input-method commits each become a replacement range in Text(). The guard then
 * either leaves the change to Qt (Plain), has it carried out by Put, or refuses it, leaving the
 * text unchanged. A one-pixel frame is painted after each paint.
 */
#include "platform/controls/cxDBMemo.h"

#include "platform/controls/Controls.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSignalBlocker>
#include <QTextCursor>

TcxDBMemo::TcxDBMemo(QWidget *AParent)
    : QPlainTextEdit(AParent)
    , FBinding(new TcxDataBinding(this, this))
    , FGuard(new TcxEntryGuard(this, FBinding))
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    // The memo draws its own frame, one device pixel wide, in a margin around the viewport: at
    // fractional display scales the style's frame loses edges under the viewport.
    setFrameShape(QFrame::NoFrame);
    setViewportMargins(1, 1, 1, 1);
    // ShowBoundText blocks signals, so only the user's changes reach UserChanged.
    connect(this, &QPlainTextEdit::textChanged, FBinding, &TcxDataBinding::UserChanged);
}

int TcxDBMemo::FontHeight() const
{
    return Controls::FontHeight(this);
}

void TcxDBMemo::setFontHeight(int APixels)
{
    Controls::SetFontHeight(this, APixels);
}

void TcxDBMemo::Loaded()
{
    FBinding->Resolve();
}

QString TcxDBMemo::Text() const
{
    QString text = document()->toRawText();
    // Each separator is one character and becomes one "\n", so indices into Text() still match
    // cursor positions.
    for (QChar &ch : text) {
        if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator)
            ch = u'\n';
    }
    return text;
}

void TcxDBMemo::ShowBoundText(const QString &AText)
{
    // Not a change of the user's: the binding does not hear it.
    const QSignalBlocker quiet(this);
    setPlainText(AText);
}

bool TcxDBMemo::event(QEvent *AEvent)
{
    const bool result = QPlainTextEdit::event(AEvent);
    // The frame lies in the one-pixel viewport margin, which the viewport's own painting does not
    // cover.
    if (AEvent->type() == QEvent::Paint)
        PaintFrame();
    return result;
}

void TcxDBMemo::PaintFrame()
{
    QPainter painter(this);
    // The outline of the line edits, in their focus colour while the memo has the focus.
    Controls::DrawDeviceFrame(painter, rect(), Controls::EditOutlineColor(palette(), hasFocus()));
}

bool TcxDBMemo::Enter(const QString &AArriving)
{
    const QTextCursor cursor = textCursor();
    const TEntryGate::TEdit edit
        = FGuard->Enter(Text(), cursor.selectionStart(), cursor.selectionEnd(), AArriving);
    // On Plain, the caller lets Qt insert the text. Otherwise the event is taken, and only an edit
    // that Changes is applied, so a refusal leaves the text and its undo history as they were.
    if (edit.Plain)
        return false;
    if (edit.Changes)
        Put(edit);
    return true;
}

void TcxDBMemo::Put(const TEntryGate::TEdit &AEdit)
{
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.setPosition(AEdit.From);
    cursor.setPosition(AEdit.To, QTextCursor::KeepAnchor);
    cursor.insertText(AEdit.Text);
    cursor.endEditBlock();
    // The caret ends after the inserted text.
    setTextCursor(cursor);
    ensureCursorVisible();
}

// Mime data without text, or text the guard answers Plain for, goes to Qt's own insertion.
void TcxDBMemo::insertFromMimeData(const QMimeData *ASource)
{
    // A paste or a drop (Qt has placed the cursor where the text goes).
    if (!ASource->hasText() || !Enter(ASource->text()))
        QPlainTextEdit::insertFromMimeData(ASource);
}

void TcxDBMemo::keyPressEvent(QKeyEvent *AEvent)
{
    if (FBinding->RevertOnEscape(AEvent))
        return;
    // With no change possible, the key runs with the memo read-only, so Backspace and Delete,
    // which bring no typed text, cannot edit either.
    if (!FGuard->CanChange()) {
        EntryInput::WithoutChange(this, [&] { QPlainTextEdit::keyPressEvent(AEvent); });
        return;
    }
    // Keys that bring no text, such as arrows or shortcuts, fall through to Qt below.
    const QString typed = EntryInput::TypedText(AEvent, true);
    if (!typed.isEmpty() && !isReadOnly() && Enter(typed)) {
        AEvent->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(AEvent);
}

void TcxDBMemo::inputMethodEvent(QInputMethodEvent *AEvent)
{
    const QString committed = AEvent->commitString();
    // A composition update with no commit and no replacement goes straight to Qt.
    if (isReadOnly() || (committed.isEmpty() && AEvent->replacementLength() == 0)) {
        QPlainTextEdit::inputMethodEvent(AEvent);
        return;
    }
    const QTextCursor cursor = textCursor();
    int from = cursor.selectionStart();
    int to = cursor.selectionEnd();
    // Without a selection, the replacement range is relative to the caret: caret 5,
    // replacementStart -2 and length 2 give [3, 5), clamped to the text's length.
    if (!cursor.hasSelection()) {
        from = qBound(0, cursor.position() + AEvent->replacementStart(), int(Text().size()));
        to = qBound(from, from + AEvent->replacementLength(), int(Text().size()));
    }
    const TEntryGate::TEdit edit = FGuard->Enter(Text(), from, to, committed);
    if (edit.Plain) {
        QPlainTextEdit::inputMethodEvent(AEvent);
        return;
    }
    // Only the preedit is forwarded afterwards, so the commit is not inserted a second time.
    if (edit.Changes)
        Put(edit);
    // The text being composed goes on as the input method shows it.
    QInputMethodEvent composing(AEvent->preeditString(), AEvent->attributes());
    QPlainTextEdit::inputMethodEvent(&composing);
}

void TcxDBMemo::focusOutEvent(QFocusEvent *AEvent)
{
    QPlainTextEdit::focusOutEvent(AEvent);
    if (Controls::LeavesControl(AEvent->reason()))
        FBinding->Leave();
}

void TcxDBMemo::contextMenuEvent(QContextMenuEvent *AEvent)
{
    EntryInput::TEditMenu menu;
    // Paste stays enabled while the memo can change; the guard judges the pasted text when it
    // arrives.
    menu.CanChange = !isReadOnly() && FGuard->CanChange();
    menu.CanUndo = document()->isUndoAvailable();
    menu.CanRedo = document()->isRedoAvailable();
    menu.HasSelection = textCursor().hasSelection();
    menu.HasText = !document()->isEmpty();
    menu.Undo = [this] { undo(); };
    menu.Redo = [this] { redo(); };
    menu.Cut = [this] { cut(); };
    menu.Copy = [this] { copy(); };
    // By insertFromMimeData, through the guard.
    menu.Paste = [this] { paste(); };
    // Removes the selection with the document cursor and sets the cursor back, so the caret
    // follows.
    menu.Delete = [this] {
        QTextCursor cursor = textCursor();
        cursor.removeSelectedText();
        setTextCursor(cursor);
    };
    menu.SelectAll = [this] { selectAll(); };
    EntryInput::RunContextMenu(this, AEvent->globalPos(), menu);
}
