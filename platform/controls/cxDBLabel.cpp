/*
 * Shows a bound field as a plain-text, focusless label. The binding fills it through ShowBoundText
 * and resolves its data source in Loaded, and the shared Controls helpers handle font height and
 * colour.
 */
#include "platform/controls/cxDBLabel.h"

#include "platform/controls/Controls.h"

TcxDBLabel::TcxDBLabel(QWidget *AParent)
    : QLabel(AParent)
    , FBinding(new TcxDataBinding(this, this))
{
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

int TcxDBLabel::FontHeight() const
{
    return Controls::FontHeight(this);
}

void TcxDBLabel::setFontHeight(int APixels)
{
    Controls::SetFontHeight(this, APixels);
}

TColor TcxDBLabel::FontColor() const
{
    return Controls::FontColor(this);
}

void TcxDBLabel::setFontColor(TColor AColor)
{
    Controls::SetFontColor(this, AColor);
}

void TcxDBLabel::Loaded()
{
    FBinding->Resolve();
}
