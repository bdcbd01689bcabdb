/*
 * Checks by pixels how styled buttons draw their frame, an optional gap ring and their body for
 * each kind, state and border setting, for a window's action buttons, for focus moving by Tab and
 * at odd places in a window. Before each test, init builds a shown parent window filled with
 * Background and confirms its device pixel ratio matches QT_SCALE_FACTOR; cleanup destroys it
 * afterwards. Each test creates buttons on that parent, drives them into a state with Enter, grabs
 * an image and compares rings and inner areas through the Ring and Filled probes. The data
 * functions supply the rows, whose columns the tests read back with QFETCH.
 */
#include "styling/cxButtonZu.h"
#include "tests/support/ButtonProbes.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>

// Looks of styled buttons by pixels, in device pixels: the test runs at several display
// scales, and frames must stay one device pixel wide with bodies filling exactly.

namespace {

using ButtonProbes::Ring;
using ButtonProbes::Filled;
using ButtonProbes::Hover;

// Colour that init gives the parent window; tests expect it in the gap ring of a default-state
// button and everywhere around a button in crispInWindow.
const QColor Background(255, 255, 255);

// Counts exact colour matches over the whole image, with no tolerance for blended shades.
int CountPixels(const QImage &AImage, const QColor &AColour)
{
    int count = 0;
    for (int y = 0; y < AImage.height(); ++y) {
        for (int x = 0; x < AImage.width(); ++x)
            count += AImage.pixelColor(x, y) == AColour ? 1 : 0;
    }
    return count;
}

// Puts the button into AState the way a user or the window would.
void Enter(TcxButtonZu &AButton, TcxButtonState AState)
{
    // Normal needs no action because a fresh button starts there; callers compare State()
    // afterwards, so a state that was not reached fails before any pixel check.
    switch (AState) {
    case cxbsDefault: AButton.setDefault(true); break;
    case cxbsNormal: break;
    case cxbsHot: Hover(AButton, true); break;
    case cxbsPressed: AButton.setDown(true); break;
    case cxbsDisabled: AButton.setEnabled(false); break;
    }
}

const char *StateName(TcxButtonState AState)
{
    // Indexed directly by the state value, so the states must number 0 to 4 in this order; any
    // other value reads outside the array.
    static const char *const names[] = {"default", "normal", "hot", "pressed", "disabled"};
    return names[AState];
}

} // namespace

class tst_ZuButtonLook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void kindStateBorders_data();
    void kindStateBorders();
    void actionButtonLook_data();
    void actionButtonLook();
    void tabbingShowsDefaultState();
    void crispInWindow_data();
    void crispInWindow();

private:
    // Recreated for every test and data row; buttons live on the test function's stack, so they
    // are destroyed before cleanup resets this parent and it never deletes them a second time.
    std::unique_ptr<QWidget> FParent;
};

void tst_ZuButtonLook::initTestCase()
{
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
}

void tst_ZuButtonLook::init()
{
    FParent = std::make_unique<QWidget>();
    QPalette palette = FParent->palette();
    palette.setColor(QPalette::Window, Background);
    FParent->setPalette(palette);
    FParent->setAutoFillBackground(true);
    FParent->resize(300, 100);
    FParent->show();
    // Grabs before exposure would not draw through a real window at the display's scale.
    QVERIFY(QTest::qWaitForWindowExposed(FParent.get()));
    // Make sure the scale asked for is the one drawn at.
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    // With QT_SCALE_FACTOR=1.5 the ratio must be exactly 1.5, and without the variable it must be
    // 1; any mismatch fails at setup, before any pixel check.
    QCOMPARE(FParent->devicePixelRatioF(), scale);
}

void tst_ZuButtonLook::cleanup()
{
    FParent.reset();
}

void tst_ZuButtonLook::kindStateBorders_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("borders");
    // Indexed by the kind value, so kinds must run from 0 in this order; each kind, state and
    // border setting gives one row, named like "form, hot, borders shown".
    const char *kinds[] = {"bottom panel", "form", "positive", "negative", "warning"};
    for (int kind = buBottmPanelButton; kind <= buFormWarningButton; ++kind) {
        for (int state = cxbsDefault; state <= cxbsDisabled; ++state) {
            for (const bool borders : {false, true}) {
                QTest::addRow("%s, %s, borders %s", kinds[kind],
                              StateName(TcxButtonState(state)), borders ? "shown" : "hidden")
                    << kind << state << borders;
            }
        }
    }
}

