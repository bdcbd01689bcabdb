// The generated Windows icon file: its directory, the stored image formats and the artwork.

#include <QFile>
#include <QImageReader>
#include <QTest>

namespace {

// One 16-byte directory record as read by initTestCase; width and height already hold 256 where
// the stored byte is 0.
struct DirectoryEntry
{
    int width = 0;
    int height = 0;
    int colourCount = 0;
    int planes = 0;
    int bitCount = 0;
    quint32 bytes = 0;
    quint32 offset = 0;
};

// Unsigned number of `bytes` bytes at `at`, little- or big-endian; 0 past the end of the data.
quint32 number(const QByteArray &data, qsizetype at, int bytes, bool bigEndian = false)
{
    // Reads that would run past the end yield 0 instead of touching memory outside the data: with
    // 10 bytes of data, a 4-byte read at 8 needs 12 bytes, so it returns 0.
    if (at < 0 || at + bytes > data.size())
        return 0;
    quint32 value = 0;
    for (int i = 0; i < bytes; ++i) {
        // Little-endian puts byte i at shift 8*i; big-endian reverses that, so a 4-byte big-endian
        // read puts byte 0 at shift 24 and byte 3 at shift 0.
        const int shift = 8 * (bigEndian ? bytes - 1 - i : i);
        value |= quint32(quint8(data[at + i])) << shift;
    }
    return value;
}

quint32 u16(const QByteArray &data, qsizetype at)
{
    return number(data, at, 2);
}

quint32 u32(const QByteArray &data, qsizetype at)
{
    return number(data, at, 4);
}

bool isOpaqueBlue(QRgb pixel)
{
    // Blue must exceed red by more than 60 on a fully opaque pixel; for example, (30, 90, 200)
    // passes and (150, 150, 200) does not.
    return qAlpha(pixel) == 255 && qBlue(pixel) > qRed(pixel) + 60;
}

bool isOpaqueWhite(QRgb pixel)
{
    // All three channels above 240 counts as white, which allows for small shading differences
    // between the formats.
    return qAlpha(pixel) == 255 && qRed(pixel) > 240 && qGreen(pixel) > 240 && qBlue(pixel) > 240;
}

} // namespace

class tst_HolvasterIcoFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void directory();
    void image_data();
    void image();

private:
    // Filled once in initTestCase, which QTest runs before the other slots; m_entries keeps
    // directory order, and image() indexes it by row.
    QByteArray m_file;
    QList<DirectoryEntry> m_entries;
};

void tst_HolvasterIcoFile::initTestCase()
{
    QFile file(QStringLiteral(HOLVASTER_ICO_FILE));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    m_file = file.readAll();
    // The 6-byte header holds reserved (offset 0), type (2) and image count (4), so at least 6
    // bytes must be present before reading the count.
    QVERIFY(m_file.size() >= 6);
    const int count = u16(m_file, 4);
    // Each record is 16 bytes, so 12 images need 6 + 192 = 198 bytes before any image data.
    QVERIFY(m_file.size() >= 6 + 16 * count);
    for (int i = 0; i < count; ++i) {
        const qsizetype at = 6 + 16 * i;
        DirectoryEntry entry;
        // A stored width or height of 0 stands for 256, because one byte cannot hold 256.
        entry.width = quint8(m_file[at]) == 0 ? 256 : quint8(m_file[at]);
        entry.height = quint8(m_file[at + 1]) == 0 ? 256 : quint8(m_file[at + 1]);
        // Record layout: width 0, height 1, colour count 2, byte 3 not read, planes 4, bit count
        // 6, size 8, offset 12.
        entry.colourCount = quint8(m_file[at + 2]);
        entry.planes = u16(m_file, at + 4);
        entry.bitCount = u16(m_file, at + 6);
        entry.bytes = u32(m_file, at + 8);
        entry.offset = u32(m_file, at + 12);
        m_entries.append(entry);
    }
}

