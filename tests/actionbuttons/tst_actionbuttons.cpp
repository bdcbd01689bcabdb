// The window's four action buttons as its description builds them: the shared plain form
// painter ends with the described colours, each button with black captions, and clicking or
// pressing Space changes no data.
#include "platform/application/Application.h"
#include "platform/dataset/Field.h"
#include "styling/cxButtonZu.h"
#include "tests/support/ButtonProbes.h"
#include "window/IsikuandmedPats.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

// Each slot gets a fresh window from init. The painters live in the global registry and outlive
// it, so a slot sees the colours the latest window's description left in them.
class tst_ActionButtons : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sharedPainterState();
    void buttons_data();
    void buttons();
    void defaultLookShowsSectionBackground();
    void clicksChangeNoData();

private:
    QList<TcxButtonZu *> Buttons() const;
    std::unique_ptr<TfmIsikuAndmed> FWindow;
};

void tst_ActionButtons::init()
{
    FWindow = std::make_unique<TfmIsikuAndmed>();
    FWindow->AfterConstruction();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
}

void tst_ActionButtons::cleanup()
{
    // Destroys the window and its buttons; the registered painters stay.
    FWindow.reset();
}

QList<TcxButtonZu *> tst_ActionButtons::Buttons() const
{
    return {FWindow->cxButtonZuLisaKontaktisik, FWindow->cxButtonZuKustutaKontaktisik,
            FWindow->cxButtonZuPoordumisePohjus, FWindow->cxButtonZuKinnita};
}

void tst_ActionButtons::sharedPainterState()
{
    TcxCustomLookAndFeelPainter *found = nullptr;
    // Looks the painter up by the plain form kind's registry name, the name
    // ZuPainterName(buFormButton) returns.
    QVERIFY(cxLookAndFeelPaintersManager().GetPainter(u"ZuFormButtonPainter", found));
    auto *painter = dynamic_cast<TzuButtonPainter *>(found);
    QVERIFY(painter);
    QCOMPARE(painter->ButtonBorderVisible(), false);
    // Both border colours equal the form scheme's, so the description's writes and SetButtonType's
    // agree.
    QCOMPARE(painter->ButtonBorderColourDefault(), TColor(0x00AAAAAA));
    QCOMPARE(painter->ButtonBorderColourHot(), TColor(0x009F7642));
    // 0x00F3E2DC (decimal 15983324) rather than the scheme's 0x00AAAAAA. The description stores
    // ButtonColourDefault after ButtonType, so its value replaces the one SetButtonType wrote.
    QCOMPARE(painter->ButtonColourDefault(), TColor(0x00F3E2DC));
    QCOMPARE(painter->ButtonColourHot(), TColor(0x00F3E2DC));
    QCOMPARE(painter->ButtonColourDisabled(), TColor(0x00EEEEEE));
    // clBlack replaces the scheme's 0x00FFFFFF in the same way.
    QCOMPARE(painter->ButtonTextColourDefault(), TColor(clBlack));
    QCOMPARE(painter->ButtonType(), buFormButton);
    // All four buttons read one painter, so each reports the value written last.
    for (TcxButtonZu *button : Buttons())
        QCOMPARE(button->GetColourDefault(), TColor(0x00F3E2DC));
}

void tst_ActionButtons::buttons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("imageIndex");
    // Rows name a button by objectName; only boldness and image index differ between them.
    QTest::newRow("Lisa uus") << "cxButtonZuLisaKontaktisik" << "Lisa uus" << false << 0;
    QTest::newRow("Kustuta valitud") << "cxButtonZuKustutaKontaktisik" << "Kustuta valitud"
                                     << false << 2;
    QTest::newRow("Vali põhjus(ed)...") << "cxButtonZuPoordumisePohjus"
                                        << "Vali põhjus(ed)..." << true << -1;
    QTest::newRow("Kinnitan andmed") << "cxButtonZuKinnita" << "Kinnitan andmed" << true << -1;
}

