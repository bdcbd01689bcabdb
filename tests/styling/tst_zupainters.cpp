/*
 * Checks the five Zu button painters: their look-and-feel names and style, the colour scheme
 * stored for each button type, and what DrawScaledButton paints in each button state. The drawing
 * tests give a painter distinct colours through SetDistinctColours and render it with Draw into a
 * small transparent image. They then read the outer ring and the inner rectangle back with Ring
 * and Filled from ButtonProbes. A colour drawn in the wrong place, or a field that is ignored,
 * then shows up as a wrong or invalid colour.
 */
#include "platform/lookandfeel/cxLookAndFeelPaintersManager.h"
#include "platform/lookandfeel/cxUltraFlatLookAndFeelPainter.h"
#include "styling/ZuLookAndFeelPainters.h"
#include "styling/cxButtonZu.h"
#include "tests/support/ButtonProbes.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <memory>

namespace {

using ButtonProbes::Ring;
using ButtonProbes::Filled;

// Distinct colours for every painter field, so a field drawn in the wrong place shows.
constexpr TColor Hot = 0x00010101;
constexpr TColor Body = 0x00020202;
constexpr TColor Disabled = 0x00030303;
constexpr TColor BorderHot = 0x00040404;
constexpr TColor BorderDefault = 0x00050505;

// Sets all five colour fields and border visibility. The visibility flag decides what drawTable
// expects in the outer ring: for the default, normal and disabled states the ring shows
// BorderDefault when borders are shown, and the body colour when they are hidden.
void SetDistinctColours(TzuButtonPainter &APainter, bool ABordersVisible)
{
    APainter.SetButtonColourHot(Hot);
    APainter.SetButtonColourDefault(Body);
    APainter.SetButtonColourDisabled(Disabled);
    APainter.SetButtonBorderColourHot(BorderHot);
    APainter.SetButtonBorderColourDefault(BorderDefault);
    APainter.SetButtonBorderVisible(ABordersVisible);
}

// Renders one button at scale 1.0 into a new 30×12 image cleared to transparent. Pixels the
// painter leaves alone therefore read back as transparent, which is how drawTable sees the gap
// left in the default state. Ring depth 0 is the image's outermost pixel line.
QImage Draw(const TzuButtonPainter &APainter, TcxButtonState AState, bool ADrawBorder = true)
{
    QImage image(30, 12, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    // The proposed colour is always replaced by the painter's own.
    APainter.DrawScaledButton(&canvas, image.rect(), AState, false, TcxScaleFactor{1.0},
                              ADrawBorder, false, cxbpButton, clLime);
    return image;
}

} // namespace

// QTest runs each private slot as a test, and each *_data slot supplies the rows for the slot of
// the same name.
class tst_ZuPainters : public QObject
{
    Q_OBJECT

private slots:
    void namesAndStyle();
    void schemeTable_data();
    void schemeTable();
    void newPainterIsZeroAndDrawsBlack_data();
    void newPainterIsZeroAndDrawsBlack();
    void drawTable_data();
    void drawTable();
    void hotColourDrawsNothing();
    void withoutBorderBodyFillsAll();
    void defaultColourTakesUltraFlatColour();
};

// The painters are listed in TZuButtonType order, so index i is both the painter and the enum
// value. Each name is checked through the painter and through ZuPainterName. The inner loop
// compares every pair exactly once with the manager's CompareNames, 10 comparisons for five names.
void tst_ZuPainters::namesAndStyle()
{
    std::unique_ptr<TzuButtonPainter> painters[] = {
        std::make_unique<TZuBottmPanelButtonPainter>(),
        std::make_unique<TZuFormButtonPainter>(),
        std::make_unique<TZuFormPositiveButtonPainter>(),
        std::make_unique<TZuFormNegativeButtonPainter>(),
        std::make_unique<TZuFormWarningButtonPainter>(),
    };
    const QStringList names = {"ZuBottmPanelButtonPainter", "ZuFormButtonPainter",
                               "ZuFormPositiveButtonPainter", "ZuFormNegativeButtonPainter",
                               "ZuFormWarningButtonPainter"};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(painters[i]->LookAndFeelName(), names[i]);
        QCOMPARE(ZuPainterName(TZuButtonType(i)), names[i]);
        QCOMPARE(painters[i]->LookAndFeelStyle(), lfsSkin);
        for (int j = 0; j < i; ++j)
            QVERIFY(TcxLookAndFeelPaintersManager::CompareNames(names[i], names[j]) != 0);
    }
    // Pins the enum values the loop relies on: TZuButtonType(i) for i from 0 to 4 must reach
    // buFormWarningButton as 4, the type is one byte wide, and lfsSkin is 5.
    QCOMPARE(int(lfsSkin), 5);
    QCOMPARE(sizeof(TZuButtonType), std::size_t(1));
    QCOMPARE(int(buFormWarningButton), 4);
}