void tst_HolvasterIcoFile::directory()
{
    QCOMPARE(u16(m_file, 0), 0u); // reserved
    QCOMPARE(u16(m_file, 2), 1u); // icon, not cursor

    QList<QPair<int, int>> images; // size, bits per pixel
    for (const DirectoryEntry &entry : std::as_const(m_entries)) {
        QCOMPARE(entry.width, entry.height);
        images.append({entry.width, entry.bitCount});
    }
    const QList<QPair<int, int>> expected{
        {64, 8}, {48, 8}, {32, 8}, {24, 8}, {16, 8},
        {256, 32}, {128, 32}, {64, 32}, {48, 32}, {32, 32}, {24, 32}, {16, 32}};
    // The list comparison checks order as well as contents, so the 8-bit images must come first,
    // from largest to smallest, then the 32-bit ones.
    QCOMPARE(images, expected);

    // The images follow the directory back to back and fill the file exactly.
    quint32 next = 6 + 16 * quint32(m_entries.size());
    for (const DirectoryEntry &entry : std::as_const(m_entries)) {
        // Each offset must equal the directory size plus the sizes of all earlier images; with 12
        // entries, the first image starts at 198.
        QCOMPARE(entry.offset, next);
        next += entry.bytes;
    }
    QCOMPARE(qsizetype(next), m_file.size());
}

void tst_HolvasterIcoFile::image_data()
{
    QTest::addColumn<int>("index");
    // Twelve rows match the expected directory; the check in image() fails a row cleanly if the
    // file has fewer entries.
    for (int i = 0; i < 12; ++i)
        QTest::addRow("image %d", i) << i;
}

void tst_HolvasterIcoFile::image()
{
    QFETCH(int, index);
    QVERIFY(index < m_entries.size());
    const DirectoryEntry entry = m_entries[index];
    const QByteArray data = m_file.mid(entry.offset, entry.bytes);
    // mid() silently shortens a range that runs past the end, so this comparison catches an image
    // cut short by the file.
    QCOMPARE(quint32(data.size()), entry.bytes);
    QVERIFY(data.size() > 40);
    QCOMPARE(entry.planes, 1);
    QCOMPARE(entry.colourCount, 0);

    static const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);
    if (entry.width == 256) {
        // The large image is stored as PNG: 8-bit RGBA.
        QVERIFY(data.startsWith(pngSignature));
        // IHDR width and height are big-endian at 16 and 20: 8 signature bytes, 4 length bytes and
        // 4 chunk-type bytes come first.
        QCOMPARE(number(data, 16, 4, true), 256u);
        QCOMPARE(number(data, 20, 4, true), 256u);
        QCOMPARE(number(data, 24, 1), 8u); // bits per channel
        QCOMPARE(number(data, 25, 1), 6u); // colour type RGBA
    } else {
        // A bitmap: header, palette at 8 bits, colour rows, then the 1-bit transparency mask.
        QVERIFY(!data.startsWith(pngSignature));
        QCOMPARE(u32(data, 0), 40u);
        QCOMPARE(int(u32(data, 4)), entry.width);
        // The bitmap height covers both the colour rows and the mask rows, hence twice the icon
        // height.
        QCOMPARE(int(u32(data, 8)), 2 * entry.height);
        QCOMPARE(u16(data, 12), 1u);
        QCOMPARE(int(u16(data, 14)), entry.bitCount);
        QCOMPARE(u32(data, 16), 0u); // uncompressed
        // Rows are padded to 4-byte multiples: 24 px at 8 bits gives (192+31)/32*4 = 24 bytes, and
        // its mask row gives (24+31)/32*4 = 4 bytes.
        const int colourRow = (entry.width * entry.bitCount + 31) / 32 * 4;
        const int maskRow = (entry.width + 31) / 32 * 4;
        const int palette = entry.bitCount == 8 ? 256 * 4 : 0;
        // For example, 16 px at 8 bits: 40 + 1024 + (16 + 4) * 16 = 1384 bytes.
        QCOMPARE(data.size(), 40 + palette + (colourRow + maskRow) * entry.height);
    }

    // Decoded, the image is the emblem: transparent corner, blue tile, white cross.
    QImageReader reader(QStringLiteral(HOLVASTER_ICO_FILE), "ico");
    // Relies on the reader numbering images in directory order, so that index matches
    // m_entries[index].
    QVERIFY(reader.jumpToImage(index));
    // Converting to ARGB32 lets the same alpha and colour tests apply to palette, 32-bit and PNG
    // images alike.
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), QSize(entry.width, entry.height));
    const int size = entry.width;
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(size - 1, size - 1)), 0);
    QVERIFY(isOpaqueWhite(image.pixel(size / 2, size / 2)));
    // At 14% of the size, the points fall inside the blue tile but outside the cross; for example,
    // 256 px samples at 35 and 16 px samples at 2.
    QVERIFY(isOpaqueBlue(image.pixel(size / 2, size * 14 / 100)));
    QVERIFY(isOpaqueBlue(image.pixel(size * 14 / 100, size / 2)));
}

QTEST_MAIN(tst_HolvasterIcoFile)
#include "tst_holvastericofile.moc"
