#include "platform/controls/cxGroupBox.h"

#include "platform/controls/Controls.h"

#include <QFontMetrics>
#include <QPainter>
#include <QtMath>

namespace {

// Space between the frame's left edge and the caption.
constexpr int CaptionIndent = 8;
// Space cleared of the frame line on either side of the caption.
constexpr int CaptionGap = 2;

} // namespace

TcxGroupBox::TcxGroupBox(QWidget *parent)
    : QGroupBox(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TcxGroupBox::setStyleColor(TColor color)
{
    m_color = color;
    update();
}

void TcxGroupBox::setStyleTextColor(TColor color)
{
    m_textColor = color;
    update();
}

void TcxGroupBox::setStyleTextStyle(Controls::TFontStyles styles)
{
    m_textStyle = styles;
    update();
}

QFont TcxGroupBox::CaptionFont() const
{
    QFont captionFont = font();
    captionFont.setBold(m_textStyle & Controls::TFontStyle::fsBold);
    captionFont.setItalic(m_textStyle & Controls::TFontStyle::fsItalic);
    captionFont.setUnderline(m_textStyle & Controls::TFontStyle::fsUnderline);
    captionFont.setStrikeOut(m_textStyle & Controls::TFontStyle::fsStrikeOut);
    return captionFont;
}

QRect TcxGroupBox::CaptionRect() const
{
    if (title().isEmpty())
        return {};
    const QFontMetrics metrics(CaptionFont());
    return {CaptionIndent, 0, metrics.horizontalAdvance(title()), metrics.height()};
}

QRect TcxGroupBox::FrameRect() const
{
    const QRect caption = CaptionRect();
    const int top = caption.isNull() ? 0 : caption.height() / 2;
    return rect().adjusted(0, top, 0, 0);
}

void TcxGroupBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor background = m_color == clDefault ? palette().color(QPalette::Window)
                                                   : ColorToQColor(m_color);
    painter.fillRect(rect(), background);

    // A frame one device pixel wide in the theme's frame colour.
    Controls::DrawDeviceFrame(painter, FrameRect(), palette().color(QPalette::Mid));

    const QRect caption = CaptionRect();
    if (caption.isNull())
        return;
    painter.fillRect(caption.adjusted(-CaptionGap, 0, CaptionGap, 0), background);
    painter.setFont(CaptionFont());
    painter.setPen(m_textColor == clDefault ? palette().color(QPalette::WindowText)
                                            : ColorToQColor(m_textColor));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
}
