/*
 * Paints a push button through its look-and-feel painter unless native style is on, and
 * cross-fades between the hot and calm looks under skin painters. event() records mouse entry and
 * calls UpdateState. UpdateState compares State() with FLastState and may start the fade timer,
 * whose StepFade advances FFadeFrame and repaints. paintEvent takes colours from
 * CalculateDrawParams: the FColors slots, then the painter, then the OnGetDrawParams handler. It
 * renders the button into a device-pixel image, blending two renderings while fading, and draws
 * the icon and caption on top. Skin painters drawn off screen first get the ancestors' background.
 */
#include "platform/lookandfeel/cxButton.h"

#include "platform/graphics/DevicePixels.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QFontMetrics>
#include <QScreen>
#include <QtMath>

#include <utility>

namespace {

// Intervals are in milliseconds: fading in takes 4 frames 10 ms apart and fading out 12 frames 20
// ms apart, so leaving is slower.
constexpr int FADE_IN_FRAMES = 4;
constexpr int FADE_IN_INTERVAL = 10;
constexpr int FADE_OUT_FRAMES = 12;
constexpr int FADE_OUT_INTERVAL = 20;

// Per-pixel mix of two premultiplied images of one size: (1 - APosition) * AFrom +
// APosition * ATo.
QImage BlendImages(const QImage &AFrom, const QImage &ATo, qreal APosition)
{
    QImage result(AFrom.size(), QImage::Format_ARGB32_Premultiplied);
    // The weight is out of 256. APosition 0.25 gives 64, so each channel is (from*192 +
    // to*64)/256. Both images need the same size and the 32-bit premultiplied format for the QRgb
    // scan-line reads.
    const int weight = qRound(APosition * 256);
    auto mix = [weight](int AFromPart, int AToPart) {
        return (AFromPart * (256 - weight) + AToPart * weight) / 256;
    };
    for (int y = 0; y < AFrom.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(AFrom.constScanLine(y));
        const auto *to = reinterpret_cast<const QRgb *>(ATo.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < AFrom.width(); ++x) {
            out[x] = qRgba(mix(qRed(from[x]), qRed(to[x])), mix(qGreen(from[x]), qGreen(to[x])),
                           mix(qBlue(from[x]), qBlue(to[x])),
                           mix(qAlpha(from[x]), qAlpha(to[x])));
        }
    }
    return result;
}

bool IsCalm(TcxButtonState AState)
{
    // Calm states are the ones a hot fade starts from or returns to.
    return AState == cxbsNormal || AState == cxbsDefault;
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
    // cxbsNormal, like any value outside the enum, reaches this shared return.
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

TcxButton::TcxButton(QWidget *AOwner)
    : QPushButton(AOwner)
    , FColors(this)
{
    resize(75, 25);
    // WA_Hover makes Qt send HoverEnter and HoverLeave, which event() turns into FMouseInControl.
    setAttribute(Qt::WA_Hover);
    FFadeTimer.setObjectName(QStringLiteral("FadeTimer"));
    FFadeTimer.setTimerType(Qt::PreciseTimer);
    connect(&FLookAndFeel, &TcxLookAndFeel::Changed, this, [this] { update(); });
    connect(&FFadeTimer, &QTimer::timeout, this, &TcxButton::StepFade);
    // Seeding FLastState keeps the first UpdateState from treating the starting state as a change.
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
    // WA_SetFont is set while the widget has a font of its own; without it the font is inherited.
    return !testAttribute(Qt::WA_SetFont);
}

void TcxButton::setParentFont(bool AValue)
{
    if (AValue == ParentFont())
        return;
    if (AValue) {
        // A default QFont has an empty resolve mask, which setFont passes straight through, so the
        // button inherits again.
        setFont(QFont());
    } else {
        // The font now shown, the parent's, becomes the button's own as a whole.
        QFont own = font();
        own.setResolveMask(QFont::AllPropertiesResolved);
        setFont(own);
    }
}

void TcxButton::setFont(const QFont &AFont)
{
    if (AFont.resolveMask() == 0) {
        QPushButton::setFont(AFont);
        return;
    }
    // Properties that AFont leaves unset are filled from the application font for this widget. The
    // full mask then stops later parent font changes from reaching the button. Example: a font
    // that sets only bold takes its family and size from QApplication::font(this).
    QFont own = AFont.resolve(QApplication::font(this));
    own.setResolveMask(QFont::AllPropertiesResolved);
    QPushButton::setFont(own);
}

void TcxButton::SetAutoSize(bool AValue)
{
    FAutoSize = AValue;
    // Turning AutoSize on resizes to sizeHint at once; turning it off keeps the present size.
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
    return StateFor(FMouseInControl);
}

TcxButtonState TcxButton::StateFor(bool AMouseInControl) const
{
    // The order sets the priority: disabled, then pressed, hot, default, normal. Example: a
    // focused, checked, checkable button under the mouse is cxbsPressed.
    if (!isEnabled())
        return cxbsDisabled;
    if (isDown() || (isCheckable() && isChecked()))
        return cxbsPressed;
    if (AMouseInControl) {
        const TcxCustomLookAndFeelPainter *painter = FLookAndFeel.Painter();
        // The mouse counts only under native style or a hot-tracking painter; otherwise the state
        // falls through to default or normal.
        if (FLookAndFeel.NativeStyle() || (painter && painter->IsButtonHotTrack()))
            return cxbsHot;
    }
    // A focused or default button whose focus policy is NoFocus stays normal.
    if ((hasFocus() || isDefault()) && focusPolicy() != Qt::NoFocus)
        return cxbsDefault;
    return cxbsNormal;
}

TColor TcxButton::StateColor(TcxButtonState AState) const
{
    const TcxButtonColors::TSlot slot = BodySlot(AState);
    // An unassigned body slot falls back to whatever the csDefault slot holds.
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
        // An unassigned caption slot borrows another: normal borrows the default caption, and
        // every other state the normal caption.
        color = AState == cxbsNormal ? FColors.Get(TcxButtonColors::csDefaultText)
                                     : FColors.Get(TcxButtonColors::csNormalText);
    }
    // A caption still clDefault is asked of the painter, seeded with the button's font colour or
    // clBtnText; with no painter it stays clDefault until paintEvent.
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
    // The handler runs last, so it can override both the body colour and the font.
    if (FOnGetDrawParams)
        FOnGetDrawParams(this, AState, AColor, AFont);
}

QImage TcxButton::RenderButton(TcxCustomLookAndFeelPainter *APainter, TcxButtonState AState,
                               TColor AColor, const QSize &ADeviceSize) const
{
    QImage image(ADeviceSize, QImage::Format_ARGB32_Premultiplied);
    // A transparent start lets corners that the painter leaves unpainted show the background drawn
    // beneath.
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

    // A skin leaves the corners and the default-state ring to what the parent paints. On screen
    // the parent has painted there just before; drawn anywhere else (a grab, say), the button
    // paints it itself.
    QImage background;
    if (painter->LookAndFeelStyle() == lfsSkin && parentWidget() && !PaintingOnScreen()) {
        const qreal scale = devicePixelRatioF();
        background = QImage(QSize(qCeil(width() * scale), qCeil(height() * scale)),
                            QImage::Format_ARGB32_Premultiplied);
        // The image is in device pixels with the widget's ratio, so the ancestors render at full
        // resolution.
        background.setDevicePixelRatio(scale);
        background.fill(Qt::transparent);
        PaintParentBackground(background);
    }

    QPainter p(this);
    if (!background.isNull())
        p.drawImage(QPointF(0, 0), background);

    // Frame and body are drawn on the device pixels the button covers, which at a fractional
    // scale need not start at a whole pixel, and copied there one to one.
    const QTransform toDevice = p.deviceTransform();
    const QRect deviceRect = Graphics::DevicePixels(toDevice, QRectF(rect()));
    if (deviceRect.isEmpty())
        return;
    const QTransform toLogical = toDevice.inverted();
    // QRect's bottom-right is the last pixel inside, so adding (1,1) gives the far corner. Drawing
    // the image into target maps one image pixel to one device pixel.
    const QRectF target(toLogical.map(QPointF(deviceRect.topLeft())),
                        toLogical.map(QPointF(deviceRect.bottomRight() + QPoint(1, 1))));

    QImage image;
    // The blend is drawn only while the current state is still the fade's end state. The start
    // state uses StateColor without the OnGetDrawParams handler; the end state uses the handler's
    // colour.
    if (IsFading() && state == FFadeTo) {
        const QImage from =
            RenderButton(painter, FFadeFrom, StateColor(FFadeFrom), deviceRect.size());
        const QImage to = RenderButton(painter, FFadeTo, color, deviceRect.size());
        // With 4 frames the positions are 0.2, 0.4, 0.6 and 0.8, so neither end look is drawn as a
        // blend.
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
        // Icon and text are centred as a group. Example: width 75, a 16-pixel icon, text 40 wide
        // and spacing 4 give left (75-16-4-40)/2 = 7, and the text box starts at 27.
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
    // TextShowMnemonic underlines the character after an ampersand instead of drawing it.
    p.drawText(content, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, text());
}

bool TcxButton::PaintingOnScreen() const
{
    // On screen a widget paints into its window's backing store, after whatever lies under it
    // (the button is not opaque).
    QBackingStore *store = window()->backingStore();
    // The comparison fails when painting goes to any other device, as in a grab.
    return store && redirected(nullptr) == store->paintDevice();
}

void TcxButton::PaintParentBackground(QImage &AImage) const
{
    // A parent that does not fill its background shows its own parent's painting; start from
    // the nearest ancestor that fills it (or the window) and paint each one inwards, without
    // its children, as it paints itself on screen.
    QList<QWidget *> ancestors;
    // Prepending orders the list from the outermost ancestor to the direct parent; the walk stops
    // at the first window or auto-filling ancestor.
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        ancestors.prepend(ancestor);
        if (ancestor->isWindow() || ancestor->autoFillBackground())
            break;
    }
    bool outermost = true;
    for (QWidget *ancestor : std::as_const(ancestors)) {
        // The part of each ancestor under the button, in that ancestor's coordinates, lands at the
        // image origin.
        const QRect under(mapTo(ancestor, QPoint(0, 0)), size());
        // Only the outermost ancestor draws its background. No flag includes DrawChildren, so
        // neither siblings nor the button itself are drawn.
        ancestor->render(&AImage, QPoint(0, 0), QRegion(under),
                         outermost ? QWidget::DrawWindowBackground : QWidget::RenderFlags());
        outermost = false;
    }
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
    // A state changed in code (setDefault, setDown) sends the button no event of its own; the
    // paint that follows catches it up.
    if (AEvent->type() == QEvent::Paint)
        UpdateState(false);
    const bool result = QPushButton::event(AEvent);
    // After any other event handled by QPushButton, such as a press, a focus change or enabling, a
    // changed state repaints.
    if (AEvent->type() != QEvent::Paint)
        UpdateState(true);
    return result;
}

bool TcxButton::CanFade(TcxCustomLookAndFeelPainter *APainter) const
{
    // Fading needs a skin painter with native style off, menu animation enabled for the
    // application and a screen deeper than 16 bits.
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
    // Any running fade stops on each state change, so a new one always begins at frame 1.
    StopFade();
    if (CanFade(FLookAndFeel.Painter())) {
        // The calm look is taken as it is now, not as last seen: a button made default in
        // code fades from and back to the default look.
        if (state == cxbsHot && IsCalm(previous))
            StartFade(StateFor(false), state, FADE_IN_FRAMES, FADE_IN_INTERVAL);
        else if (previous == cxbsHot && IsCalm(state))
            StartFade(previous, state, FADE_OUT_FRAMES, FADE_OUT_INTERVAL);
    }
    if (ARepaint)
        update();
}

void TcxButton::StartFade(TcxButtonState AFrom, TcxButtonState ATo, int AFrames,
                          int AInterval)
{
    FFadeFrom = AFrom;
    FFadeTo = ATo;
    // Frame 1 is the first blend drawn; the timer advances it from there.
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
    // The repaint for frame FFadeFrames+1 is queued before StopFade resets the counter, and no
    // FadeStepped is sent for it.
    ++FFadeFrame;
    update();
    if (FFadeFrame > FFadeFrames)
        StopFade();
    else
        emit FadeStepped(FFadeFrame, FFadeFrames);
}
