/*
 * Maps each listed icon size to its resource PNG path and wraps that map in a WindowIconEngine,
 * which the returned QIcon owns.
 */
#include "bench/startup/PngWindowIcon.h"

#include "app/resources/WindowIconEngine.h"

QIcon pngWindowIcon()
{
    static constexpr int SIZES[] = {HOLVASTER_ICON_SIZES};
    QMap<int, QString> files;
    for (const int size : SIZES)
        files.insert(size, QStringLiteral(":/holvaster/png-icons/holvaster-%1.png").arg(size));
    return QIcon(new WindowIconEngine(files));
}
