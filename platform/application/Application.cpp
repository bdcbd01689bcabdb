#include "platform/application/Application.h"

#include "platform/application/Form.h"
#include "platform/core/Exception.h"

#include <QFileInfo>
#include <QMessageBox>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

TApplication::~TApplication()
{
    // The main window goes with the application, and everything it owns with it.
    delete m_mainForm;
}

void TApplication::Initialize()
{
    // Closing the main window ends the loop; no other window keeps the program alive.
    setQuitOnLastWindowClosed(true);
}

void TApplication::AddForm(TForm *form)
{
    if (!m_mainForm)
        m_mainForm = form;
    form->AfterConstruction();
}

int TApplication::Run()
{
    if (m_mainForm) {
#ifdef Q_OS_WIN
        // Honour how the process was asked to show its window (a shortcut set to "Maximized",
        // say). Windows offers this request only to the first window shown; Qt shows ours, so
        // read the request here.
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        GetStartupInfoW(&startup);
        if (startup.dwFlags & STARTF_USESHOWWINDOW) {
            if (startup.wShowWindow == SW_SHOWMAXIMIZED)
                m_mainForm->showMaximized();
            else if (startup.wShowWindow == SW_SHOWMINNOACTIVE)
                m_mainForm->setWindowState(Qt::WindowMinimized);
        }
#endif
        if (!m_mainForm->isVisible())
            m_mainForm->Show();
    }
    return exec();
}

QString TApplication::TitleFromExecutable(const QString &path)
{
    QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString TApplication::MessageText(const QString &message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void TApplication::ShowException(const std::exception &error)
{
    const auto *own = dynamic_cast<const Exception *>(&error);
    const QString message = own ? own->Message() : QString::fromLocal8Bit(error.what());
    QMessageBox box(QMessageBox::Critical, TitleFromExecutable(applicationFilePath()),
                    MessageText(message), QMessageBox::Ok);
    box.exec();
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        ShowException(error);
    } catch (...) {
        ShowException(Exception(QStringLiteral("Unknown error")));
    }
    return false;
}
