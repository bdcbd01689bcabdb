#include "platform/application/Application.h"

#include "platform/application/Form.h"
#include "platform/application/ToolkitTranslator.h"
#include "platform/core/Exception.h"

#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// The command line Qt is given: the program name alone. Qt keeps referring to both for the
// application's lifetime, and there is one application per process.
int ProgramArgc = 1;
char *ProgramArgv[] = {nullptr, nullptr};

int &ProgramNameOnly(int AArgc, char **AArgv)
{
    static char fallback[] = "Holvaster";
    ProgramArgv[0] = AArgc > 0 && AArgv && AArgv[0] ? AArgv[0] : fallback;
    ProgramArgc = 1;
    return ProgramArgc;
}

} // namespace

TApplication::TApplication(int &AArgc, char **AArgv)
    : QApplication(ProgramNameOnly(AArgc, AArgv), ProgramArgv)
{
}

TApplication::~TApplication()
{
    // The main window goes with the application, and everything it owns with it.
    delete FMainForm;
}

void TApplication::Initialize()
{
    // Closing the main window ends the loop; no other window keeps the program alive.
    setQuitOnLastWindowClosed(true);
    // Qt's own menus in the system's language, where the program ships it.
    auto *toolkitTexts = new TToolkitTranslator(this);
    if (toolkitTexts->LoadFor(QLocale::system().uiLanguages()))
        installTranslator(toolkitTexts);
    else
        delete toolkitTexts;
}

void TApplication::SetIcon(const QIcon &AIcon)
{
    FIcon = AIcon;
    if (FMainForm) {
        FMainForm->setWindowIcon(AIcon);
        ShareIcon();
    }
}

void TApplication::AddForm(TForm *AForm)
{
    const bool main = !FMainForm;
    if (main) {
        FMainForm = AForm;
        if (!FIcon.isNull())
            AForm->setWindowIcon(FIcon);
    }
    AForm->AfterConstruction();
    if (main)
        ShareIcon();
}

void TApplication::ShareIcon()
{
    if (!FIcon.isNull() && FMainForm && FMainForm->internalWinId()
        && windowIcon().cacheKey() != FIcon.cacheKey()) {
        setWindowIcon(FIcon);
    }
}

int TApplication::Run()
{
    if (FMainForm) {
#ifdef Q_OS_WIN
        // Honour how the process was asked to show its window (a shortcut set to "Maximized",
        // say). Windows offers this request only to the first window shown; Qt shows ours, so
        // read the request here.
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        GetStartupInfoW(&startup);
        if (startup.dwFlags & STARTF_USESHOWWINDOW) {
            if (startup.wShowWindow == SW_SHOWMAXIMIZED)
                FMainForm->showMaximized();
            else if (startup.wShowWindow == SW_SHOWMINNOACTIVE)
                FMainForm->setWindowState(Qt::WindowMinimized);
        }
#endif
        if (!FMainForm->isVisible())
            FMainForm->Show();
        ShareIcon();
    }
    return exec();
}

QString TApplication::TitleFromExecutable(const QString &APath)
{
    QString name = QFileInfo(APath).fileName();
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString TApplication::MessageText(const QString &AMessage)
{
    if (!AMessage.isEmpty() && AMessage.back() > u'.')
        return AMessage + u'.';
    return AMessage;
}

void TApplication::ShowException(const std::exception &AError)
{
    if (dynamic_cast<const EAbort *>(&AError))
        return;
    const auto *own = dynamic_cast<const Exception *>(&AError);
    const QString message = own ? own->Message() : QString::fromLocal8Bit(AError.what());
    QMessageBox box(QMessageBox::Critical, TitleFromExecutable(applicationFilePath()),
                    MessageText(message), QMessageBox::Ok);
    // Before the main window exists the icon is not yet the application's.
    if (const auto *application = qobject_cast<TApplication *>(instance());
        application && windowIcon().isNull()) {
        box.setWindowIcon(application->FIcon);
    }
    // The message may hold text the user typed or pasted: never read it as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void TApplication::ShowExceptionLater(const std::exception &AError, const QWidget *AOwner,
                                      const std::function<void()> &AThen)
{
    if (dynamic_cast<const EAbort *>(&AError))
        return;
    const auto *own = dynamic_cast<const Exception *>(&AError);
    const Exception copy(own ? own->Message() : QString::fromLocal8Bit(AError.what()));
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qWarning("%s", qPrintable(copy.Message()));
        return;
    }
    if (!AOwner) {
        QTimer::singleShot(0, qApp, [copy] { ShowException(copy); });
        return;
    }
    const QPointer<const QWidget> owner(AOwner);
    QTimer::singleShot(0, AOwner, [copy, owner, AThen] {
        if (!owner || !owner->window()->isVisible())
            return;
        ShowException(copy);
        if (owner && AThen)
            AThen();
    });
}

bool TApplication::notify(QObject *AReceiver, QEvent *AEvent)
{
    try {
        return QApplication::notify(AReceiver, AEvent);
    } catch (const std::exception &error) {
        ShowException(error);
    } catch (...) {
        ShowException(Exception(QStringLiteral("Unknown error")));
    }
    return false;
}
