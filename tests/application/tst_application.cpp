#include "platform/application/Application.h"
#include "platform/application/Form.h"
#include "platform/application/ToolkitTranslator.h"
#include "platform/core/Exception.h"

#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Answers the next error box with OK and records what it showed.
struct TErrorBoxWatch
{
    QString FTitle;
    QString FText;
    bool FCritical = false;
    int FButtons = 0;
    int FSeen = 0;
    // Whether the message's text is laid out as typed, not read as markup.
    bool FLiteral = false;
    qint64 FIconKey = 0;

    void Arm()
    {
        QTimer::singleShot(0, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            ++FSeen;
            FTitle = box->windowTitle();
            FText = box->text();
            FCritical = box->icon() == QMessageBox::Critical;
            FButtons = int(box->buttons().size());
            FIconKey = box->windowIcon().cacheKey();
            // How the label reads its text: markup only when told to, or when left to guess.
            const auto *label = box->findChild<QLabel *>(u"qt_msgbox_label"_qs);
            FLiteral = label
                && (label->textFormat() == Qt::PlainText
                    || (label->textFormat() == Qt::AutoText
                        && !Qt::mightBeRichText(label->text())));
            box->button(QMessageBox::Ok)->click();
        });
    }
};

// A window whose creation handler fails, described as the window description would.
class TFailingForm : public TForm
{
    Q_OBJECT

public:
    TFailingForm()
    {
        setProperty("OnCreate", u"FormCreate"_qs);
        RegisterHandler(u"FormCreate"_qs, [this](QObject *ASender) { FormCreate(ASender); });
        setProperty("Visible", true);
        resize(300, 200);
        new QLineEdit(this);
    }
    void FormCreate(QObject *)
    {
        FRan = true;
        throw Exception(u"Error loading engine.dll"_qs);
    }
    bool FRan = false;
};

// A failing window that notes the icon it has as its native window is made.
class TIconNotingForm : public TFailingForm
{
    Q_OBJECT

public:
    qint64 FIconKeyAtCreation = 0;

protected:
    bool event(QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::WinIdChange && internalWinId())
            FIconKeyAtCreation = windowIcon().cacheKey();
        return TFailingForm::event(AEvent);
    }
};

// A button whose click handler raises an error.
class TThrowingButton : public QPushButton
{
protected:
    void mousePressEvent(QMouseEvent *) override { throw std::runtime_error("boom!"); }
};

// The entries of a menu as the user reads them: separators left out, shortcuts cut off.
QStringList MenuTexts(const QMenu *AMenu)
{
    QStringList texts;
    for (const QAction *action : AMenu->actions()) {
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0);
    }
    return texts;
}

// The entries of the context menu that a right click on the control opens.
QStringList ContextMenuTexts(QWidget *AControl)
{
    if (auto *edit = qobject_cast<QLineEdit *>(AControl)) {
        std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        return MenuTexts(menu.get());
    }
    if (auto *memo = qobject_cast<QPlainTextEdit *>(AControl)) {
        std::unique_ptr<QMenu> menu(memo->createStandardContextMenu());
        return MenuTexts(menu.get());
    }
    // A scroll bar builds and runs its menu inside the event: read it while it is open.
    QStringList texts;
    QTimer::singleShot(0, [&texts] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            texts = MenuTexts(menu);
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            AControl->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(AControl, &event);
    return texts;
}

// Installs the program's Estonian texts of Qt for the life of the object.
struct TEstonianToolkit
{
    TToolkitTranslator FTranslator;
    TEstonianToolkit()
    {
        QVERIFY(FTranslator.LoadFor({u"et-EE"_qs}));
        QVERIFY(QApplication::installTranslator(&FTranslator));
    }
    ~TEstonianToolkit() { QApplication::removeTranslator(&FTranslator); }
};

} // namespace

class tst_Application : public QObject
{
    Q_OBJECT

private slots:
    void title_data();
    void title();
    void messageText_data();
    void messageText();
    void centredPosition_data();
    void centredPosition();
    void centredClientArea_data();
    void centredClientArea();
    void errorInEventHandlerIsShownAndLoopGoesOn();
    void errorInCreationHandlerStillOpensWindow();
    void errorBoxShowsMarkupAsTyped();
    void deferredErrorBoxGoesWithItsWindow();
    void qtCommandLineOptionsHaveNoEffect();
    void toolkitLanguage_data();
    void toolkitLanguage();
    void estonianContextMenus_data();
    void estonianContextMenus();
    void literalTextsStayUnderEstonian();
    // Last: it creates the application's main window.
    void iconFromTheMainWindowsStart();
};