void tst_ZuButtonLook::kindStateBorders()
{
    QFETCH(int, kind);
    QFETCH(int, state);
    QFETCH(bool, borders);
    TcxButtonZu button(FParent.get());
    button.setGeometry(10, 10, 97, 25);
    button.setText(QString());
    button.SetButtonType(TZuButtonType(kind));
    button.SetButtonBorderVisible(borders);
    button.show();
    Enter(button, TcxButtonState(state));
    QCOMPARE(int(button.State()), state);

    // The kind indexes the scheme table; at() throws if it goes past the end.
    const TZuColourScheme &scheme = ZU_COLOUR_SCHEMES.at(std::size_t(kind));
    TColor frame = 0;
    // Hot and pressed frames ignore the border setting; with borders hidden, the outer ring in
    // default, normal and disabled takes the body colour, so no separate frame shows.
    switch (TcxButtonState(state)) {
    case cxbsHot: frame = scheme.BorderColourHot; break;
    case cxbsDefault:
    case cxbsNormal: frame = borders ? scheme.BorderColourDefault : scheme.ColourDefault; break;
    case cxbsDisabled: frame = borders ? scheme.BorderColourDefault : scheme.ColourDisabled; break;
    case cxbsPressed: frame = clHighlight; break;
    }
    const TColor body = state == cxbsDisabled ? scheme.ColourDisabled : scheme.ColourDefault;
    // A default-state button has a background gap ring inside its frame, so its body begins one
    // ring further in.
    const int inset = state == cxbsDefault ? 2 : 1;

    const QImage image = button.grab().toImage();
    const qreal scale = button.devicePixelRatioF();
    // The image is in device pixels: at scale 1.5, 97 by 25 becomes qRound(145.5) by qRound(37.5),
    // that is 146 by 38.
    QCOMPARE(image.size(), QSize(qRound(97 * scale), qRound(25 * scale)));
    QCOMPARE(Ring(image, 0), ColorToQColor(frame));
    if (inset == 2)
        QCOMPARE(Ring(image, 1), Background);
    QCOMPARE(Filled(image, inset), ColorToQColor(body));
}

void tst_ZuButtonLook::actionButtonLook_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("frame");
    QTest::addColumn<QColor>("caption");
    QTest::addColumn<int>("inset");
    // Expected as the frame of the normal and default rows, where the border is hidden and the
    // outer ring shows the body.
    const QColor body(220, 226, 243);
    const QColor highlight = ColorToQColor(clHighlight);
    const QColor highlightText = ColorToQColor(clHighlightText);
    QTest::newRow("normal") << int(cxbsNormal) << body << QColor(Qt::black) << 1;
    QTest::newRow("hot") << int(cxbsHot) << QColor(66, 118, 159) << QColor(Qt::black) << 1;
    QTest::newRow("pressed") << int(cxbsPressed) << highlight << highlightText << 1;
    QTest::newRow("default") << int(cxbsDefault) << body << QColor(Qt::black) << 2;
}

