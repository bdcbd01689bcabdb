#include "platform/controls/cxDBEdit.h"

#include "platform/controls/Controls.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

TcxDBTextEdit::TcxDBTextEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_binding(new TcxDataBinding(this))
{
    connect(m_binding, &TcxDataBinding::dataChanged, this, &TcxDBTextEdit::DataChanged);
    connect(m_binding, &TcxDataBinding::updateRecord, this, &TcxDBTextEdit::UpdateRecord);
    connect(this, &QLineEdit::textEdited, this, &TcxDBTextEdit::UserEdited);
}

void TcxDBTextEdit::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    AdjustHeight();
}

int TcxDBTextEdit::FontHeight() const
{
    return Controls::FontHeight(this);
}

void TcxDBTextEdit::setFontHeight(int pixels)
{
    Controls::SetFontHeight(this, pixels);
}

void TcxDBTextEdit::Loaded()
{
    m_binding->Resolve();
    DataChanged();
}

void TcxDBTextEdit::DataChanged()
{
    if (m_startingEdit)
        return;
    const int maxLength = m_binding->MaxLength();
    const QString shown = m_binding->DisplayText();
    setMaxLength(maxLength > 0 ? maxLength : 32767);
    if (text() != shown)
        setText(shown);
    m_modified = false;
}

void TcxDBTextEdit::UserEdited()
{
    if (m_modified)
        return;
    bool editing = false;
    {
        // Putting the table into edit state announces a state change; the text the user has
        // just typed must survive it.
        const QScopedValueRollback<bool> starting(m_startingEdit, true);
        editing = m_binding->Edit();
    }
    if (editing) {
        m_modified = true;
    } else if (m_inputDepth > 0) {
        m_refused = true;
    } else {
        DataChanged();
    }
}

void TcxDBTextEdit::UpdateRecord()
{
    if (!m_modified)
        return;
    m_binding->UpdateField(text());
    m_modified = false;
}

bool TcxDBTextEdit::event(QEvent *event)
{
    if (event->type() == QEvent::Polish) {
        const bool result = QLineEdit::event(event);
        AdjustHeight();
        return result;
    }
    if (!Controls::IsInputEvent(event->type()))
        return QLineEdit::event(event);

    // A change that no table can take is undone before anything is painted.
    const QString before = text();
    const int cursor = cursorPosition();
    const int selectionFrom = selectionStart();
    const int selectionLength = this->selectionLength();
    bool result = false;
    {
        ++m_inputDepth;
        const auto leave = qScopeGuard([this] { --m_inputDepth; });
        result = QLineEdit::event(event);
    }
    if (m_refused && m_inputDepth == 0) {
        m_refused = false;
        setText(before);
        if (selectionFrom < 0)
            setCursorPosition(cursor);
        else if (cursor == selectionFrom)
            setSelection(selectionFrom + selectionLength, -selectionLength);
        else
            setSelection(selectionFrom, selectionLength);
    }
    return result;
}

void TcxDBTextEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        AdjustHeight();
}

void TcxDBTextEdit::AdjustHeight()
{
    if (m_autoSize)
        resize(width(), sizeHint().height());
}

void TcxDBTextEdit::focusInEvent(QFocusEvent *event)
{
    const bool entering = !m_entered;
    m_entered = true;
    QLineEdit::focusInEvent(event);
    // Entered other than by the mouse (by Tab, or as the window's first control): select all.
    if (entering && event->reason() != Qt::MouseFocusReason
        && event->reason() != Qt::PopupFocusReason)
        selectAll();
}

void TcxDBTextEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (Controls::LeavesControl(event->reason())) {
        m_entered = false;
        UpdateRecord();
    }
}

void TcxDBTextEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // Run the menu here, inside the input event, so that a refused cut or paste is undone.
    QPointer<QMenu> menu = createStandardContextMenu();
    menu->exec(event->globalPos());
    delete menu;
}

TcxDBButtonEdit::TcxDBButtonEdit(QWidget *parent)
    : TcxDBTextEdit(parent)
    , m_button(new QToolButton(this))
{
    m_button->setText(QStringLiteral("\u2026"));
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setCursor(Qt::ArrowCursor);
    connect(m_button, &QToolButton::clicked, this, [this] { emit ButtonClick(0); });
    PlaceButton();
}

void TcxDBButtonEdit::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & Qt::ControlModifier)) {
        m_button->animateClick();
        event->accept();
        return;
    }
    TcxDBTextEdit::keyPressEvent(event);
}

void TcxDBButtonEdit::resizeEvent(QResizeEvent *event)
{
    TcxDBTextEdit::resizeEvent(event);
    PlaceButton();
}

void TcxDBButtonEdit::PlaceButton()
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    const QRect inner = rect().adjusted(frame, frame, -frame, -frame);
    const int width = qMax(17, inner.height() * 3 / 4);
    m_button->setGeometry(inner.right() + 1 - width, inner.top(), width, inner.height());
    setTextMargins(0, 0, width, 0);
}
