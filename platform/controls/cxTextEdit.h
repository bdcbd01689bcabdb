#pragma once

#include "platform/controls/EntryInput.h"

#include <QClipboard>
#include <QLineEdit>

// A line edit with an entry guard in front of it (the bound edits and the grid's cell editors).
// Typed keys, pastes (keys, menu, middle button), drops and input methods pass the guard before
// the edit changes; what the guard keeps whole is left to QLineEdit, what it keeps in part is
// put in as one step of the edit's own undo history, and what it refuses changes nothing.
class TcxTextEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TcxTextEdit(QWidget *AParent = nullptr);

    TcxEntryGuard *EntryGuard() const { return FGuard; }

    // Pastes the clipboard (or the mouse selection) through the guard.
    void Paste(QClipboard::Mode AMode = QClipboard::Clipboard);

protected:
    // The field behind the edit; set once, by the class that knows it.
    void setEntrySubject(TcxEntrySubject *ASubject) { FGuard->setSubject(ASubject); }

    void keyPressEvent(QKeyEvent *AEvent) override;
    void inputMethodEvent(QInputMethodEvent *AEvent) override;
    void dropEvent(QDropEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void contextMenuEvent(QContextMenuEvent *AEvent) override;

private:
    // Passes AArriving, put in place of the selection (or at the caret), through the guard;
    // false when QLineEdit may put it in itself.
    bool Enter(const QString &AArriving, bool AStepOfItsOwn);
    // Carries out an edit the guard changed, as one undo step.
    void Put(const TEntryGate::TEdit &AEdit, bool AStepOfItsOwn);
    // Ends the undo step being recorded, as QLineEdit does around a paste.
    void EndUndoStep();

    TcxEntryGuard *FGuard;
};
