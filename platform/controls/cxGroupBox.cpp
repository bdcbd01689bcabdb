#include "platform/controls/cxGroupBox.h"

#include "platform/controls/Controls.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

namespace {

// Space between the frame's left edge and the caption.
constexpr int CAPTION_INDENT = 8;
// Space cleared of the frame line on either side of the caption.
constexpr int CAPTION_GAP = 2;

} // namespace

TcxGroupBox::TcxGroupBox(QWidget *AParent)
    : QGroupBox(AParent)
{
    setFocusPolicy(Qt::NoFocus);
    // Its background fills it whole, so what lies under it is never painted.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TcxGroupBox::setStyleColor(TColor AColor)
{
    FColor = AColor;
    update();
}

void TcxGroupBox::setStyleTextColor(TColor AColor)
{
    FTextColor = AColor;
    update();
}

void TcxGroupBox::setStyleTextStyle(Controls::TFontStyles AStyles)
{
    FTextStyle = AStyles;
    update();
}

QFont TcxGroupBox::CaptionFont() const
{
    QFont captionFont = font();
    captionFont.setBold(FTextStyle & Controls::TFontStyle::fsBold);
    captionFont.setItalic(FTextStyle & Controls::TFontStyle::fsItalic);
    captionFont.setUnderline(FTextStyle & Controls::TFontStyle::fsUnderline);
    captionFont.setStrikeOut(FTextStyle & Controls::TFontStyle::fsStrikeOut);
    return captionFont;
}

QRect TcxGroupBox::CaptionRect() const
{
    // Measured again only when the caption, the font or the caption's styles have changed.
    if (FCaption.Title != title() || FCaption.Styles != FTextStyle
        || !(FCaption.Font == font())) {
        FCaption.Title = title();
        FCaption.Font = font();
        FCaption.Styles = FTextStyle;
        if (FCaption.Title.isEmpty()) {
            FCaption.Rect = {};
        } else {
            const QFontMetrics metrics(CaptionFont());
            FCaption.Rect = {CAPTION_INDENT, 0, metrics.horizontalAdvance(FCaption.Title),
                             metrics.height()};
        }
    }
    return FCaption.Rect;
}

QRect TcxGroupBox::FrameRect() const
{
    const QRect caption = CaptionRect();
    const int top = caption.isNull() ? 0 : caption.height() / 2;
    return rect().adjusted(0, top, 0, 0);
}

void TcxGroupBox::paintEvent(QPaintEvent *AEvent)
{
    QPainter painter(this);
    const QColor background = FColor == clDefault ? palette().color(QPalette::Window)
                                                 : ColorToQColor(FColor);
    painter.fillRect(rect(), background);

    // A frame one device pixel wide in the theme's frame colour.
    Controls::DrawDeviceFrame(painter, FrameRect(), palette().color(QPalette::Mid));

    // A repaint inside the section (a caret's blink, say) leaves the caption as it is.
    const QRect caption = CaptionRect();
    const QRect captionArea = caption.adjusted(-CAPTION_GAP, 0, CAPTION_GAP, 0);
    if (caption.isNull() || !AEvent->region().intersects(captionArea))
        return;
    painter.fillRect(captionArea, background);
    painter.setFont(CaptionFont());
    painter.setPen(FTextColor == clDefault ? palette().color(QPalette::WindowText)
                                          : ColorToQColor(FTextColor));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
}
