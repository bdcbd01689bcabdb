#include "platform/grid/cxGridTextEdit.h"

#include "platform/controls/Controls.h"

#include <QContextMenuEvent>
#include <QMenu>

TcxGridTextEdit::TcxGridTextEdit(TField *AField, QWidget *AParent)
    : QLineEdit(AParent)
    , FField(AField)
    , FGate(TEntryGate::For(AField, false))
{
    setFrame(false);
}

bool TcxGridTextEdit::event(QEvent *AEvent)
{
    if (!Controls::IsInputEvent(AEvent->type()))
        return QLineEdit::event(AEvent);
    const TEntryState before = SaveInput();
    const bool modified = isModified();
    const bool result = QLineEdit::event(AEvent);
    const QString refused = EntryInput::Pass(FGate, before, *this);
    // Putting text back clears the edit's modified flag; the cell's change still stands unless
    // the text is as it was.
    if (text() != before.Text)
        setModified(true);
    else if (!refused.isEmpty())
        setModified(modified);
    if (!refused.isEmpty())
        emit entryRefused(refused);
    return result;
}

void TcxGridTextEdit::RestoreInput(const TEntryState &AState)
{
    EntryInput::SetLineEditState(*this, AState);
}

void TcxGridTextEdit::contextMenuEvent(QContextMenuEvent *AEvent)
{
    // Run the menu here, inside the input event, so that what a paste brings passes the gate.
    QPointer<QMenu> menu = createStandardContextMenu();
    menu->exec(AEvent->globalPos());
    delete menu;
}
