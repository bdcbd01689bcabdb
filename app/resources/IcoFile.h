#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// Writes Windows icon files (.ico).
namespace IcoFile {

struct Entry
{
    QImage image;     // square, 1 to 256 pixels
    int bitsPerPixel; // 8: palettised, with a transparency mask; 32: alpha
};

// The icon file holding the entries in the given order. A 256-pixel image is stored as PNG, the
// others as bitmaps. 8-bit images get a palette of the image's own colours (quantised if it has
// more than 256); a pixel less than half opaque is transparent, any other fully opaque.
// Returns an empty array when an entry cannot be stored (wrong size or depth).
QByteArray Encode(const QList<Entry> &entries);

} // namespace IcoFile
