// The reference for start-up figures: a minimal Qt program showing one empty 1264 x 761
// window, with the same window icon unless started with --no-icon.
#include "bench/startup/PngWindowIcon.h"

#include <QApplication>
#include <QWidget>

#include <cstring>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (!(argc > 1 && std::strcmp(argv[1], "--no-icon") == 0))
        app.setWindowIcon(pngWindowIcon());
    QWidget window;
    window.resize(1264, 761);
    window.show();
    return app.exec();
}
