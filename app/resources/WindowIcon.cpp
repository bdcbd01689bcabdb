#include "app/resources/WindowIcon.h"

#include "app/resources/WindowIconEngine.h"

QIcon holvasterWindowIcon()
{
    // The sizes come from the build, which draws one image per size into the resources, as raw
    // pixels: the window system is handed every size as the window is created, and raw pixels
    // need no decoding.
    static constexpr int SIZES[] = {HOLVASTER_ICON_SIZES};
    QMap<int, QString> files;
    for (const int size : SIZES)
        files.insert(size, QStringLiteral(":/holvaster/icons/holvaster-%1.argb").arg(size));
    return QIcon(new WindowIconEngine(files));
}
