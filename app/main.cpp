#include "app/resources/WindowIcon.h"
#include "platform/application/Application.h"
#include "window/IsikuandmedPats.h"

int main(int argc, char *argv[])
{
    TApplication Application(argc, argv);
    Application.Initialize();
    Application.SetIcon(holvasterWindowIcon());
    // Lets a Wayland compositor match the window to its desktop entry and icon.
    Application.setDesktopFileName(QStringLiteral("com.example.Holvaster"));
    Application.setMainFormOnTaskBar(true);
    Application.CreateForm(fmIsikuAndmed);
    return Application.Run();
}
