// Build-time tool: draws the application emblem and writes the Windows icon file
// (Holvaster.ico) and, per requested size, a PNG (holvaster-<size>.png) and the same image as
// raw pixels for the window icon (holvaster-<size>.argb).
// Usage: holvaster_icongen OUTPUT_DIR SIZE...

#include "app/resources/IcoFile.h"
#include "app/resources/IconArtwork.h"
#include "app/resources/WindowIconEngine.h"

#include <QBuffer>
#include <QDir>
#include <QSaveFile>

#include <cstdio>

namespace {

// The icon group: palettised images for old displays and remote sessions, alpha images for
// everything else.
constexpr struct
{
    int size;
    int bitsPerPixel;
} ICO_IMAGES[] = {
    {64, 8}, {48, 8}, {32, 8}, {24, 8}, {16, 8},
    {256, 32}, {128, 32}, {64, 32}, {48, 32}, {32, 32}, {24, 32}, {16, 32},
};

bool fail(const QString &message)
{
    std::fprintf(stderr, "holvaster_icongen: %s\n", qPrintable(message));
    return false;
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return true;
}

bool writeIco(const QDir &dir)
{
    QList<IcoFile::Entry> entries;
    for (const auto &image : ICO_IMAGES) {
        entries.append({IconArtwork::Draw(image.size, image.bitsPerPixel == 8),
                        image.bitsPerPixel});
    }
    const QByteArray ico = IcoFile::Encode(entries);
    if (ico.isEmpty())
        return fail(QStringLiteral("cannot encode the icon file"));
    return writeFile(dir.filePath(QStringLiteral("Holvaster.ico")), ico);
}

bool writeImages(const QDir &dir, const QString &sizeText)
{
    bool ok = false;
    const int size = sizeText.toInt(&ok);
    if (!ok || size < 1 || size > 1024)
        return fail(QStringLiteral("not an icon size: %1").arg(sizeText));
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly)
        || !IconArtwork::Draw(size, false).save(&buffer, "PNG")) {
        return fail(QStringLiteral("cannot encode the %1-pixel image").arg(size));
    }
    // The raw pixels are the PNG's, premultiplied as a pixmap holds them, so the window icon
    // shows exactly what the PNG shows.
    const QImage pixels =
        QImage::fromData(png, "PNG").convertToFormat(WindowIconEngine::RAW_FORMAT);
    if (pixels.size() != QSize(size, size))
        return fail(QStringLiteral("cannot decode the %1-pixel image").arg(size));
    const QByteArray raw(reinterpret_cast<const char *>(pixels.constBits()),
                         pixels.sizeInBytes());
    return writeFile(dir.filePath(QStringLiteral("holvaster-%1.png").arg(size)), png)
        && writeFile(dir.filePath(QStringLiteral("holvaster-%1.argb").arg(size)), raw);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        fail(QStringLiteral("usage: holvaster_icongen OUTPUT_DIR SIZE..."));
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        fail(QStringLiteral("cannot create %1").arg(dir.path()));
        return 1;
    }
    if (!writeIco(dir))
        return 1;
    for (int i = 2; i < argc; ++i) {
        if (!writeImages(dir, QString::fromLocal8Bit(argv[i])))
            return 1;
    }
    return 0;
}