// Gives one row per button type. The six colours are listed in the order schemeTable reads the
// fields: BorderColourDefault, BorderColourHot, ColourDefault, ColourHot, ColourDisabled,
// TextColourDefault.
void tst_ZuPainters::schemeTable_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("colours");
    QTest::newRow("bottom panel") << int(buBottmPanelButton)
        << QList<int>{0x00F3E2DC, 0x009F7642, 0x00F3E2DC, 0x00F3E2DC, 0x00F3E2DC, 0x00333333};
    QTest::newRow("form") << int(buFormButton)
        << QList<int>{0x00AAAAAA, 0x009F7642, 0x00AAAAAA, 0x00AAAAAA, 0x00EEEEEE, 0x00FFFFFF};
    QTest::newRow("positive") << int(buFormPositiveButton)
        << QList<int>{0x0075B848, 0x009F7642, 0x0075B848, 0x00568934, 0x0075B848, 0x00FFFFFF};
    QTest::newRow("negative") << int(buFormNegativeButton)
        << QList<int>{0x007171EB, 0x009F7642, 0x007171EB, 0x004D4DCD, 0x007171EB, 0x00FFFFFF};
    QTest::newRow("warning") << int(buFormWarningButton)
        << QList<int>{0x0051ACFF, 0x009F7642, 0x0051ACFF, 0x001A92FF, 0x0051ACFF, 0x00FFFFFF};
}

void tst_ZuPainters::schemeTable()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, colours);
    // The enum value is used directly as the table index, so ZU_COLOUR_SCHEMES must be ordered
    // like TZuButtonType.
    const TZuColourScheme &scheme = ZU_COLOUR_SCHEMES.at(std::size_t(kind));
    const QList<int> actual = {scheme.BorderColourDefault, scheme.BorderColourHot,
                               scheme.ColourDefault,       scheme.ColourHot,
                               scheme.ColourDisabled,      scheme.TextColourDefault};
    QCOMPARE(actual, colours);
}

// inset is where the single-coloured body begins. It is 2 in the default state, which leaves the
// ring at depth 1 unpainted, and 1 in every other state.
void tst_ZuPainters::newPainterIsZeroAndDrawsBlack_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("inset");
    QTest::newRow("default") << int(cxbsDefault) << 2;
    QTest::newRow("normal") << int(cxbsNormal) << 1;
    QTest::newRow("hot") << int(cxbsHot) << 1;
    QTest::newRow("pressed") << int(cxbsPressed) << 1;
    QTest::newRow("disabled") << int(cxbsDisabled) << 1;
}

// A new warning painter starts with every colour at 0, borders hidden and a type of
// buBottmPanelButton. Drawn with those zero colours it gives a black frame and a black body,
// except in the pressed state, whose frame is the system highlight colour.
void tst_ZuPainters::newPainterIsZeroAndDrawsBlack()
{
    QFETCH(int, state);
    QFETCH(int, inset);
    TZuFormWarningButtonPainter painter;
    QCOMPARE(painter.ButtonColourHot(), 0);
    QCOMPARE(painter.ButtonColourDefault(), 0);
    QCOMPARE(painter.ButtonColourDisabled(), 0);
    QCOMPARE(painter.ButtonBorderColourHot(), 0);
    QCOMPARE(painter.ButtonBorderColourDefault(), 0);
    QCOMPARE(painter.ButtonBorderVisible(), false);
    QCOMPARE(painter.ButtonType(), buBottmPanelButton);
    QCOMPARE(painter.ButtonTextColourDefault(), 0);

    const QImage image = Draw(painter, TcxButtonState(state));
    const QColor frame = state == cxbsPressed ? ColorToQColor(clHighlight) : QColor(Qt::black);
    QCOMPARE(Ring(image, 0), frame);
    QCOMPARE(Filled(image, inset), QColor(Qt::black));
}

