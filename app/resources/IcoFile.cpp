/*
 * Builds a Windows icon file in memory from square images. Encode checks each entry and encodes it
 * by depth and size: a 256-pixel 32-bit image as PNG, a smaller 32-bit one as a
 * blue-green-red-alpha bitmap, and an 8-bit one as a 256-colour palette with one index byte a
 * pixel. Both bitmap kinds are stored bottom-up and followed by a one-bit transparency mask.
 * Encode then writes the header, one directory entry per image pointing at its data, and the
 * images in entry order, with all numbers little-endian. Any entry that fails empties the whole
 * result.
 */
#include "app/resources/IcoFile.h"

#include <QBuffer>
#include <QDataStream>

namespace IcoFile {

namespace {

constexpr int DIRECTORY_HEADER_SIZE = 6;
constexpr int DIRECTORY_ENTRY_SIZE = 16;
constexpr int BITMAP_HEADER_SIZE = 40;
constexpr int PALETTE_SIZE = 256;

int rowBytes(int width, int bitsPerPixel)
{
    // Bitmap rows are padded to a multiple of 4 bytes: a 24-pixel mask row is (24 + 31) / 32 * 4 =
    // 4 bytes, and a 48-pixel 8-bit row is (384 + 31) / 32 * 4 = 48.
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// The AND mask: one bit a pixel, set where the pixel is transparent; rows bottom-up.
QByteArray transparencyMask(const QImage &image, int alphaThreshold)
{
    const int stride = rowBytes(image.width(), 1);
    // Zero-filled, so every pixel at or above the threshold stays opaque. The image must already
    // be ARGB32 for the scanline cast below.
    QByteArray mask(stride * image.height(), '\0');
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        char *out = mask.data() + (image.height() - 1 - y) * stride;
        for (int x = 0; x < image.width(); ++x) {
            // Bit 7 of each byte is the leftmost of its 8 pixels.
            if (qAlpha(line[x]) < alphaThreshold)
                out[x / 8] = static_cast<char>(out[x / 8] | (0x80 >> (x % 8)));
        }
    }
    return mask;
}

void writeBitmapHeader(QDataStream &out, int size, int bitsPerPixel, int pixelBytes)
{
    // The height is twice the image's because the colour rows and the mask rows share it. After
    // the pixel-data size, the resolutions and colour counts are left at zero.
    out << quint32(BITMAP_HEADER_SIZE) << qint32(size) << qint32(size * 2) // colour rows + mask
        << quint16(1) << quint16(bitsPerPixel) << quint32(0) // uncompressed
        << quint32(pixelBytes) << qint32(0) << qint32(0) << quint32(0) << quint32(0);
}

QByteArray encodeTrueColour(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int size = image.width();
    // Threshold 1 masks only fully transparent pixels; the alpha channel carries the rest.
    const QByteArray mask = transparencyMask(image, 1);

    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // 32-bit rows need no padding, so the pixel data is size * size * 4 bytes plus the mask.
    writeBitmapHeader(out, size, 32, size * size * 4 + int(mask.size()));
    for (int y = size - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < size; ++x) {
            out << quint8(qBlue(line[x])) << quint8(qGreen(line[x])) << quint8(qRed(line[x]))
                << quint8(qAlpha(line[x]));
        }
    }
    out.writeRawData(mask.constData(), int(mask.size()));
    return data;
}

QByteArray encodePalettised(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int size = image.width();
    constexpr int threshold = 128;

    // Colours without alpha: a transparent pixel is hidden by the mask, its colour is black.
    QImage opaque(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(opaque.scanLine(y));
        // Alpha is forced to full so the palette conversion sees plain colours, and all masked
        // pixels map to the same black.
        for (int x = 0; x < size; ++x)
            out[x] = qAlpha(in[x]) >= threshold ? (in[x] | 0xFF000000u) : qRgb(0, 0, 0);
    }
    // Exact palette where the colours fit in 256, else quantised without dithering noise.
    const QImage indexed = opaque.convertToFormat(QImage::Format_Indexed8,
                                                  Qt::ThresholdDither | Qt::AvoidDither);
    const QList<QRgb> colours = indexed.colorTable();
    // A failed conversion or an oversize table makes Encode give up on the whole file.
    if (indexed.isNull() || colours.size() > PALETTE_SIZE)
        return {};

    const QByteArray mask = transparencyMask(image, threshold);
    const int stride = rowBytes(size, 8);

    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    writeBitmapHeader(out, size, 8, stride * size + int(mask.size()));
    // The palette always has 256 entries, unused ones black, each with a zero fourth byte.
    for (int i = 0; i < PALETTE_SIZE; ++i) {
        const QRgb c = i < colours.size() ? colours[i] : qRgb(0, 0, 0);
        out << quint8(qBlue(c)) << quint8(qGreen(c)) << quint8(qRed(c)) << quint8(0);
    }
    // Pads each row to its 4-byte stride; for a width that is a multiple of 4 the padding is
    // empty.
    const QByteArray padding(stride - size, '\0');
    for (int y = size - 1; y >= 0; --y) {
        out.writeRawData(reinterpret_cast<const char *>(indexed.constScanLine(y)), size);
        out.writeRawData(padding.constData(), int(padding.size()));
    }
    out.writeRawData(mask.constData(), int(mask.size()));
    return data;
}

QByteArray encodePng(const QImage &image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG"))
        return {};
    return data;
}

} // namespace

QByteArray Encode(const QList<Entry> &entries)
{
    QList<QByteArray> images;
    for (const Entry &entry : entries) {
        const int size = entry.image.width();
        // Sizes outside 1 to 256 would not fit the directory's one-byte width and height.
        if (entry.image.height() != size || size < 1 || size > 256)
            return {};
        QByteArray data;
        if (entry.bitsPerPixel == 32)
            data = size == 256 ? encodePng(entry.image) : encodeTrueColour(entry.image);
        else if (entry.bitsPerPixel == 8)
            data = encodePalettised(entry.image);
        // Covers a failed encoder, and also a depth other than 8 or 32, which leaves data empty.
        if (data.isEmpty())
            return {};
        images.append(data);
    }

    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(entries.size()); // reserved, type icon, count
    // The first image starts right after the 6-byte header and the 16-byte entries: with 12
    // entries, at 6 + 16 * 12 = 198.
    quint32 offset = DIRECTORY_HEADER_SIZE + DIRECTORY_ENTRY_SIZE * quint32(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const int size = entries[i].image.width();
        out << quint8(size % 256) << quint8(size % 256) // 0 stands for 256
            << quint8(0) << quint8(0)                   // no colour count at 8 bits and more
            << quint16(1) << quint16(entries[i].bitsPerPixel)
            << quint32(images[i].size()) << offset;
        offset += quint32(images[i].size());
    }
    for (const QByteArray &data : images)
        out.writeRawData(data.constData(), int(data.size()));
    return file;
}

} // namespace IcoFile
