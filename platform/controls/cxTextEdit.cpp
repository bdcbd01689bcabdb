/*
 * Places an entry guard in front of every path that changes the text: typed keys, pastes, input
 * method commits and drops. Each path works out the span it would replace and passes the text,
 * that span and the arriving text to the guard's Enter. A Plain result hands the input to
 * QLineEdit unchanged; otherwise Changes says whether there is an edit, and Put selects its From
 * to To span and inserts its Text. The guard also serves as the QLineEdit validator. The context
 * menu is built by EntryInput from this edit's own actions, its paste going through Paste.
 */
#include "platform/controls/cxTextEdit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

TcxTextEdit::TcxTextEdit(QWidget *AParent)
    : QLineEdit(AParent)
    , FGuard(new TcxEntryGuard(this, nullptr))
{
    setValidator(FGuard);
}

bool TcxTextEdit::Enter(const QString &AArriving, bool AStepOfItsOwn)
{
    // The selection if there is one, else the empty span at the caret: "abc" with "b" selected
    // gives 1 to 2.
    const int from = hasSelectedText() ? selectionStart() : cursorPosition();
    const int to = hasSelectedText() ? selectionEnd() : cursorPosition();
    const TEntryGate::TEdit edit = FGuard->Enter(text(), from, to, AArriving);
    if (edit.Plain)
        return false;
    if (edit.Changes)
        Put(edit, AStepOfItsOwn);
    return true;
}

void TcxTextEdit::Put(const TEntryGate::TEdit &AEdit, bool AStepOfItsOwn)
{
    // With AStepOfItsOwn, the step being recorded is ended before (unless a selection is present)
    // and again after the insert, so one undo takes back just this edit.
    if (AStepOfItsOwn && !hasSelectedText())
        EndUndoStep();
    // Moving the caret (not a selection) ends the step before, as when the user moves it.
    if (AEdit.From != AEdit.To)
        setSelection(AEdit.From, AEdit.To - AEdit.From);
    else if (hasSelectedText() || cursorPosition() != AEdit.From)
        setCursorPosition(AEdit.From);
    insert(AEdit.Text);
    if (AStepOfItsOwn)
        EndUndoStep();
}

void TcxTextEdit::EndUndoStep()
{
    // QLineEdit ends a step whenever the caret moves; it has no call for it otherwise.
    const int caret = cursorPosition();
    // Empty text leaves the caret nowhere to move, so no step can be ended.
    if (text().isEmpty())
        return;
    // One place away and back, toward whichever side exists: a caret at 0 goes to 1 and back.
    setCursorPosition(caret > 0 ? caret - 1 : caret + 1);
    setCursorPosition(caret);
}

void TcxTextEdit::Paste(QClipboard::Mode AMode)
{
    const QString pasted = QGuiApplication::clipboard()->text(AMode);
    // An empty paste over a selection still goes on, and takes the selection away.
    if (isReadOnly() || (pasted.isEmpty() && !hasSelectedText()))
        return;
    if (!Enter(pasted, true)) {
        // QLineEdit::paste reads only the clipboard, so a mouse-selection paste the guard leaves
        // whole is put in directly, as a step of its own.
        if (AMode == QClipboard::Clipboard) {
            QLineEdit::paste();
        } else {
            const int from = hasSelectedText() ? selectionStart() : cursorPosition();
            const int to = hasSelectedText() ? selectionEnd() : cursorPosition();
            Put({from, to, pasted, {}, true, true}, true);
        }
    }
}

void TcxTextEdit::keyPressEvent(QKeyEvent *AEvent)
{
    if (!FGuard->CanChange()) {
        EntryInput::WithoutChange(this, [&] { QLineEdit::keyPressEvent(AEvent); });
        return;
    }
    // Paste is taken before TypedText so that its key never reaches the guard as typed characters.
    if (AEvent == QKeySequence::Paste) {
        Paste();
        AEvent->accept();
        return;
    }
    const QString typed = EntryInput::TypedText(AEvent, false);
    // Keys that type nothing, and text the guard leaves whole, go on to QLineEdit.
    if (!typed.isEmpty() && !isReadOnly() && Enter(typed, false)) {
        AEvent->accept();
        return;
    }
    QLineEdit::keyPressEvent(AEvent);
}