void tst_Application::title_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "/usr/bin/Holvaster" << "Holvaster";
    QTest::newRow("capitals with extension") << "C:/Program Files/HOLVASTER.EXE" << "Holvaster";
    QTest::newRow("cut at first full stop") << "/opt/HOL.vaster.exe" << "Hol";
    QTest::newRow("first letter as stored") << "/opt/hOLVASTER" << "holvaster";
    QTest::newRow("one letter") << "/opt/x.exe" << "x";
    QTest::newRow("folder dots ignored") << "/opt/v1.2/Holvaster" << "Holvaster";
}

void tst_Application::title()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(TApplication::TitleFromExecutable(path), title);
}

void tst_Application::messageText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter gets a dot") << "Error loading engine.dll"
                                       << "Error loading engine.dll.";
    QTest::newRow("dot kept single") << "Done." << "Done.";
    QTest::newRow("exclamation") << "x!" << "x!";
    QTest::newRow("space") << "x " << "x ";
    QTest::newRow("bracket") << "(x)" << "(x)";
    QTest::newRow("comma") << "x," << "x,";
    QTest::newRow("quote is lower than dot") << "field 'A'" << "field 'A'";
    QTest::newRow("slash is higher") << "a/" << "a/.";
    QTest::newRow("digit") << "error 5" << "error 5.";
    QTest::newRow("two spaces kept") << "No fields defined.  Cannot create dataset"
                                     << "No fields defined.  Cannot create dataset.";
    QTest::newRow("non-ascii letter") << "viga õ" << "viga õ.";
    QTest::newRow("empty") << "" << "";
}

void tst_Application::messageText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(TApplication::MessageText(message), shown);
}

void tst_Application::centredPosition_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("centred") << QSize(1264, 761) << QRect(0, 0, 1920, 1080) << QPoint(328, 159);
    QTest::newRow("odd remainder rounds down") << QSize(1264, 761) << QRect(0, 0, 1921, 1081)
                                               << QPoint(328, 160);
    QTest::newRow("area offset by a panel") << QSize(1264, 761) << QRect(0, 40, 1920, 1040)
                                            << QPoint(328, 179);
    QTest::newRow("second monitor origin") << QSize(100, 100) << QRect(-1000, 0, 1000, 800)
                                           << QPoint(-550, 350);
    QTest::newRow("larger than area stays inside") << QSize(1896, 1142)
                                                   << QRect(0, 0, 1366, 728) << QPoint(0, 0);
}

void tst_Application::centredPosition()
{
    QFETCH(QSize, size);
    QFETCH(QRect, area);
    QFETCH(QPoint, position);
    QCOMPARE(TForm::CentredPosition(size, area), position);
}

void tst_Application::centredClientArea_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("client");
    QTest::newRow("no frame") << QSize(1264, 761) << QMargins() << QRect(0, 0, 1920, 1080)
                              << QRect(328, 159, 1264, 761);
    // Title bar 24, borders 1: the frame's centre, not the client area's, is the area's.
    QTest::newRow("title bar and borders")
        << QSize(1264, 761) << QMargins(1, 24, 1, 1) << QRect(0, 0, 1920, 1080)
        << QRect(328, 171, 1264, 761);
    QTest::newRow("uneven borders") << QSize(100, 100) << QMargins(4, 30, 8, 2)
                                    << QRect(0, 40, 1000, 800) << QRect(448, 404, 100, 100);
    QTest::newRow("frame larger than area stays inside")
        << QSize(1896, 1142) << QMargins(1, 24, 1, 1) << QRect(0, 0, 1366, 728)
        << QRect(1, 24, 1896, 1142);
}

void tst_Application::centredClientArea()
{
    QFETCH(QSize, size);
    QFETCH(QMargins, frame);
    QFETCH(QRect, area);
    QFETCH(QRect, client);
    QCOMPARE(TForm::CentredClientArea(size, frame, area), client);
}

