/*
 * Checks the colour helpers against Qt: how a TColor value lays out its red, green and blue bytes,
 * how system colours resolve through the application palette, which special values stay apart, and
 * how text parses to colours and back. Tests that change the palette set the saved one back at
 * their end, so later rows start from the default palette.
 */
#include "platform/graphics/Graphics.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTest>

class tst_Colour : public QObject
{
    Q_OBJECT

private slots:
    void rgbLayout();
    void systemColoursFollowPalette_data();
    void systemColoursFollowPalette();
    void captionApartFromHighlight();
    void specialValues();
    void parse_data();
    void parse();
    void nameRoundTrip();
};

void tst_Colour::rgbLayout()
{
    QCOMPARE(ColorToQColor(clRed), QColor(255, 0, 0));
    QCOMPARE(ColorToQColor(clBlue), QColor(0, 0, 255));
    // The low byte is red: 0x00F3E2DC gives red 0xDC = 220, green 0xE2 = 226 and blue 0xF3 = 243.
    QCOMPARE(ColorToQColor(0x00F3E2DC), QColor(220, 226, 243));
    // Packing the other way: red 66 = 0x42, green 118 = 0x76 and blue 159 = 0x9F give 0x009F7642,
    // and ColorToRGB leaves a plain colour unchanged.
    QCOMPARE(QColorToColor(QColor(66, 118, 159)), 0x009F7642);
    QCOMPARE(ColorToRGB(0x009F7642), 0x009F7642);
    QVERIFY(!IsSystemColor(clWhite));
    QVERIFY(IsSystemColor(clWindowText));
}

void tst_Colour::systemColoursFollowPalette_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("role");
    QTest::newRow("window text") << int(clWindowText) << int(QPalette::WindowText);
    QTest::newRow("highlight") << int(clHighlight) << int(QPalette::Highlight);
    // Active caption follows the Link role here, not a caption role.
    QTest::newRow("active caption") << int(clActiveCaption) << int(QPalette::Link);
    QTest::newRow("highlight text") << int(clHighlightText) << int(QPalette::HighlightedText);
    QTest::newRow("button face") << int(clBtnFace) << int(QPalette::Button);
    QTest::newRow("button shadow") << int(clBtnShadow) << int(QPalette::Dark);
    QTest::newRow("button text") << int(clBtnText) << int(QPalette::ButtonText);
}

void tst_Colour::systemColoursFollowPalette()
{
    QFETCH(int, colour);
    QFETCH(int, role);
    QPalette palette = QGuiApplication::palette();
    const QColor probe(12, 34, 56);
    // Both the Active and Inactive groups get the probe, so the check holds whichever group the
    // lookup reads.
    palette.setColor(QPalette::Active, QPalette::ColorRole(role), probe);
    palette.setColor(QPalette::Inactive, QPalette::ColorRole(role), probe);
    const QPalette saved = QGuiApplication::palette();
    QGuiApplication::setPalette(palette);
    QCOMPARE(ColorToQColor(colour), probe);
    // ColorToRGB resolves system colours through the palette as well, so both paths must agree on
    // the probe.
    QCOMPARE(ColorToRGB(colour), QColorToColor(probe));
    QGuiApplication::setPalette(saved);
}

// A pressed frame (highlight) and an active-caption colour must be told apart: they follow
// different palette roles, and differ in the default palette.
void tst_Colour::captionApartFromHighlight()
{
    // Compared in the untouched default palette, before any role is changed.
    QVERIFY(ColorToRGB(clActiveCaption) != ColorToRGB(clHighlight));
    const QPalette saved = QGuiApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Highlight, QColor(10, 20, 30));
    QGuiApplication::setPalette(palette);
    QCOMPARE(ColorToQColor(clHighlight), QColor(10, 20, 30));
    QCOMPARE(ColorToQColor(clActiveCaption), saved.color(QPalette::Active, QPalette::Link));
    QGuiApplication::setPalette(saved);
}

void tst_Colour::specialValues()
{
    QCOMPARE(int(clDefault), 0x20000000);
    QCOMPARE(int(clNone), 0x1FFFFFFF);
    QCOMPARE(quint32(clActiveCaption), 0xFF000002u);
    // clDefault gives an invalid QColor, clNone a fully transparent one, and ColorToRGB passes
    // clDefault through as it is.
    QVERIFY(!ColorToQColor(clDefault).isValid());
    QCOMPARE(ColorToQColor(clNone).alpha(), 0);
    QCOMPARE(ColorToRGB(clDefault), clDefault);
}

void tst_Colour::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("colour");
    QTest::newRow("name") << "clBlack" << true << int(clBlack);
    QTest::newRow("name, any case") << "CLACTIVECAPTION" << true << int(clActiveCaption);
    QTest::newRow("window text") << "clWindowText" << true << int(clWindowText);
    QTest::newRow("decimal") << "15983324" << true << 0x00F3E2DC;
    // Decimal text is read as 32 bits, signed or unsigned: -16777208 and 4278190088 are both
    // 0xFF000008, the value of clWindowText.
    QTest::newRow("negative system colour") << "-16777208" << true << int(clWindowText);
    QTest::newRow("unsigned system colour") << "4278190088" << true << int(clWindowText);
    QTest::newRow("spaces") << " 11184810 " << true << 0x00AAAAAA;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("unknown name") << "clBlak" << false << 0;
    QTest::newRow("hex is not decimal") << "0xAAAAAA" << false << 0;
    // 4294967296 is 2^32 and no longer fits 32 bits; surrounding spaces are trimmed, but other
    // trailing text makes the whole string fail.
    QTest::newRow("too large") << "4294967296" << false << 0;
    QTest::newRow("trailing junk") << "123abc" << false << 0;
}

void tst_Colour::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, colour);
    // Failure shows as an empty optional rather than a fallback colour.
    const std::optional<TColor> parsed = StringToColor(text);
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, colour);
}

void tst_Colour::nameRoundTrip()
{
    // Named colours print by name and others as decimal, and the text for clDefault parses back to
    // clDefault.
    QCOMPARE(ColorToString(clActiveCaption), QStringLiteral("clActiveCaption"));
    QCOMPARE(ColorToString(0x009F7642), QStringLiteral("10450498"));
    QCOMPARE(StringToColor(ColorToString(clDefault)), std::optional<TColor>(clDefault));
}

QTEST_MAIN(tst_Colour)
#include "tst_colour.moc"
