#include "platform/controls/EntryInput.h"

#include <QApplication>
#include <QLineEdit>

namespace EntryInput {

QString Pass(const TEntryGate &AGate, const TEntryState &ABefore, TcxTextInput &AEditor)
{
    const TEntryGate::TResult result = AGate.Apply(ABefore, AEditor.SaveInput());
    if (result.Changed)
        AEditor.RestoreInput(result.State);
    if (!result.Refused.isEmpty())
        QApplication::beep();
    return result.Refused;
}

TEntryState LineEditState(const QLineEdit &AEdit)
{
    TEntryState state{AEdit.text(), AEdit.cursorPosition(), AEdit.cursorPosition()};
    if (AEdit.hasSelectedText()) {
        const int from = AEdit.selectionStart();
        const int to = from + AEdit.selectionLength();
        state.Anchor = state.Position == from ? to : from;
    }
    return state;
}

void SetLineEditState(QLineEdit &AEdit, const TEntryState &AState)
{
    if (AEdit.text() != AState.Text)
        AEdit.setText(AState.Text);
    const int size = int(AState.Text.size());
    const int anchor = qBound(0, AState.Anchor, size);
    const int position = qBound(0, AState.Position, size);
    if (anchor == position)
        AEdit.setCursorPosition(position);
    else
        AEdit.setSelection(anchor, position - anchor);
}

} // namespace EntryInput