void TcxTextEdit::inputMethodEvent(QInputMethodEvent *AEvent)
{
    const QString committed = AEvent->commitString();
    if (isReadOnly() || (committed.isEmpty() && AEvent->replacementLength() == 0)) {
        QLineEdit::inputMethodEvent(AEvent);
        return;
    }
    // replacementStart counts from the caret: caret 5, start -2, length 2 gives 3 to 5. A
    // selection replaces that span, and both ends are then clamped into the text.
    int from = cursorPosition() + AEvent->replacementStart();
    int to = from + AEvent->replacementLength();
    if (hasSelectedText()) {
        from = selectionStart();
        to = selectionEnd();
    }
    from = qBound(0, from, int(text().size()));
    to = qBound(from, to, int(text().size()));
    const TEntryGate::TEdit edit = FGuard->Enter(text(), from, to, committed);
    if (edit.Plain) {
        QLineEdit::inputMethodEvent(AEvent);
        return;
    }
    if (edit.Changes)
        Put(edit, false);
    // The text being composed goes on as the input method shows it.
    QInputMethodEvent composing(AEvent->preeditString(), AEvent->attributes());
    QLineEdit::inputMethodEvent(&composing);
}

void TcxTextEdit::dropEvent(QDropEvent *AEvent)
{
    // Text moved within the edit is already in it.
    const bool moved = AEvent->source() == this && AEvent->dropAction() == Qt::MoveAction;
    if (isReadOnly() || moved || !AEvent->mimeData()->hasText()) {
        QLineEdit::dropEvent(AEvent);
        return;
    }
    // The drop point becomes a character index; the guard sees an insertion there that replaces
    // nothing.
    const int at = cursorPositionAt(AEvent->position().toPoint());
    const TEntryGate::TEdit edit = FGuard->Enter(text(), at, at, AEvent->mimeData()->text());
    if (edit.Plain) {
        QLineEdit::dropEvent(AEvent);
        return;
    }
    AEvent->acceptProposedAction();
    if (edit.Changes) {
        // Leaves no selection or caret position from before the drop for Put to act on.
        deselect();
        setCursorPosition(at);
        Put(edit, false);
    }
}

void TcxTextEdit::mouseReleaseEvent(QMouseEvent *AEvent)
{
    if (AEvent->button() == Qt::MiddleButton && !isReadOnly()
        && QGuiApplication::clipboard()->supportsSelection()) {
        // Without a selection the pasted text goes in at the caret instead of over the selected
        // text.
        deselect();
        Paste(QClipboard::Selection);
        AEvent->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(AEvent);
}

void TcxTextEdit::contextMenuEvent(QContextMenuEvent *AEvent)
{
    EntryInput::TEditMenu menu;
    // Cut, paste and delete are offered only when the edit is writable and the guard allows a
    // change.
    menu.CanChange = !isReadOnly() && FGuard->CanChange();
    menu.CanUndo = isUndoAvailable();
    menu.CanRedo = isRedoAvailable();
    menu.HasSelection = hasSelectedText();
    menu.HasText = !text().isEmpty();
    menu.Undo = [this] { undo(); };
    menu.Redo = [this] { redo(); };
    menu.Cut = [this] { cut(); };
    menu.Copy = [this] { copy(); };
    menu.Paste = [this] { Paste(); };
    menu.Delete = [this] { del(); };
    menu.SelectAll = [this] { selectAll(); };
    EntryInput::RunContextMenu(this, AEvent->globalPos(), menu);
}
