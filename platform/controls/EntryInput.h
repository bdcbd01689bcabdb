#pragma once

#include "platform/dataset/EntryGate.h"

#include <QString>

class QLineEdit;

// An editor whose text and selection can be read and put back.
class TcxTextInput
{
public:
    virtual ~TcxTextInput() = default;
    virtual TEntryState SaveInput() const = 0;
    virtual void RestoreInput(const TEntryState &AState) = 0;
};

// Ties editors to the entry gate: every input event an editor receives (a key, an input method's
// text, a drop, a paste from its menu or the mouse) is judged by what it changed.
namespace EntryInput {

// Passes what changed in the editor since ABefore through the gate. What the gate refuses is
// taken out again before it is painted, with the system beep. Returns the refused characters.
QString Pass(const TEntryGate &AGate, const TEntryState &ABefore, TcxTextInput &AEditor);

// A line edit's text and selection, and putting them back.
TEntryState LineEditState(const QLineEdit &AEdit);
void SetLineEditState(QLineEdit &AEdit, const TEntryState &AState);

// Text longer than this, pasted or dropped, is cut before the editor takes it (a line edit's own
// limit): it is far past any field's Size, so the gate still sees and refuses the overflow.
constexpr qsizetype LONGEST_INSERT = 32767;

} // namespace EntryInput
