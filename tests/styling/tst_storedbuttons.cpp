#include "styling/cxButtonZu.h"

#include "ui_StoredButtons.h"

#include <QTest>

// Buttons built from a Designer description, their properties applied in stored order. Runs
// in a process of its own, so the painters start as nobody has written them.

namespace {

TzuButtonPainter *RegisteredPainter(TZuButtonType AKind)
{
    TcxCustomLookAndFeelPainter *painter = nullptr;
    cxLookAndFeelPaintersManager().GetPainter(ZuPainterName(AKind), painter);
    return dynamic_cast<TzuButtonPainter *>(painter);
}

} // namespace

class tst_StoredButtons : public QObject
{
    Q_OBJECT

private slots:
    void loadsInStoredOrder();
    void unwrittenPainterDrawsBlack();
};

void tst_StoredButtons::loadsInStoredOrder()
{
    QWidget form;
    Ui::StoredButtons ui;
    ui.setupUi(&form);
    TcxButtonZu &plain = *ui.cxButtonZuKinnita;
    TcxButtonZu &positive = *ui.cxButtonZuSalvesta;

    // The plain form button holds its own slots and settings.
    QCOMPARE(plain.text(), QStringLiteral("Kinnitan andmed"));
    QCOMPARE(plain.geometry(), QRect(10, 10, 201, 29));
    QCOMPARE(plain.GetButtonType(), buFormButton);
    QCOMPARE(plain.Colors().DefaultText(), clBlack);
    QCOMPARE(plain.Colors().HotText(), clBlack);
    QCOMPARE(plain.Colors().Hot(), clActiveCaption);
    QVERIFY(!plain.LookAndFeel().NativeStyle());
    QCOMPARE(plain.LookAndFeel().SkinName(), QStringLiteral("ZuFormButtonPainter"));
    QCOMPARE(plain.OptionsImageImageIndex(), 2);
    QCOMPARE(plain.font().family(), QStringLiteral("Arial"));
    QCOMPARE(plain.font().pointSize(), 12);
    QVERIFY(plain.font().bold());
    QCOMPARE(plain.FontColor(), clWindowText);
    QVERIFY(!plain.ParentFont());
    QVERIFY(plain.ButtonRestoresDefaultColoursOnTypeChange());

    // The positive button's painter: scheme borders, stored body and text colours, and the
    // border visibility it had, since the stored one went elsewhere.
    TzuButtonPainter *positivePainter = RegisteredPainter(buFormPositiveButton);
    QCOMPARE(positive.GetButtonType(), buFormPositiveButton);
    QVERIFY(!positive.ButtonRestoresDefaultColoursOnTypeChange());
    QCOMPARE(positive.Painter(), positivePainter);
    QVERIFY(!positivePainter->ButtonBorderVisible());
    QCOMPARE(positivePainter->ButtonBorderColourDefault(),
             FORM_POSITIVE_BUTTON_BORDER_COLOUR_DEFAULT);
    QCOMPARE(positivePainter->ButtonBorderColourHot(), FORM_POSITIVE_BUTTON_BORDER_COLOUR_HOT);
    QCOMPARE(positivePainter->ButtonColourDefault(), 7714888);
    QCOMPARE(positivePainter->ButtonColourHot(), 5671220);
    QCOMPARE(positivePainter->ButtonTextColourDefault(), int(clWhite));

    // The plain form painter: constructing the second button wrote the form scheme again, and
    // the second button's stored border settings arrived while it was still a form button.
    TzuButtonPainter *formPainter = RegisteredPainter(buFormButton);
    QVERIFY(formPainter->ButtonBorderVisible());
    QCOMPARE(formPainter->ButtonBorderColourDefault(), int(clRed));
    QCOMPARE(formPainter->ButtonBorderColourHot(), 65280);
    QCOMPARE(formPainter->ButtonColourDefault(), FORM_BUTTON_DEFAULT_COLOUR);
    QCOMPARE(formPainter->ButtonColourDisabled(), FORM_BUTTON_DISABLED_COLOUR);
    QCOMPARE(formPainter->ButtonTextColourDefault(), FORM_BUTTON_DEFAULT_TEXT_COLOUR);

    // So the plain button shows a red frame around the grey form body, with its own black
    // caption.
    const QImage image = plain.grab().toImage();
    QCOMPARE(image.pixelColor(0, 0), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(2, 2), QColor(170, 170, 170));
    TColor body = clNone;
    TFont font;
    plain.CalculateDrawParams(cxbsNormal, body, font);
    QCOMPARE(font.Color, clBlack);
}

// No button has written the warning painter yet: a button switched to that kind without
// restoring the scheme draws black, except for the highlight frame while pressed.
void tst_StoredButtons::unwrittenPainterDrawsBlack()
{
    QWidget parent;
    TcxButtonZu button(&parent);
    button.setText(QString());
    button.setButtonRestoresDefaultColoursOnTypeChange(false);
    button.SetButtonType(buFormWarningButton);
    QCOMPARE(button.GetColourDefault(), clBlack);
    QImage image = button.grab().toImage();
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::black));
    button.setDown(true);
    image = button.grab().toImage();
    QCOMPARE(image.pixelColor(0, 0), ColorToQColor(clHighlight));
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::black));
}

QTEST_MAIN(tst_StoredButtons)
#include "tst_storedbuttons.moc"
