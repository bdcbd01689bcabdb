#include "app/resources/WindowIcon.h"

#include "app/resources/WindowIconEngine.h"

QIcon holvasterWindowIcon()
{
    // The sizes come from the build, which draws one image per size into the resources.
    static constexpr int SIZES[] = {HOLVASTER_ICON_SIZES};
    QMap<int, QString> files;
    for (const int size : SIZES)
        files.insert(size, QStringLiteral(":/holvaster/icons/holvaster-%1.png").arg(size));
    return QIcon(new WindowIconEngine(files));
}
