#include "styling/cxButtonZu.h"
#include "tests/support/ButtonProbes.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>
#include <QTimer>

// The hot-tracking fade of skinned buttons: blends of the two looks between normal and hot.

namespace {

using ButtonProbes::Hover;

const QColor NormalFrame = ColorToQColor(FORM_BUTTON_DEFAULT_COLOUR);   // borders hidden
const QColor HotFrame = ColorToQColor(FORM_BUTTON_BORDER_COLOUR_HOT);

// Position of AColour on the way from AFrom to ATo, 0 to 1; -1 when it is not a blend of the
// two (channels disagreeing by more than rounding).
qreal BlendPosition(const QColor &AColour, const QColor &AFrom, const QColor &ATo)
{
    const int from[] = {AFrom.red(), AFrom.green(), AFrom.blue()};
    const int to[] = {ATo.red(), ATo.green(), ATo.blue()};
    const int at[] = {AColour.red(), AColour.green(), AColour.blue()};
    int widest = 0;
    for (int i = 1; i < 3; ++i) {
        if (qAbs(to[i] - from[i]) > qAbs(to[widest] - from[widest]))
            widest = i;
    }
    const qreal position = qreal(at[widest] - from[widest]) / (to[widest] - from[widest]);
    for (int i = 0; i < 3; ++i) {
        if (qAbs(from[i] + position * (to[i] - from[i]) - at[i]) > 2)
            return -1;
    }
    return position;
}

const QColor Background(255, 255, 255);

// What one frame of a fade shows: the frame's corner, the ring just inside it (background in
// the default look, body otherwise) and the centre of the body.
struct TFrame {
    int Frame;
    int Count;
    QColor Corner;
    QColor Ring;
    QColor Centre;
};

} // namespace

class tst_ButtonFade : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fadesInAndOut_data();
    void fadesInAndOut();
    void otherChangeCancels();
    void switchesAtOnceWithoutAnimation();

private:
    // The timer that steps the running fade.
    QTimer *FadeTimer() const;
    // Steps the fade as its timer would, frame by frame, until it ends; checks the interval at
    // every step. Returns the number of steps taken.
    int RunFade(int AInterval);

    std::unique_ptr<QWidget> FParent;
    TcxButtonZu *FButton = nullptr;
    QList<TFrame> FFrames;
};

void tst_ButtonFade::init()
{
    QApplication::setEffectEnabled(Qt::UI_General, true);
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, true);
    QVERIFY(QApplication::isEffectEnabled(Qt::UI_AnimateMenu));
    FParent = std::make_unique<QWidget>();
    QPalette palette = FParent->palette();
    palette.setColor(QPalette::Window, Background);
    FParent->setPalette(palette);
    FParent->resize(200, 60);
    FButton = new TcxButtonZu(FParent.get());
    FButton->setGeometry(10, 10, 97, 25);
    FButton->setText(QString());
    FButton->SetButtonBorderVisible(false);
    FParent->show();
    QVERIFY(QTest::qWaitForWindowExposed(FParent.get()));
    FFrames.clear();
    connect(FButton, &TcxButton::FadeStepped, this, [this](int AFrame, int ACount) {
        const QImage image = FButton->grab().toImage();
        FFrames.append({AFrame, ACount, image.pixelColor(0, 0), image.pixelColor(1, 1),
                        image.pixelColor(image.width() / 2, image.height() / 2)});
    });
}

void tst_ButtonFade::cleanup()
{
    FParent.reset();
    FButton = nullptr;
}

QTimer *tst_ButtonFade::FadeTimer() const
{
    return FButton->findChild<QTimer *>(QStringLiteral("FadeTimer"));
}

int tst_ButtonFade::RunFade(int AInterval)
{
    QTimer *timer = FadeTimer();
    int steps = 0;
    while (timer && timer->isActive() && steps < 100) {
        if (timer->interval() != AInterval || timer->timerType() != Qt::PreciseTimer)
            return -1;
        QMetaObject::invokeMethod(timer, "timeout");
        ++steps;
    }
    return steps;
}

void tst_ButtonFade::fadesInAndOut_data()
{
    QTest::addColumn<bool>("fromDefault");
    QTest::newRow("from normal") << false;
    QTest::newRow("from default") << true;
}

