// The icon file writer: images read back as written, transparency, palettes, bad input.

#include "app/resources/IcoFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTest>

namespace {

enum class Picture { TwoColours, Noise, AlphaRamp };

// Test pictures in straight (not premultiplied) ARGB.
QImage picture(Picture kind, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    QRandomGenerator random(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            QRgb pixel = 0;
            switch (kind) {
            case Picture::TwoColours:
                pixel = (x + y) % 3 ? qRgb(0x1F, 0x62, 0xB8) : qRgb(255, 255, 255);
                break;
            case Picture::Noise: // far more than 256 colours
                pixel = 0xFF000000u | (random.generate() & 0xFFFFFFu);
                break;
            case Picture::AlphaRamp: // every alpha from 0 to 255 along the rows
                pixel = qRgba(0xC0, 0x30, 0x10, (y * size + x) % 256);
                break;
            }
            image.setPixel(x, y, pixel);
        }
    }
    return image;
}

QList<QImage> decode(const QByteArray &ico)
{
    QBuffer buffer;
    buffer.setData(ico);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    QList<QImage> images;
    for (int i = 0; i < reader.imageCount(); ++i) {
        reader.jumpToImage(i);
        images.append(reader.read().convertToFormat(QImage::Format_ARGB32));
    }
    return images;
}

} // namespace

Q_DECLARE_METATYPE(Picture)

class tst_IcoFile : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void rejectsWhatItCannotStore_data();
    void rejectsWhatItCannotStore();
};

void tst_IcoFile::roundTrip_data()
{
    QTest::addColumn<Picture>("kind");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("bitsPerPixel");

    for (const int size : {16, 33, 256}) {
        for (const int bits : {8, 32}) {
            QTest::addRow("two colours %d px %d bit", size, bits)
                << Picture::TwoColours << size << bits;
            QTest::addRow("noise %d px %d bit", size, bits) << Picture::Noise << size << bits;
            QTest::addRow("alpha ramp %d px %d bit", size, bits)
                << Picture::AlphaRamp << size << bits;
        }
    }
}

void tst_IcoFile::roundTrip()
{
    QFETCH(Picture, kind);
    QFETCH(int, size);
    QFETCH(int, bitsPerPixel);

    const QImage source = picture(kind, size);
    const QByteArray ico = IcoFile::Encode({{source, bitsPerPixel}});
    QVERIFY(!ico.isEmpty());
    const QList<QImage> images = decode(ico);
    QCOMPARE(images.size(), 1);
    const QImage &image = images.first();
    QCOMPARE(image.size(), source.size());

    int wrongColours = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb in = source.pixel(x, y);
            const QRgb out = image.pixel(x, y);
            if (bitsPerPixel == 32) {
                // Alpha images keep every pixel (compared premultiplied, as the reader
                // keeps them: a nearly transparent pixel cannot keep its exact colour).
                if (qPremultiply(out) != qPremultiply(in))
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2: %3 became %4").arg(x).arg(y)
                                         .arg(in, 8, 16).arg(out, 8, 16)));
                continue;
            }
            // Palettised: at least half opaque shows fully opaque, anything less not at all.
            QCOMPARE(qAlpha(out), qAlpha(in) >= 128 ? 255 : 0);
            if (qAlpha(out) == 255 && qRgb(qRed(out), qGreen(out), qBlue(out))
                                          != qRgb(qRed(in), qGreen(in), qBlue(in))) {
                ++wrongColours;
            }
        }
    }
    // Colours are exact while they fit in the palette; more than 256 are quantised.
    if (kind == Picture::Noise && bitsPerPixel == 8 && size * size > 256)
        QVERIFY(wrongColours > 0);
    else
        QCOMPARE(wrongColours, 0);
}

void tst_IcoFile::rejectsWhatItCannotStore_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<int>("bitsPerPixel");

    const QImage square = picture(Picture::TwoColours, 32);
    QTest::newRow("not square") << square.copy(0, 0, 32, 16) << 32;
    QTest::newRow("empty") << QImage() << 32;
    QTest::newRow("larger than 256") << picture(Picture::TwoColours, 257) << 32;
    QTest::newRow("24 bits") << square << 24;
    QTest::newRow("4 bits") << square << 4;
}

void tst_IcoFile::rejectsWhatItCannotStore()
{
    QFETCH(QImage, image);
    QFETCH(int, bitsPerPixel);

    // One bad entry spoils the whole file rather than leaving a gap in the icon group.
    const QImage good = picture(Picture::TwoColours, 16);
    QVERIFY(IcoFile::Encode({{good, 32}, {image, bitsPerPixel}}).isEmpty());
    QVERIFY(!IcoFile::Encode({{good, 32}}).isEmpty());
}

QTEST_MAIN(tst_IcoFile)
#include "tst_icofile.moc"