void tst_ActionButtons::buttons()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, bold);
    QFETCH(int, imageIndex);

    auto *button = FWindow->findChild<TcxButtonZu *>(name);
    QVERIFY(button);
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->font().family(), u"Arial"_qs);
    // 16 pixels is 12 points at 96 dots per inch, so this check depends on the screen. The
    // constructor's 10 points would give 13.
    QCOMPARE(QFontInfo(button->font()).pixelSize(), 16);
    QCOMPARE(button->font().bold(), bold);
    QCOMPARE(button->OptionsImageImageIndex(), imageIndex);
    QCOMPARE(button->GetButtonType(), buFormButton);
    QCOMPARE(button->LookAndFeelSkinName(), u"ZuFormButtonPainter"_qs);
    QVERIFY(!button->LookAndFeelNativeStyle());
    QVERIFY(button->ButtonRestoresDefaultColoursOnTypeChange());
    QCOMPARE(button->Colors().DefaultText(), TColor(clBlack));
    QCOMPARE(button->Colors().HotText(), TColor(clBlack));
    QCOMPARE(button->Colors().Hot(), TColor(clActiveCaption));
    QVERIFY(button->isEnabled());
    QVERIFY(!button->isDefault() && !button->autoDefault());
    QVERIFY(!button->AutoSize());
    QVERIFY(button->icon().isNull());
    QCOMPARE(button->focusPolicy(), Qt::StrongFocus);
}

// In the default look a one-pixel ring of what the button's parent paints (the sections'
// white) shows between frame and body.
void tst_ActionButtons::defaultLookShowsSectionBackground()
{
    for (TcxButtonZu *button : Buttons()) {
        // The next check confirms that setDefault(true) yields cxbsDefault, whose frame takes the
        // body colour when borders are hidden.
        button->setDefault(true);
        QCOMPARE(button->State(), cxbsDefault);
        const QImage image = button->grab().toImage();
        // 220, 226, 243 is 0x00F3E2DC read as 0x00BBGGRR (red 0xDC, green 0xE2, blue 0xF3). Frame
        // and body both use ButtonColourDefault because ButtonBorderVisible is false.
        QCOMPARE(ButtonProbes::Ring(image, 0), QColor(220, 226, 243));
        QCOMPARE(ButtonProbes::Ring(image, 1), QColor(Qt::white));
        QCOMPARE(ButtonProbes::Ring(image, 2), QColor(220, 226, 243));
        // Reset so that only one button is default at a time.
        button->setDefault(false);
    }
}

void tst_ActionButtons::clicksChangeNoData()
{
    // Captures the state, the record count and every field's text of both tables, so any edit,
    // insert or delete shows as a difference.
    const auto snapshot = [this] {
        QStringList values;
        for (TClientDataSet *table : {FWindow->cdIsik, FWindow->cdKontaktisikud}) {
            values << QString::number(table->State()) << QString::number(table->RecordCount());
            for (int row = 0; row < table->RecordCount(); ++row) {
                for (const TField *field : table->Fields())
                    values << field->TextOf(table->RowValue(row, field->Index()));
            }
        }
        return values;
    };
    const QStringList before = snapshot();
    for (TcxButtonZu *button : Buttons()) {
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(button, Qt::Key_Space);
        // One mouse click and one Space press give two clicked signals.
        QCOMPARE(clicked.count(), 2); // the button works; nothing is attached to it
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        const QWidgetList windows = QApplication::topLevelWidgets();
        // Only the window under test is visible, so no dialog or other window opened.
        QCOMPARE(std::count_if(windows.begin(), windows.end(),
                               [](QWidget *w) { return w->isVisible(); }), 1);
    }
    QCOMPARE(snapshot(), before);
}

int main(int argc, char *argv[])
{
    // The application is created and initialised before qExec runs any slot, so each init builds
    // its window under it.
    TApplication app(argc, argv);
    app.Initialize();
    tst_ActionButtons test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_actionbuttons.moc"
