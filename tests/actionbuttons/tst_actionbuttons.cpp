// The window's four action buttons as its description builds them: the shared plain form
// painter ends with the described colours, each button with black captions, and clicking or
// pressing Space changes no data.
#include "platform/application/Application.h"
#include "platform/dataset/Field.h"
#include "styling/cxButtonZu.h"
#include "window/IsikuandmedPats.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

class tst_ActionButtons : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sharedPainterState();
    void buttons_data();
    void buttons();
    void clicksChangeNoData();

private:
    QList<TcxButtonZu *> buttonList() const;
    std::unique_ptr<TfmIsikuAndmed> m_window;
};

void tst_ActionButtons::init()
{
    m_window = std::make_unique<TfmIsikuAndmed>();
    m_window->AfterConstruction();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_ActionButtons::cleanup()
{
    m_window.reset();
}

QList<TcxButtonZu *> tst_ActionButtons::buttonList() const
{
    return {m_window->cxButtonZuLisaKontaktisik, m_window->cxButtonZuKustutaKontaktisik,
            m_window->cxButtonZuPoordumisePohjus, m_window->cxButtonZuKinnita};
}

void tst_ActionButtons::sharedPainterState()
{
    TcxCustomLookAndFeelPainter *found = nullptr;
    QVERIFY(cxLookAndFeelPaintersManager().GetPainter(u"ZuFormButtonPainter", found));
    auto *painter = dynamic_cast<TzuButtonPainter *>(found);
    QVERIFY(painter);
    QCOMPARE(painter->ButtonBorderVisible(), false);
    QCOMPARE(painter->ButtonBorderColourDefault(), TColor(0x00AAAAAA));
    QCOMPARE(painter->ButtonBorderColourHot(), TColor(0x009F7642));
    QCOMPARE(painter->ButtonColourDefault(), TColor(0x00F3E2DC));
    QCOMPARE(painter->ButtonColourHot(), TColor(0x00F3E2DC));
    QCOMPARE(painter->ButtonColourDisabled(), TColor(0x00EEEEEE));
    QCOMPARE(painter->ButtonTextColourDefault(), TColor(clBlack));
    QCOMPARE(painter->ButtonType(), buFormButton);
    for (TcxButtonZu *button : buttonList())
        QCOMPARE(button->GetColourDefault(), TColor(0x00F3E2DC));
}

void tst_ActionButtons::buttons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("imageIndex");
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

    auto *button = m_window->findChild<TcxButtonZu *>(name);
    QVERIFY(button);
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->font().family(), u"Arial"_qs);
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

void tst_ActionButtons::clicksChangeNoData()
{
    const auto snapshot = [this] {
        QStringList values;
        for (TClientDataSet *table : {m_window->cdIsik, m_window->cdKontaktisikud}) {
            values << QString::number(table->State()) << QString::number(table->RecordCount());
            for (int row = 0; row < table->RecordCount(); ++row) {
                for (const TField *field : table->Fields())
                    values << field->TextOf(table->RowValue(row, field->Index()));
            }
        }
        return values;
    };
    const QStringList before = snapshot();
    for (TcxButtonZu *button : buttonList()) {
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(clicked.count(), 2); // the button works; nothing is attached to it
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        const QWidgetList windows = QApplication::topLevelWidgets();
        QCOMPARE(std::count_if(windows.begin(), windows.end(),
                               [](QWidget *w) { return w->isVisible(); }), 1);
    }
    QCOMPARE(snapshot(), before);
}

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    app.Initialize();
    tst_ActionButtons test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_actionbuttons.moc"
