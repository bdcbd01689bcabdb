#include "platform/controls/cxDBMemo.h"

#include "platform/controls/Controls.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTextCursor>

TcxDBMemo::TcxDBMemo(QWidget *parent)
    : QPlainTextEdit(parent)
    , m_binding(new TcxDataBinding(this))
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
    connect(m_binding, &TcxDataBinding::dataChanged, this, &TcxDBMemo::DataChanged);
    connect(m_binding, &TcxDataBinding::updateRecord, this, &TcxDBMemo::UpdateRecord);
    connect(this, &QPlainTextEdit::textChanged, this, &TcxDBMemo::UserEdited);
}

int TcxDBMemo::FontHeight() const
{
    return Controls::FontHeight(this);
}

void TcxDBMemo::setFontHeight(int pixels)
{
    Controls::SetFontHeight(this, pixels);
}

void TcxDBMemo::Loaded()
{
    m_binding->Resolve();
    DataChanged();
}

void TcxDBMemo::ShowText(const QString &text)
{
    const QScopedValueRollback<bool> loading(m_loading, true);
    setPlainText(text);
}

void TcxDBMemo::DataChanged()
{
    if (m_startingEdit)
        return;
    const QString shown = m_binding->DisplayText();
    if (toPlainText() != shown)
        ShowText(shown);
    m_modified = false;
}

void TcxDBMemo::UserEdited()
{
    if (m_loading)
        return;
    const int maxLength = MaxLength();
    bool accepted = maxLength <= 0 || toPlainText().size() <= maxLength;
    if (accepted && !m_modified) {
        const QScopedValueRollback<bool> starting(m_startingEdit, true);
        accepted = m_binding->Edit();
        m_modified = accepted;
    }
    if (accepted)
        return;
    if (m_inputDepth > 0)
        m_refused = true;
    else if (!m_modified)
        QMetaObject::invokeMethod(this, &TcxDBMemo::DataChanged, Qt::QueuedConnection);
}

void TcxDBMemo::UpdateRecord()
{
    if (!m_modified)
        return;
    m_binding->UpdateField(toPlainText());
    m_modified = false;
}

bool TcxDBMemo::event(QEvent *event)
{
    if (Controls::IsInputEvent(event->type()))
        return GuardedEvent(event, false);
    const bool result = QPlainTextEdit::event(event);
    if (event->type() == QEvent::Paint)
        PaintFrame();
    return result;
}

void TcxDBMemo::PaintFrame()
{
    QPainter painter(this);
    // The outline colour of the edits.
    Controls::DrawDeviceFrame(painter, rect(), palette().color(QPalette::Window).darker(140));
}

bool TcxDBMemo::viewportEvent(QEvent *event)
{
    if (Controls::IsInputEvent(event->type()))
        return GuardedEvent(event, true);
    return QPlainTextEdit::viewportEvent(event);
}

bool TcxDBMemo::GuardedEvent(QEvent *event, bool viewport)
{
    // A change that no table can take, or that would pass the field's Size, is undone before
    // anything is painted.
    const QString before = toPlainText();
    const QTextCursor cursor = textCursor();
    const int anchor = cursor.anchor();
    const int position = cursor.position();
    bool result = false;
    {
        ++m_inputDepth;
        const auto leave = qScopeGuard([this] { --m_inputDepth; });
        result = viewport ? QPlainTextEdit::viewportEvent(event) : QPlainTextEdit::event(event);
    }
    if (m_refused && m_inputDepth == 0) {
        m_refused = false;
        const bool modified = m_modified;
        ShowText(before);
        m_modified = modified;
        QTextCursor restored(document());
        restored.setPosition(qMin(anchor, int(before.size())));
        restored.setPosition(qMin(position, int(before.size())), QTextCursor::KeepAnchor);
        setTextCursor(restored);
    }
    return result;
}

void TcxDBMemo::insertFromMimeData(const QMimeData *source)
{
    const int maxLength = MaxLength();
    if (maxLength <= 0 || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // Paste as much as fits.
    const int kept = toPlainText().size() - textCursor().selectedText().size();
    QMimeData fitting;
    fitting.setText(source->text().left(qMax(0, maxLength - kept)));
    QPlainTextEdit::insertFromMimeData(&fitting);
}

void TcxDBMemo::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (Controls::LeavesControl(event->reason()))
        UpdateRecord();
}

void TcxDBMemo::contextMenuEvent(QContextMenuEvent *event)
{
    // Run the menu here, inside the input event, so that a refused cut or paste is undone.
    QPointer<QMenu> menu = createStandardContextMenu(event->pos());
    menu->exec(event->globalPos());
    delete menu;
}