void tst_Application::errorInEventHandlerIsShownAndLoopGoesOn()
{
    TThrowingButton button;
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    TErrorBoxWatch watch;
    watch.Arm();
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(watch.FSeen, 1);
    QCOMPARE(watch.FTitle, static_cast<TApplication *>(qApp)->Title());
    QCOMPARE(watch.FText, u"boom!"_qs);
    QVERIFY(watch.FCritical);
    QCOMPARE(watch.FButtons, 1);

    // The loop goes on: events are still delivered, and a second error is shown again.
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });
    QTRY_VERIFY(timerRan);
    watch.Arm();
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(watch.FSeen, 2);
}

void tst_Application::errorInCreationHandlerStillOpensWindow()
{
    TFailingForm form;
    TErrorBoxWatch watch;
    watch.Arm();
    form.AfterConstruction();
    QVERIFY(form.FRan);
    QCOMPARE(watch.FSeen, 1);
    QCOMPARE(watch.FText, u"Error loading engine.dll."_qs);
    QVERIFY(form.isVisible());
    QVERIFY(qobject_cast<QLineEdit *>(form.focusWidget()));
}

void tst_Application::errorBoxShowsMarkupAsTyped()
{
    TErrorBoxWatch watch;
    watch.Arm();
    TApplication::ShowException(Exception(u"'<b>x</b>' is not a valid integer value for field "
                                          "'IsikID'"_qs));
    QCOMPARE(watch.FSeen, 1);
    QCOMPARE(watch.FText, u"'<b>x</b>' is not a valid integer value for field 'IsikID'"_qs);
    QVERIFY(watch.FLiteral);

    watch.Arm();
    TApplication::ShowException(std::runtime_error("<i>a</i><br>b"));
    QCOMPARE(watch.FSeen, 2);
    QCOMPARE(watch.FText, u"<i>a</i><br>b."_qs);
    QVERIFY(watch.FLiteral);
}

void tst_Application::deferredErrorBoxGoesWithItsWindow()
{
    // Shown once the event in hand is done, while its window is open...
    QWidget window;
    auto *control = new QLineEdit(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TErrorBoxWatch watch;
    TApplication::ShowExceptionLater(Exception(u"later"_qs), control);
    QCOMPARE(watch.FSeen, 0);
    watch.Arm();
    QTRY_COMPARE(watch.FSeen, 1);
    QCOMPARE(watch.FText, u"later."_qs);

    // ...and not once the window is closed: nothing is left to answer it for.
    TApplication::ShowExceptionLater(Exception(u"orphan"_qs), control);
    window.close();
    watch.Arm();
    QTest::qWait(50);
    QCOMPARE(watch.FSeen, 1);
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_Application::qtCommandLineOptionsHaveNoEffect()
{
    // main() started the application with Qt's own options after the program name.
    QCOMPARE(QApplication::arguments().size(), 1);
    QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
    QVERIFY(qApp->styleSheet().isEmpty());
}

void tst_Application::toolkitLanguage_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<bool>("estonian");
    QTest::newRow("Estonian, Estonia") << QStringList{u"et-EE"_qs} << true;
    QTest::newRow("Estonian") << QStringList{u"et"_qs, u"en-US"_qs} << true;
    QTest::newRow("English") << QStringList{u"en-US"_qs} << false;
    QTest::newRow("Russian, Estonia") << QStringList{u"ru-EE"_qs} << false;
    QTest::newRow("Estonian only second") << QStringList{u"fi-FI"_qs, u"et-EE"_qs} << false;
    QTest::newRow("no language") << QStringList{} << false;
}

void tst_Application::toolkitLanguage()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(bool, estonian);
    TToolkitTranslator translator;
    QCOMPARE(translator.LoadFor(uiLanguages), estonian);
    QCOMPARE(translator.translate("QLineEdit", "Select All"),
             estonian ? u"Vali kõik"_qs : QString());
}

