#pragma once

#include "platform/core/Exception.h"

#include <QApplication>
#include <QIcon>
#include <QString>

#include <exception>
#include <functional>

class TForm;

// The application object: start-up order, the main window, the message loop, and the one place
// where an error escaping an event handler is caught and shown.
class TApplication : public QApplication
{
    Q_OBJECT

public:
    // Hands Qt the program name only: the program takes no command-line arguments, so Qt's own
    // options (-qwindowtitle, -stylesheet, -reverse, ...) have no effect. Qt's QT_* environment
    // variables still apply.
    TApplication(int &AArgc, char **AArgv);
    ~TApplication() override;

    // Prepares the application before the first window is created: closing the main window
    // ends the loop, and Qt's own texts follow the system's language where the program ships
    // them (Estonian).
    void Initialize();
    // The icon of the program's windows; set it before the first window is created. The main
    // window carries it as its own from the start, so that the window system is handed it once
    // as the window is made (Qt hands over an application's icon, then the window's); once the
    // main window exists, it is the application's icon too, for every later window.
    void SetIcon(const QIcon &AIcon);

    // The main window carries its own taskbar button (with its caption and the window icon).
    bool MainFormOnTaskBar() const { return FMainFormOnTaskBar; }
    void setMainFormOnTaskBar(bool AValue) { FMainFormOnTaskBar = AValue; }

    // Creates a window: builds its description, runs its creation handler, shows it if it is
    // described as visible. The first window created becomes the main window.
    template<typename T>
    void CreateForm(T *&AReference)
    {
        AReference = new T;
        AddForm(AReference);
    }
    // Runs the message loop until the main window is closed; returns the exit code.
    int Run();

    // The executable's file name without folder, cut at its first full stop, its first character
    // as stored and the rest lower case: "HOLVASTER.EXE" gives "Holvaster".
    static QString TitleFromExecutable(const QString &APath);
    // The application title: TitleFromExecutable of this executable.
    QString Title() const { return TitleFromExecutable(applicationFilePath()); }

    // The error message box: the title as caption, an error icon, one OK button, the message as
    // plain text (markup in it is shown as typed).
    static void ShowException(const std::exception &AError);
    // As ShowException, once the event being handled is finished, so that an editor that is
    // closing is not interrupted by a modal box. The box belongs to AOwner's window: once that
    // window is closed or gone, it is not shown (a pending change goes with the window), and
    // neither is AThen, which otherwise runs after the box. Without a widget application it
    // only warns.
    static void ShowExceptionLater(const std::exception &AError, const QWidget *AOwner = nullptr,
                                   const std::function<void()> &AThen = {});
    // Runs an action of ours at the edge of a Qt handler or slot: an error it raises is shown
    // and goes no further; with ALaterFor, once the event is finished and while ALaterFor's
    // window is open, followed by AThen. False if it raised.
    template<typename TAction>
    static bool Guard(TAction &&AAction, const QWidget *ALaterFor = nullptr,
                      const std::function<void()> &AThen = {})
    {
        try {
            AAction();
            return true;
        } catch (const std::exception &error) {
            ALaterFor ? ShowExceptionLater(error, ALaterFor, AThen) : ShowException(error);
        } catch (...) {
            const Exception unknown(QStringLiteral("Unknown error"));
            ALaterFor ? ShowExceptionLater(unknown, ALaterFor, AThen) : ShowException(unknown);
        }
        return false;
    }
    // The text of an error as the box shows it: a full stop is added unless the message ends
    // with "." or a character of a lower code (a space, "!", ")" or "," for instance).
    static QString MessageText(const QString &AMessage);

    // Delivers an event; an error escaping its handler is shown and the loop goes on.
    bool notify(QObject *AReceiver, QEvent *AEvent) override;

private:
    void AddForm(TForm *AForm);
    // Makes the icon the application's once the main window exists as a native window.
    void ShareIcon();

    TForm *FMainForm = nullptr;
    QIcon FIcon;
    bool FMainFormOnTaskBar = false;
};
