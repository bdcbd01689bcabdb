/*
 * Sets up the frameless grid cell editor as its own entry subject.
 */
#include "platform/grid/cxGridTextEdit.h"

TcxGridTextEdit::TcxGridTextEdit(TField *AField, QWidget *AParent)
    : TcxTextEdit(AParent)
    , FField(AField)
{
    setEntrySubject(this);
    setFrame(false);
}