void tst_Application::estonianContextMenus_data()
{
    const QStringList editMenu{u"&Võta tagasi"_qs, u"&Tee uuesti"_qs, u"&Lõika"_qs,
                               u"&Kopeeri"_qs,     u"&Aseta"_qs,      u"Kustuta"_qs,
                               u"Vali kõik"_qs};
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("edit") << u"edit"_qs << editMenu;
    QTest::newRow("memo") << u"memo"_qs << editMenu;
    QTest::newRow("vertical scroll bar")
        << u"vertical"_qs
        << QStringList{u"Keri siia"_qs,     u"Algusesse"_qs,     u"Lõppu"_qs, u"Lehekülg üles"_qs,
                       u"Lehekülg alla"_qs, u"Keri üles"_qs,     u"Keri alla"_qs};
    QTest::newRow("horizontal scroll bar")
        << u"horizontal"_qs
        << QStringList{u"Keri siia"_qs,         u"Vasak serv"_qs,    u"Parem serv"_qs,
                       u"Lehekülg vasakule"_qs, u"Lehekülg paremale"_qs, u"Keri vasakule"_qs,
                       u"Keri paremale"_qs};
}

void tst_Application::estonianContextMenus()
{
    QFETCH(QString, control);
    QFETCH(QStringList, entries);
    QWidget window;
    QLineEdit edit(u"tekst"_qs, &window);
    QPlainTextEdit memo(u"tekst"_qs, &window);
    QScrollBar vertical(Qt::Vertical, &window);
    QScrollBar horizontal(Qt::Horizontal, &window);
    const std::map<QString, QWidget *> controls{
        {u"edit"_qs, &edit}, {u"memo"_qs, &memo}, {u"vertical"_qs, &vertical},
        {u"horizontal"_qs, &horizontal}};
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    edit.selectAll();
    memo.selectAll();

    TEstonianToolkit estonian;
    QCOMPARE(ContextMenuTexts(controls.at(control)), entries);
}

void tst_Application::literalTextsStayUnderEstonian()
{
    TEstonianToolkit estonian;
    // The delete question and the error box are standard message boxes: their buttons keep
    // the texts the program gives, whatever Qt would call them in Estonian.
    QMessageBox question(QMessageBox::Question, u"Confirm"_qs, u"Delete record?"_qs,
                         QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(question.button(QMessageBox::Ok)->text(), u"OK"_qs);
    QCOMPARE(question.button(QMessageBox::Cancel)->text(), u"Cancel"_qs);
    QCOMPARE(question.text(), u"Delete record?"_qs);
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Ok)->text(), u"OK"_qs);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), u"Cancel"_qs);
    // Texts of the window's description pass through Qt's translation as uic writes them; the
    // toolkit's words must not reach them even where they coincide.
    for (const char *context : {"TfmIsikuAndmed", "QPlatformTheme", "QMessageBox", "QShortcut"}) {
        for (const char *text : {"OK", "Cancel", "Delete", "Select All", "&Copy"})
            QCOMPARE(QCoreApplication::translate(context, text), QString::fromLatin1(text));
    }
    QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
}

// The main window has the icon as its native window is made; an error box shown before the
// window carries it too, and once the window exists every later window takes it from the
// application.
void tst_Application::iconFromTheMainWindowsStart()
{
    auto *application = qobject_cast<TApplication *>(QCoreApplication::instance());
    QVERIFY(application);
    QPixmap pixels(16, 16);
    pixels.fill(Qt::blue);
    const QIcon icon(pixels);
    application->SetIcon(icon);

    TErrorBoxWatch watch;
    watch.Arm();
    TIconNotingForm *form = nullptr;
    application->CreateForm(form);
    QVERIFY(form);
    QCOMPARE(watch.FSeen, 1);
    QCOMPARE(watch.FIconKey, icon.cacheKey());
    QVERIFY(form->isVisible());
    QCOMPARE(form->FIconKeyAtCreation, icon.cacheKey());
    QCOMPARE(form->windowHandle()->icon().cacheKey(), icon.cacheKey());
    QCOMPARE(QApplication::windowIcon().cacheKey(), icon.cacheKey());
    form->hide();
}

int main(int argc, char *argv[])
{
    // Qt's own options, as a user might give them; the program takes no arguments, so they
    // must be ignored.
    char reverse[] = "-reverse";
    char styleSheet[] = "-stylesheet";
    char styleSheetFile[] = "/dev/null";
    std::vector<char *> withQtOptions = {argv[0], reverse, styleSheet, styleSheetFile, nullptr};
    int withQtOptionsCount = int(withQtOptions.size()) - 1;
    TApplication app(withQtOptionsCount, withQtOptions.data());
    app.Initialize();
    tst_Application test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