// A plain form button with the settings of the window's action buttons, applied in their
// stored order, shows a light blue-grey body with a black caption and a blue hot frame.
void tst_ZuButtonLook::actionButtonLook()
{
    QFETCH(int, state);
    QFETCH(QColor, frame);
    QFETCH(QColor, caption);
    QFETCH(int, inset);
    TcxButtonZu button(FParent.get());
    // Border settings come before setButtonType and body colours after it, so which painter
    // receives each value depends on this sequence; keep it when editing.
    button.setGeometry(10, 10, 201, 29);
    button.setText(QStringLiteral("Kinnitan andmed"));
    button.setColorsDefaultText(clBlack);
    button.setColorsHot(clActiveCaption);
    button.setColorsHotText(clBlack);
    button.setLookAndFeelNativeStyle(false);
    button.setLookAndFeelSkinName(QStringLiteral("ZuFormButtonPainter"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    font.setBold(true);
    button.setFont(font);
    button.setFontColor(clWindowText);
    button.setParentFont(false);
    button.setButtonBorderVisible(false);
    button.setButtonBorderColourDefault(11184810);
    button.setButtonBorderColourHot(10450498);
    button.setButtonType(TcxButtonZu::buFormButton);
    button.setButtonColourDefault(15983324);
    button.setButtonColourHot(15983324);
    button.setButtonColourDisabled(15658734);
    button.setButtonRestoresDefaultColoursOnTypeChange(true);
    button.setButtonTextColourDefault(clBlack);
    button.show();
    Enter(button, TcxButtonState(state));
    QCOMPARE(int(button.State()), state);

    const QImage image = button.grab().toImage();
    QCOMPARE(Ring(image, 0), frame);
    if (inset == 2)
        QCOMPARE(Ring(image, 1), Background);
    // Body colour all around the caption; the hot colour slot never shows.
    QCOMPARE(Ring(image, inset), QColor(220, 226, 243));
    // Without this, the pressed row's highlight frame could be counted below as the hot colour and
    // fail the zero check.
    QVERIFY(ColorToQColor(clActiveCaption) != ColorToQColor(clHighlight));
    QCOMPARE(CountPixels(image, ColorToQColor(clActiveCaption)), 0);
    // A lower bound rather than an exact glyph count: enough pixels in the caption colour to show
    // that text was drawn.
    QVERIFY2(CountPixels(image, caption) > 20, "caption drawn in its colour");
}

// Focus, not only the default-button setting, gives the default look: the ring of background
// inside the frame moves with the focus.
void tst_ZuButtonLook::tabbingShowsDefaultState()
{
    TcxButtonZu first(FParent.get());
    first.setGeometry(10, 10, 97, 25);
    TcxButtonZu second(FParent.get());
    second.setGeometry(120, 10, 97, 25);
    for (TcxButtonZu *button : {&first, &second}) {
        button->setText(QString());
        button->SetButtonBorderVisible(true);
        button->show();
    }
    // Focus changes and the Tab key only act on an active window, so the focus checks below wait
    // for activation.
    FParent->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FParent.get()));
    first.setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(first.hasFocus());
    // The default look here comes from focus alone, since neither button calls setDefault.
    QCOMPARE(first.State(), cxbsDefault);
    QCOMPARE(second.State(), cxbsNormal);

    // Tab passes focus to the next button in the chain, which is second because it was created
    // after first.
    QTest::keyClick(&first, Qt::Key_Tab);
    QTRY_VERIFY(second.hasFocus());
    QCOMPARE(first.State(), cxbsNormal);
    QCOMPARE(second.State(), cxbsDefault);
    const QImage focused = second.grab().toImage();
    QCOMPARE(Ring(focused, 1), Background);
    // No kind is set, so the expected colours are those of the form scheme; the focused body
    // starts at ring 2 and the unfocused one at ring 1.
    QCOMPARE(Filled(focused, 2), ColorToQColor(FORM_BUTTON_DEFAULT_COLOUR));
    const QImage plain = first.grab().toImage();
    QCOMPARE(Ring(plain, 0), ColorToQColor(FORM_BUTTON_BORDER_COLOUR_DEFAULT));
    QCOMPARE(Filled(plain, 1), ColorToQColor(FORM_BUTTON_DEFAULT_COLOUR));
}

void tst_ZuButtonLook::crispInWindow_data()
{
    QTest::addColumn<QRect>("geometry");
    // Odd places and sizes put edges on half device pixels at fractional scales, for example x =
    // 11 at 1.5 lands on 16.5.
    QTest::newRow("even place") << QRect(10, 10, 97, 25);
    QTest::newRow("odd place") << QRect(11, 13, 145, 25);
    QTest::newRow("odd size") << QRect(23, 7, 201, 29);
}

// Within the window, at any place, every pixel is background, frame or body: nothing is
// blended, and the frame is one device pixel on each side.
void tst_ZuButtonLook::crispInWindow()
{
    QFETCH(QRect, geometry);
    TcxButtonZu button(FParent.get());
    button.setGeometry(geometry);
    button.setText(QString());
    button.SetButtonType(buFormPositiveButton);
    button.show();
    Enter(button, cxbsHot);

    // The whole parent is grabbed so pixels around the button are checked as well as the button
    // itself.
    const QImage image = FParent->grab().toImage();
    const QColor frame = ColorToQColor(FORM_POSITIVE_BUTTON_BORDER_COLOUR_HOT);
    const QColor body = ColorToQColor(FORM_POSITIVE_BUTTON_DEFAULT_COLOUR);
    // Starts null; each union with a frame pixel grows it into the bounding box of every
    // frame-coloured pixel.
    QRect frameArea;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            QVERIFY2(pixel == Background || pixel == frame || pixel == body,
                     qPrintable(QStringLiteral("blended pixel at %1,%2").arg(x).arg(y)));
            if (pixel == frame)
                frameArea |= QRect(x, y, 1, 1);
        }
    }
    // Relies on frame-coloured pixels lying only on the frame, so the bounding box equals the
    // button's outline.
    const QImage buttonArea = image.copy(frameArea);
    QCOMPARE(Ring(buttonArea, 0), frame);
    QCOMPARE(Filled(buttonArea, 1), body);
    const qreal scale = FParent->devicePixelRatioF();
    // Allows one device pixel of rounding: 145 at 1.5 is 217.5, so a width of 217 or 218 passes.
    QVERIFY(qAbs(frameArea.width() - geometry.width() * scale) <= 1);
    QVERIFY(qAbs(frameArea.height() - geometry.height() * scale) <= 1);
}

QTEST_MAIN(tst_ZuButtonLook)
#include "tst_zubuttonlook.moc"
