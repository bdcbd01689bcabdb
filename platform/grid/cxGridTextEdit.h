#pragma once

#include "platform/controls/cxTextEdit.h"
#include "platform/dataset/Field.h"

#include <QPointer>

// The in-place text editor of a grid cell. What the user enters, whether typed, pasted, dropped
// or composed by an input method, passes the field's entry gate before the editor changes: the
// editor shows only what the field can hold, within its Size, and a refusal sounds the system
// beep (its EntryGuard says which characters). An integer field's editor takes digits, plus and
// minus only.
class TcxGridTextEdit : public TcxTextEdit, private TcxEntrySubject
{
    Q_OBJECT

public:
    TcxGridTextEdit(TField *AField, QWidget *AParent);

    TField *Field() const { return FField; }

private:
    TEntryGate EntryGate() const override { return TEntryGate::For(FField, false); }

    QPointer<TField> FField;
};
