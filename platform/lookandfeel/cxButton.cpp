#include "platform/lookandfeel/cxButton.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QFontMetrics>
#include <QScreen>

namespace {

constexpr int FadeInFrames = 4;
constexpr int FadeInInterval = 10;
constexpr int FadeOutFrames = 12;
constexpr int FadeOutInterval = 20;

// Per-pixel mix of two premultiplied images of one size: (1 - t) * A + t * B.
QImage BlendImages(const QImage &A, const QImage &B, qreal t)
{
    QImage result(A.size(), QImage::Format_ARGB32_Premultiplied);
    const int weight = qRound(t * 256);
    for (int y = 0; y < A.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(A.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(B.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < A.width(); ++x) {
            auto mix = [weight](int p, int q) { return (p * (256 - weight) + q * weight) / 256; };
            out[x] = qRgba(mix(qRed(a[x]), qRed(b[x])), mix(qGreen(a[x]), qGreen(b[x])),
                           mix(qBlue(a[x]), qBlue(b[x])), mix(qAlpha(a[x]), qAlpha(b[x])));
        }
    }
    return result;
}

TcxButtonColors::TSlot BodySlot(TcxButtonState AState)
{
    switch (AState) {
    case cxbsDefault: return TcxButtonColors::csDefault;
    case cxbsHot: return TcxButtonColors::csHot;
    case cxbsPressed: return TcxButtonColors::csPressed;
    case cxbsDisabled: return TcxButtonColors::csDisabled;
    case cxbsNormal: break;
    }
    return TcxButtonColors::csNormal;
}

TcxButtonColors::TSlot TextSlot(TcxButtonState AState)
{
    switch (AState) {
    case cxbsDefault: return TcxButtonColors::csDefaultText;
    case cxbsHot: return TcxButtonColors::csHotText;
    case cxbsPressed: return TcxButtonColors::csPressedText;
    case cxbsDisabled: return TcxButtonColors::csDisabledText;
    case cxbsNormal: break;
    }
    return TcxButtonColors::csNormalText;
}

} // namespace

TcxButtonColors::TcxButtonColors(TcxButton *AOwner)
    : FOwner(AOwner)
{
    FValues.fill(clDefault);
}

void TcxButtonColors::Set(TSlot ASlot, TColor AValue)
{
    if (AValue == clDefault || AValue == clNone) {
        FValues[ASlot] = clDefault;
        FAssigned[ASlot] = false;
    } else if (AValue != FValues[ASlot]) {
        FValues[ASlot] = AValue;
        FAssigned[ASlot] = true;
    } else {
        return;
    }
    FOwner->update();
}

TcxButton::TcxButton(QWidget *AOwner)
    : QPushButton(AOwner)
    , FColors(this)
{
    resize(75, 25);
    setAttribute(Qt::WA_Hover);
    FFadeTimer.setTimerType(Qt::PreciseTimer);
    connect(&FLookAndFeel, &TcxLookAndFeel::Changed, this, [this] { update(); });
    connect(&FFadeTimer, &QTimer::timeout, this, &TcxButton::StepFade);
    FLastState = State();
}

TcxButton::~TcxButton() = default;

void TcxButton::setFontColor(TColor AValue)
{
    if (FFontColor == AValue)
        return;
    FFontColor = AValue;
    update();
}

bool TcxButton::ParentFont() const
{
    return !testAttribute(Qt::WA_SetFont);
}

void TcxButton::setParentFont(bool AValue)
{
    if (AValue == ParentFont())
        return;
    if (AValue) {
        setFont(QFont());
    } else {
        QFont own = font();
        own.setResolveMask(QFont::AllPropertiesResolved);
        setFont(own);
    }
}

void TcxButton::SetAutoSize(bool AValue)
{
    FAutoSize = AValue;
    if (FAutoSize)
        resize(sizeHint());
}

void TcxButton::SetOnGetDrawParams(TGetDrawParamsEvent AHandler)
{
    FOnGetDrawParams = std::move(AHandler);
    update();
}

TcxButtonState TcxButton::State() const
{
    if (!isEnabled())
        return cxbsDisabled;
    if (isDown() || (isCheckable() && isChecked()))
        return cxbsPressed;
    if (FMouseInControl) {
        const TcxCustomLookAndFeelPainter *painter = FLookAndFeel.Painter();
        if (FLookAndFeel.NativeStyle() || (painter && painter->IsButtonHotTrack()))
            return cxbsHot;
    }
    if ((hasFocus() || isDefault()) && focusPolicy() != Qt::NoFocus)
        return cxbsDefault;
    return cxbsNormal;
}

TColor TcxButton::StateColor(TcxButtonState AState) const
{
    const TcxButtonColors::TSlot slot = BodySlot(AState);
    if (FColors.IsAssigned(slot))
        return FColors.Get(slot);
    return FColors.Get(TcxButtonColors::csDefault);
}

TColor TcxButton::CaptionColor(TcxCustomLookAndFeelPainter *APainter,
                               TcxButtonState AState) const
{
    const TcxButtonColors::TSlot slot = TextSlot(AState);
    TColor color = FColors.Get(slot);
    if (!FColors.IsAssigned(slot)) {
        color = AState == cxbsNormal ? FColors.Get(TcxButtonColors::csDefaultText)
                                     : FColors.Get(TcxButtonColors::csNormalText);
    }
    if (color == clDefault && APainter)
        color = APainter->ButtonSymbolColor(AState, FFontColor == clDefault ? clBtnText
                                                                            : FFontColor);
    return color;
}

void TcxButton::CalculateDrawParams(TcxButtonState AState, TColor &AColor, TFont &AFont)
{
    AColor = StateColor(AState);
    AFont.Font = font();
    AFont.Color = CaptionColor(FLookAndFeel.Painter(), AState);
    if (FOnGetDrawParams)
        FOnGetDrawParams(this, AState, AColor, AFont);
}

QImage TcxButton::RenderButton(TcxCustomLookAndFeelPainter *APainter, TcxButtonState AState,
                               TColor AColor, const QSize &ADeviceSize) const
{
    QImage image(ADeviceSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    APainter->DrawScaledButton(&canvas, image.rect(), AState, hasFocus(),
                               TcxScaleFactor{devicePixelRatioF()}, true, false, cxbpButton,
                               AColor);
    return image;
}

void TcxButton::paintEvent(QPaintEvent *AEvent)
{
    TcxCustomLookAndFeelPainter *painter = FLookAndFeel.Painter();
    if (FLookAndFeel.NativeStyle() || !painter) {
        QPushButton::paintEvent(AEvent);
        return;
    }
    const TcxButtonState state = State();
    TColor color = clDefault;
    TFont font;
    CalculateDrawParams(state, color, font);

    QPainter p(this);
    // A skin leaves the corners and the default-state ring to the parent's background.
    if (painter->LookAndFeelStyle() == lfsSkin && parentWidget()) {
        const QWidget *parent = parentWidget();
        p.setBrushOrigin(-pos());
        p.fillRect(rect(), parent->palette().brush(parent->backgroundRole()));
        p.setBrushOrigin(0, 0);
    }

    // Frame and body are drawn on the device pixels the button covers, which at a fractional
    // scale need not start at a whole pixel, and copied there one to one.
    const QTransform toDevice = p.deviceTransform();
    const QPointF deviceTopLeft = toDevice.map(QPointF(0, 0));
    const QPointF deviceBottomRight = toDevice.map(QPointF(width(), height()));
    const QRect deviceRect(QPoint(qRound(deviceTopLeft.x()), qRound(deviceTopLeft.y())),
                           QPoint(qRound(deviceBottomRight.x()) - 1,
                                  qRound(deviceBottomRight.y()) - 1));
    if (deviceRect.isEmpty())
        return;
    const QTransform toLogical = toDevice.inverted();
    const QRectF target(toLogical.map(QPointF(deviceRect.topLeft())),
                        toLogical.map(QPointF(deviceRect.bottomRight() + QPoint(1, 1))));

    QImage image;
    if (IsFading() && state == FFadeTo) {
        const QImage from =
            RenderButton(painter, FFadeFrom, StateColor(FFadeFrom), deviceRect.size());
        const QImage to = RenderButton(painter, FFadeTo, color, deviceRect.size());
        image = BlendImages(from, to, qreal(FFadeFrame) / (FFadeFrames + 1));
    } else {
        image = RenderButton(painter, state, color, deviceRect.size());
    }
    p.drawImage(target, image);

    QRect content = rect();
    if (!icon().isNull()) {
        const QSize glyph = iconSize();
        const int textWidth = QFontMetrics(font.Font).horizontalAdvance(text());
        const int spacing = text().isEmpty() ? 0 : 4;
        const int left = (width() - glyph.width() - spacing - textWidth) / 2;
        const QIcon::Mode mode = state == cxbsDisabled ? QIcon::Disabled : QIcon::Normal;
        icon().paint(&p, QRect(QPoint(left, (height() - glyph.height()) / 2), glyph),
                     Qt::AlignCenter, mode);
        content.setLeft(left + glyph.width() + spacing);
        content.setWidth(textWidth);
    }
    if (font.Color == clDefault)
        font.Color = clBtnText;
    p.setFont(font.Font);
    p.setPen(ColorToQColor(font.Color));
    p.drawText(content, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, text());
}

bool TcxButton::event(QEvent *AEvent)
{
    switch (AEvent->type()) {
    case QEvent::Enter:
    case QEvent::HoverEnter:
        FMouseInControl = true;
        break;
    case QEvent::Leave:
    case QEvent::HoverLeave:
        FMouseInControl = false;
        break;
    default:
        break;
    }
    const bool result = QPushButton::event(AEvent);
    if (AEvent->type() != QEvent::Paint)
        UpdateState(true);
    return result;
}

bool TcxButton::CanFade(TcxCustomLookAndFeelPainter *APainter) const
{
    if (FLookAndFeel.NativeStyle() || !APainter || APainter->LookAndFeelStyle() != lfsSkin)
        return false;
    if (!QApplication::isEffectEnabled(Qt::UI_AnimateMenu))
        return false;
    const QScreen *display = screen();
    return display && display->depth() > 16;
}

void TcxButton::UpdateState(bool ARepaint)
{
    const TcxButtonState state = State();
    if (state == FLastState)
        return;
    const TcxButtonState previous = FLastState;
    FLastState = state;
    StopFade();
    if (CanFade(FLookAndFeel.Painter())) {
        const bool wasCalm = previous == cxbsNormal || previous == cxbsDefault;
        const bool isCalm = state == cxbsNormal || state == cxbsDefault;
        if (state == cxbsHot && wasCalm)
            StartFade(previous, state, FadeInFrames, FadeInInterval);
        else if (previous == cxbsHot && isCalm)
            StartFade(previous, state, FadeOutFrames, FadeOutInterval);
    }
    if (ARepaint)
        update();
}

void TcxButton::StartFade(TcxButtonState AFrom, TcxButtonState ATo, int AFrames,
                          int AInterval)
{
    FFadeFrom = AFrom;
    FFadeTo = ATo;
    FFadeFrame = 1;
    FFadeFrames = AFrames;
    FFadeTimer.start(AInterval);
    emit FadeStepped(FFadeFrame, FFadeFrames);
}

void TcxButton::StopFade()
{
    FFadeTimer.stop();
    FFadeFrame = 0;
}

void TcxButton::StepFade()
{
    ++FFadeFrame;
    update();
    if (FFadeFrame > FFadeFrames)
        StopFade();
    else
        emit FadeStepped(FFadeFrame, FFadeFrames);
}
