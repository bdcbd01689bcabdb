#include "platform/controls/cxLabel.h"

#include "platform/controls/Controls.h"

#include <QEvent>

TcxLabel::TcxLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
}

void TcxLabel::setText(const QString &text)
{
    QLabel::setText(text);
    AdjustSize();
}

void TcxLabel::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    AdjustSize();
}

int TcxLabel::FontHeight() const
{
    return Controls::FontHeight(this);
}

void TcxLabel::setFontHeight(int pixels)
{
    Controls::SetFontHeight(this, pixels);
}

TColor TcxLabel::FontColor() const
{
    return Controls::FontColor(this);
}

void TcxLabel::setFontColor(TColor color)
{
    Controls::SetFontColor(this, color);
}

bool TcxLabel::event(QEvent *event)
{
    const bool result = QLabel::event(event);
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::FontChange:
    case QEvent::StyleChange:
        AdjustSize();
        break;
    default:
        break;
    }
    return result;
}

void TcxLabel::AdjustSize()
{
    // Keeps the top-left corner; only the size follows the caption and the font.
    if (m_autoSize)
        resize(sizeHint());
}

TcxDBLabel::TcxDBLabel(QWidget *parent)
    : QLabel(parent)
    , m_binding(new TcxDataBinding(this))
{
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(m_binding, &TcxDataBinding::dataChanged, this, &TcxDBLabel::DataChanged);
}

int TcxDBLabel::FontHeight() const
{
    return Controls::FontHeight(this);
}

void TcxDBLabel::setFontHeight(int pixels)
{
    Controls::SetFontHeight(this, pixels);
}

TColor TcxDBLabel::FontColor() const
{
    return Controls::FontColor(this);
}

void TcxDBLabel::setFontColor(TColor color)
{
    Controls::SetFontColor(this, color);
}

void TcxDBLabel::Loaded()
{
    m_binding->Resolve();
    DataChanged();
}

void TcxDBLabel::DataChanged()
{
    setText(m_binding->DisplayText());
}
