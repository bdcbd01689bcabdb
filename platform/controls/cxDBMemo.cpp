#include "platform/controls/cxDBMemo.h"

#include "platform/controls/Controls.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QTextCursor>

TcxDBMemo::TcxDBMemo(QWidget *AParent)
    : QPlainTextEdit(AParent)
    , FBinding(new TcxDataBinding(this, this))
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
    for (QChar &ch : text) {
        if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator)
            ch = u'\n';
    }
    return text;
}

TEntryState TcxDBMemo::SaveInput() const
{
    const QTextCursor cursor = textCursor();
    return {Text(), cursor.anchor(), cursor.position()};
}

void TcxDBMemo::RestoreInput(const TEntryState &AState)
{
    setPlainText(AState.Text);
    const int size = int(AState.Text.size());
    QTextCursor restored(document());
    restored.setPosition(qBound(0, AState.Anchor, size));
    restored.setPosition(qBound(0, AState.Position, size), QTextCursor::KeepAnchor);
    setTextCursor(restored);
}

bool TcxDBMemo::event(QEvent *AEvent)
{
    if (Controls::IsInputEvent(AEvent->type()))
        return FBinding->GuardInput([&] { return QPlainTextEdit::event(AEvent); });
    const bool result = QPlainTextEdit::event(AEvent);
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

bool TcxDBMemo::viewportEvent(QEvent *AEvent)
{
    if (Controls::IsInputEvent(AEvent->type()))
        return FBinding->GuardInput([&] { return QPlainTextEdit::viewportEvent(AEvent); });
    return QPlainTextEdit::viewportEvent(AEvent);
}

void TcxDBMemo::insertFromMimeData(const QMimeData *ASource)
{
    // The entry gate judges what arrives; text far past any field's Size is cut first, as a line
    // edit cuts it, so that a huge paste is not laid out only to be refused.
    if (!ASource->hasText() || ASource->text().size() <= EntryInput::LONGEST_INSERT) {
        QPlainTextEdit::insertFromMimeData(ASource);
        return;
    }
    QMimeData cut;
    cut.setText(
        KeepWhole(ASource->text(), EntryInput::LONGEST_INSERT, [](char32_t) { return true; }));
    QPlainTextEdit::insertFromMimeData(&cut);
}

void TcxDBMemo::keyPressEvent(QKeyEvent *AEvent)
{
    if (!FBinding->RevertOnEscape(AEvent))
        QPlainTextEdit::keyPressEvent(AEvent);
}

void TcxDBMemo::focusOutEvent(QFocusEvent *AEvent)
{
    QPlainTextEdit::focusOutEvent(AEvent);
    if (Controls::LeavesControl(AEvent->reason()))
        FBinding->Leave();
}

void TcxDBMemo::contextMenuEvent(QContextMenuEvent *AEvent)
{
    // Run the menu here, inside the input event, so that a refused cut or paste is undone.
    QPointer<QMenu> menu = createStandardContextMenu(AEvent->pos());
    menu->exec(AEvent->globalPos());
    delete menu;
}
