#pragma once

#include <QApplication>
#include <QString>

#include <exception>

class TForm;

// The application object: start-up order, the main window, the message loop, and the one place
// where an error escaping an event handler is caught and shown.
class TApplication : public QApplication
{
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);
    ~TApplication() override;

    // Prepares the application before the first window is created.
    void Initialize();
    // The main window carries its own taskbar button (with its caption and the window icon).
    bool MainFormOnTaskBar() const { return m_mainFormOnTaskBar; }
    void setMainFormOnTaskBar(bool value) { m_mainFormOnTaskBar = value; }

    // Creates a window: builds its description, runs its creation handler, shows it if it is
    // described as visible. The first window created becomes the main window.
    template<typename T>
    void CreateForm(T *&reference)
    {
        reference = new T;
        AddForm(reference);
    }
    TForm *MainForm() const { return m_mainForm; }

    // Runs the message loop until the main window is closed; returns the exit code.
    int Run();

    // The executable's file name without folder, cut at its first full stop, its first character
    // as stored and the rest lower case: "HOLVASTER.EXE" gives "Holvaster".
    static QString TitleFromExecutable(const QString &path);
    QString Title() const { return TitleFromExecutable(applicationFilePath()); }

    // The error message box: the title as caption, an error icon, one OK button.
    static void ShowException(const std::exception &error);
    // The text of an error as the box shows it: a full stop is added unless the message ends
    // with "." or a character of a lower code (a space, "!", ")" or "," for instance).
    static QString MessageText(const QString &message);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void AddForm(TForm *form);

    TForm *m_mainForm = nullptr;
    bool m_mainFormOnTaskBar = false;
};