// The schedule is taken from the fade's own timer and stepped by hand: four frames 10 ms apart
// into the hot look, twelve 20 ms apart out of it, each a blend between the two looks.
void tst_ButtonFade::fadesInAndOut()
{
    QFETCH(bool, fromDefault);
    FButton->clearFocus();
    // Made default in code, with no event in between: the fade must still start from the
    // default look, whose ring shows the background.
    FButton->setDefault(fromDefault);
    const TcxButtonState calm = fromDefault ? cxbsDefault : cxbsNormal;
    QCOMPARE(FButton->State(), calm);
    const QColor body = ColorToQColor(FORM_BUTTON_DEFAULT_COLOUR);
    const QColor calmRing = fromDefault ? Background : body;

    Hover(*FButton, true);
    QCOMPARE(FButton->State(), cxbsHot);
    QVERIFY(FButton->IsFading());
    QVERIFY(FadeTimer());
    QCOMPARE(FadeTimer()->interval(), 10);
    // The first frame shows at once; the timer brings the other three and then the end.
    QCOMPARE(RunFade(10), 4);
    QVERIFY(!FButton->IsFading());
    QCOMPARE(FFrames.size(), 4);
    qreal last = 0;
    qreal lastRing = 0;
    for (int i = 0; i < FFrames.size(); ++i) {
        QCOMPARE(FFrames[i].Frame, i + 1);
        QCOMPARE(FFrames[i].Count, 4);
        const qreal position = BlendPosition(FFrames[i].Corner, NormalFrame, HotFrame);
        QVERIFY2(position > last && position < 1, qPrintable(FFrames[i].Corner.name()));
        last = position;
        QCOMPARE(FFrames[i].Centre, body);
        if (fromDefault) {
            const qreal ring = BlendPosition(FFrames[i].Ring, calmRing, body);
            QVERIFY2(ring > lastRing && ring < 1, qPrintable(FFrames[i].Ring.name()));
            lastRing = ring;
        } else {
            QCOMPARE(FFrames[i].Ring, body);
        }
    }
    QImage image = FButton->grab().toImage();
    QCOMPARE(image.pixelColor(0, 0), HotFrame);
    QCOMPARE(image.pixelColor(1, 1), body);

    FFrames.clear();
    Hover(*FButton, false);
    QCOMPARE(FButton->State(), calm);
    QVERIFY(FButton->IsFading());
    QCOMPARE(FadeTimer()->interval(), 20);
    QCOMPARE(RunFade(20), 12);
    QVERIFY(!FButton->IsFading());
    QCOMPARE(FFrames.size(), 12);
    last = 1;
    lastRing = 1;
    for (int i = 0; i < FFrames.size(); ++i) {
        QCOMPARE(FFrames[i].Frame, i + 1);
        QCOMPARE(FFrames[i].Count, 12);
        const qreal position = BlendPosition(FFrames[i].Corner, NormalFrame, HotFrame);
        QVERIFY2(position < last && position > 0, qPrintable(FFrames[i].Corner.name()));
        last = position;
        if (fromDefault) {
            const qreal ring = BlendPosition(FFrames[i].Ring, calmRing, body);
            QVERIFY2(ring < lastRing && ring > 0, qPrintable(FFrames[i].Ring.name()));
            lastRing = ring;
        }
    }
    image = FButton->grab().toImage();
    QCOMPARE(image.pixelColor(0, 0), NormalFrame);
    QCOMPARE(image.pixelColor(1, 1), calmRing);
}

void tst_ButtonFade::otherChangeCancels()
{
    Hover(*FButton, true);
    QVERIFY(FButton->IsFading());
    FButton->setEnabled(false);
    QVERIFY(!FButton->IsFading());
    const QImage image = FButton->grab().toImage();
    QCOMPARE(image.pixelColor(0, 0), ColorToQColor(FORM_BUTTON_DISABLED_COLOUR));

    // Pressing a hot button switches to the pressed look at once.
    FButton->setEnabled(true);
    RunFade(10);
    QVERIFY(!FButton->IsFading());
    QTest::mousePress(FButton, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(FButton->State(), cxbsPressed);
    QVERIFY(!FButton->IsFading());
    QTest::mouseRelease(FButton, Qt::LeftButton, {}, QPoint(5, 5));
}

void tst_ButtonFade::switchesAtOnceWithoutAnimation()
{
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
    Hover(*FButton, true);
    QVERIFY(!FButton->IsFading());
    QCOMPARE(FButton->grab().toImage().pixelColor(0, 0), HotFrame);
    Hover(*FButton, false);
    QVERIFY(!FButton->IsFading());
    QCOMPARE(FButton->grab().toImage().pixelColor(0, 0), NormalFrame);
    QVERIFY(FFrames.isEmpty());
}

QTEST_MAIN(tst_ButtonFade)
#include "tst_buttonfade.moc"
