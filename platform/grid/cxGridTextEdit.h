#pragma once

#include "platform/controls/EntryInput.h"
#include "platform/dataset/Field.h"

#include <QLineEdit>
#include <QPointer>

// The in-place text editor of a grid cell. What the user enters, whether typed, pasted, dropped
// or composed by an input method, passes the field's entry gate (TEntryGate): the editor shows
// only what the field can hold, within its Size, and a refusal sounds the system beep. An
// integer field's editor takes digits, plus and minus only.
class TcxGridTextEdit : public QLineEdit, private TcxTextInput
{
    Q_OBJECT

public:
    TcxGridTextEdit(TField *AField, QWidget *AParent);

    TField *Field() const { return FField; }

signals:
    // Entered characters were refused.
    void entryRefused(const QString &ACharacters);

protected:
    bool event(QEvent *AEvent) override;
    void contextMenuEvent(QContextMenuEvent *AEvent) override;

private:
    TEntryState SaveInput() const override { return EntryInput::LineEditState(*this); }
    void RestoreInput(const TEntryState &AState) override;

    QPointer<TField> FField;
    TEntryGate FGate;
};
