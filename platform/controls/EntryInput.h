#pragma once

#include "platform/dataset/EntryGate.h"

#include <QString>
#include <QValidator>

#include <functional>

class QKeyEvent;
class QMenu;
class QPoint;
class QWidget;

// What an editor's entry guard asks about the field behind the editor.
class TcxEntrySubject
{
public:
    virtual ~TcxEntrySubject() = default;
    // The gate of the field the editor edits.
    virtual TEntryGate EntryGate() const = 0;
    // Whether the field could take a change now.
    virtual bool CanChange() const { return true; }
    // Makes the field ready for the change about to be made (a bound control puts its table
    // into edit state); false when it cannot take it. Starting an edit never changes the
    // editor's text: an empty table shows nothing and inserts an empty row.
    virtual bool BeginChange() { return true; }
};

// The entry gate in front of one editor: every way text gets in (a key, a paste, a drop, an
// input method) asks it before the editor changes, so that a refused input changes nothing, the
// undo history included. As the validator of a line edit it is also the last net: it refuses
// (never rewrites) a text the field could not hold.
class TcxEntryGuard final : public QValidator
{
    Q_OBJECT

public:
    TcxEntryGuard(QObject *AEditor, TcxEntrySubject *ASubject);

    void setSubject(TcxEntrySubject *ASubject) { FSubject = ASubject; }
    bool CanChange() const { return FSubject && FSubject->CanChange(); }

    // What putting AArriving in place of [AFrom, ATo) of the editor's text AText comes to (see
    // TEntryGate::Enter). What is refused sounds the beep and is announced; a change the field
    // cannot take at all (no table to take it) changes nothing, silently.
    TEntryGate::TEdit Enter(const QString &AText, int AFrom, int ATo, const QString &AArriving);

    State validate(QString &AText, int &APosition) const override;

signals:
    // Entered characters were refused (and the beep sounded).
    void entryRefused(const QString &ACharacters);

private:
    TcxEntrySubject *FSubject;
};

namespace EntryInput {

// The text a key brings into an editor as Qt's editors take it, or an empty text for a key
// that brings none. A memo takes Enter as a line break.
QString TypedText(const QKeyEvent *AEvent, bool AMultiLine);

// What an editor's context menu offers and does.
struct TEditMenu
{
    bool CanChange = false;     // the field can take a change
    bool CanUndo = false;
    bool CanRedo = false;
    bool HasSelection = false;
    bool HasText = false;
    std::function<void()> Undo, Redo, Cut, Copy, Paste, Delete, SelectAll;
};

// Runs the context menu of an edit or a memo at AGlobal, with Qt's own texts (in the user's
// language through the toolkit translator): Undo, Redo, Cut, Copy, Paste (through the entry
// guard), Delete and Select All, the changing ones off while the field can take no change.
void RunContextMenu(QWidget *AEditor, const QPoint &AGlobal, const TEditMenu &AMenu);

// Delivers an event to an editor that may not change its text now: read-only for the while,
// it still moves the caret, selects and copies.
template<typename TEditor, typename TDeliver>
void WithoutChange(TEditor *AEditor, TDeliver &&ADeliver)
{
    if (AEditor->isReadOnly()) {
        ADeliver();
        return;
    }
    AEditor->setReadOnly(true);
    ADeliver();
    AEditor->setReadOnly(false);
}

} // namespace EntryInput
