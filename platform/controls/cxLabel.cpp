#include "platform/controls/cxLabel.h"

#include "platform/controls/Controls.h"

#include <QEvent>

TcxLabel::TcxLabel(QWidget *AParent)
    : QLabel(AParent)
{
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
}

void TcxLabel::setText(const QString &AText)
{
    QLabel::setText(AText);
    AdjustSize();
}

void TcxLabel::setAutoSize(bool AAutoSize)
{
    FAutoSize = AAutoSize;
    AdjustSize();
}

int TcxLabel::FontHeight() const
{
    return Controls::FontHeight(this);
}

void TcxLabel::setFontHeight(int APixels)
{
    Controls::SetFontHeight(this, APixels);
}

TColor TcxLabel::FontColor() const
{
    return Controls::FontColor(this);
}

void TcxLabel::setFontColor(TColor AColor)
{
    Controls::SetFontColor(this, AColor);
}

bool TcxLabel::event(QEvent *AEvent)
{
    const bool result = QLabel::event(AEvent);
    switch (AEvent->type()) {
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
    if (!FAutoSize)
        return;
    // A label not yet polished is polished first, which sizes it (event above): asking for the
    // size hint would polish it midway and measure the caption twice.
    if (!testAttribute(Qt::WA_WState_Polished)) {
        ensurePolished();
        return;
    }
    // Keeps the top-left corner; only the size follows the caption and the font.
    resize(sizeHint());
}
