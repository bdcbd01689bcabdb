#include "app/resources/WindowIcon.h"
#include "platform/application/Application.h"
#include "window/IsikuandmedPats.h"

int main(int argc, char *argv[])
{
    TApplication Application(argc, argv);
    Application.Initialize();
    Application.setWindowIcon(holvasterWindowIcon());
    Application.setMainFormOnTaskBar(true);
    Application.CreateForm(fmIsikuAndmed);
    return Application.Run();
}
