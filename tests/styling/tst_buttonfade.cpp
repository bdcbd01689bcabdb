#include "styling/cxButtonZu.h"
#include "tests/support/ButtonProbes.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>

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

struct TFrame {
    int Frame;
    int Count;
    QColor Corner;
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
    palette.setColor(QPalette::Window, Qt::white);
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
        FFrames.append({AFrame, ACount, image.pixelColor(0, 0),
                        image.pixelColor(image.width() / 2, image.height() / 2)});
    });
}

void tst_ButtonFade::cleanup()
{
    FParent.reset();
    FButton = nullptr;
}

void tst_ButtonFade::fadesInAndOut_data()
{
    QTest::addColumn<bool>("fromDefault");
    QTest::newRow("from normal") << false;
    QTest::newRow("from default") << true;
}

void tst_ButtonFade::fadesInAndOut()
{
    QFETCH(bool, fromDefault);
    FButton->clearFocus();
    FButton->setDefault(fromDefault);
    const TcxButtonState calm = fromDefault ? cxbsDefault : cxbsNormal;
    QCOMPARE(FButton->State(), calm);
    const QColor body = ColorToQColor(FORM_BUTTON_DEFAULT_COLOUR);

    Hover(*FButton, true);
    QCOMPARE(FButton->State(), cxbsHot);
    QVERIFY(FButton->IsFading());
    QTRY_VERIFY(!FButton->IsFading());
    QCOMPARE(FFrames.size(), 4);
    qreal last = 0;
    for (int i = 0; i < FFrames.size(); ++i) {
        QCOMPARE(FFrames[i].Frame, i + 1);
        QCOMPARE(FFrames[i].Count, 4);
        const qreal position = BlendPosition(FFrames[i].Corner, NormalFrame, HotFrame);
        QVERIFY2(position > last && position < 1, qPrintable(FFrames[i].Corner.name()));
        last = position;
        QCOMPARE(FFrames[i].Centre, body);
    }
    QImage image = FButton->grab().toImage();
    QCOMPARE(image.pixelColor(0, 0), HotFrame);

    FFrames.clear();
    Hover(*FButton, false);
    QCOMPARE(FButton->State(), calm);
    QTRY_VERIFY(!FButton->IsFading());
    QCOMPARE(FFrames.size(), 12);
    last = 1;
    for (int i = 0; i < FFrames.size(); ++i) {
        QCOMPARE(FFrames[i].Count, 12);
        const qreal position = BlendPosition(FFrames[i].Corner, NormalFrame, HotFrame);
        QVERIFY2(position < last && position > 0, qPrintable(FFrames[i].Corner.name()));
        last = position;
    }
    image = FButton->grab().toImage();
    QCOMPARE(image.pixelColor(0, 0), NormalFrame);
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
    QTRY_VERIFY(!FButton->IsFading());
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