// Expected frame and body per state and border setting, 10 rows. The hot frame is BorderHot even
// with borders hidden, and the pressed frame is always the highlight colour. Only the disabled
// state fills its body with Disabled, and no row expects Hot anywhere. For example, "default,
// borders hidden" expects a Body frame and a Body fill from inset 2.
void tst_ZuPainters::drawTable_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("borders");
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("body");
    QTest::addColumn<int>("inset");
    // The highlight colour is sent through both conversions, so the int stored here turns back
    // into the same QColor that drawTable compares against.
    const int highlight = QColorToColor(ColorToQColor(clHighlight));
    for (const bool borders : {true, false}) {
        const char *b = borders ? "shown" : "hidden";
        QTest::addRow("hot, borders %s", b) << int(cxbsHot) << borders << int(BorderHot)
                                            << int(Body) << 1;
        QTest::addRow("default, borders %s", b)
            << int(cxbsDefault) << borders << int(borders ? BorderDefault : Body) << int(Body)
            << 2;
        QTest::addRow("normal, borders %s", b)
            << int(cxbsNormal) << borders << int(borders ? BorderDefault : Body) << int(Body) << 1;
        QTest::addRow("disabled, borders %s", b)
            << int(cxbsDisabled) << borders << int(borders ? BorderDefault : Disabled)
            << int(Disabled) << 1;
        QTest::addRow("pressed, borders %s", b) << int(cxbsPressed) << borders << highlight
                                                << int(Body) << 1;
    }
}

void tst_ZuPainters::drawTable()
{
    QFETCH(int, state);
    QFETCH(bool, borders);
    QFETCH(int, frame);
    QFETCH(int, body);
    QFETCH(int, inset);
    TZuFormButtonPainter painter;
    SetDistinctColours(painter, borders);
    const QImage image = Draw(painter, TcxButtonState(state));
    QCOMPARE(Ring(image, 0), ColorToQColor(frame));
    QCOMPARE(Filled(image, inset), ColorToQColor(body));
    // In the default state the ring between frame and body is left for the background.
    if (inset == 2)
        QCOMPARE(Ring(image, 1), QColor(Qt::transparent));
}

// For every state, changing the hot colour to clRed must leave the image pixel for pixel the same,
// so ButtonColourHot never reaches the drawing. Hot is restored after each state so that every
// state's baseline is drawn with the same fields.
void tst_ZuPainters::hotColourDrawsNothing()
{
    TZuFormPositiveButtonPainter painter;
    SetDistinctColours(painter, true);
    for (const TcxButtonState state : {cxbsDefault, cxbsNormal, cxbsHot, cxbsPressed,
                                       cxbsDisabled}) {
        const QImage before = Draw(painter, state);
        painter.SetButtonColourHot(clRed);
        QCOMPARE(Draw(painter, state), before);
        painter.SetButtonColourHot(Hot);
    }
}

// With ADrawBorder false there is no frame ring, so the whole image from depth 0 is one colour:
// Body when hot and Disabled when disabled.
void tst_ZuPainters::withoutBorderBodyFillsAll()
{
    TZuFormButtonPainter painter;
    SetDistinctColours(painter, true);
    QCOMPARE(Filled(Draw(painter, cxbsHot, false), 0), ColorToQColor(Body));
    QCOMPARE(Filled(Draw(painter, cxbsDisabled, false), 0), ColorToQColor(Disabled));
}

// With clDefault as the default colour, the body follows
// TcxUltraFlatLookAndFeelPainter::ButtonColor for the normal, hot and pressed states. The last
// check pins the normal state of that colour to clBtnFace.
void tst_ZuPainters::defaultColourTakesUltraFlatColour()
{
    TZuFormButtonPainter painter;
    painter.SetButtonColourDefault(clDefault);
    TcxUltraFlatLookAndFeelPainter ultraFlat;
    for (const TcxButtonState state : {cxbsNormal, cxbsHot, cxbsPressed}) {
        QCOMPARE(Filled(Draw(painter, state), 1),
                 ColorToQColor(ultraFlat.ButtonColor(state)));
    }
    QCOMPARE(ColorToQColor(ultraFlat.ButtonColor(cxbsNormal)), ColorToQColor(clBtnFace));
}

// QTEST_MAIN supplies main() and runs the slots. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(tst_ZuPainters)
#include "tst_zupainters.moc"
