// The window icon: its sizes, its pixels, which image serves a request, and reading only on
// demand.

#include "app/resources/IconArtwork.h"
#include "app/resources/WindowIcon.h"
#include "app/resources/WindowIconEngine.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// One solid colour per source size (red 16, green 32, blue 64), so the centre pixel of any pixmap
// shows which source file the engine decoded.
const QMap<int, QColor> SOURCE_COLOURS{
    {16, QColor(Qt::red)}, {32, QColor(Qt::green)}, {64, QColor(Qt::blue)}};

// An engine over plain images of one colour per size, so a pixmap tells which file it came from;
// the middle size is a PNG file, the others raw pixels.
std::unique_ptr<WindowIconEngine> colouredEngine(const QTemporaryDir &dir)
{
    // Size-to-path map handed to the WindowIconEngine constructor; the engine keeps only paths, so
    // the temporary directory must outlive it.
    QMap<int, QString> files;
    for (auto it = SOURCE_COLOURS.cbegin(); it != SOURCE_COLOURS.cend(); ++it) {
        QImage image(it.key(), it.key(), WindowIconEngine::RAW_FORMAT);
        image.fill(it.value());
        // Only the 32 px source is saved as PNG through QImage::save; 16 and 64 are written as the
        // bare bytes of a RAW_FORMAT image, with no header, so the engine must take the layout
        // from the size key alone.
        const bool png = it.key() == 32;
        const QString path =
            dir.filePath(QStringLiteral("icon-%1.%2").arg(it.key()).arg(png ? "png" : "argb"));
        QFile file(path);
        // A failed save, open or short write returns nullptr; the callers QVERIFY the engine, so a
        // broken temporary directory fails the test instead of crashing it.
        if (png ? !image.save(path)
                : !file.open(QIODevice::WriteOnly)
                      || file.write(reinterpret_cast<const char *>(image.constBits()),
                                    image.sizeInBytes())
                             != image.sizeInBytes()) {
            return nullptr;
        }
        files.insert(it.key(), path);
    }
    return std::make_unique<WindowIconEngine>(files);
}

} // namespace

class tst_WindowIcon : public QObject
{
    Q_OBJECT

private slots:
    void offersEverySize();
    void showsTheArtwork();
    void pixmapForRequest_data();
    void pixmapForRequest();
    void choosesSource_data();
    void choosesSource();
    void decodesOnlyWhatIsDrawn();
    void unreadableFileGivesNullPixmap_data();
    void unreadableFileGivesNullPixmap();
};

void tst_WindowIcon::offersEverySize()
{
    const QIcon icon = holvasterWindowIcon();
    QVERIFY(!icon.isNull());
    const QList<QSize> expected{QSize(16, 16), QSize(22, 22), QSize(24, 24), QSize(32, 32),
                                QSize(48, 48), QSize(64, 64), QSize(128, 128),
                                QSize(256, 256)};
    // QList comparison is order-sensitive, so the sizes must come in exactly this ascending order,
    // no more and no fewer.
    QCOMPARE(icon.availableSizes(), expected);

    // Every size is in the resources and shows the emblem: white cross on a blue tile.
    for (const QSize &size : expected) {
        const QImage image = icon.pixmap(size, 1.0).toImage();
        QCOMPARE(image.size(), size);
        const QRgb centre = image.pixel(size.width() / 2, size.height() / 2);
        QCOMPARE(QColor(centre), QColor(Qt::white));
        // Sampled on the centre column 14% of the way down, above the cross: blue must beat red by
        // more than 60 and be fully opaque.
        const QRgb tile = image.pixel(size.width() / 2, size.height() * 14 / 100);
        QVERIFY2(qBlue(tile) > qRed(tile) + 60 && qAlpha(tile) == 255,
                 qPrintable(QColor::fromRgba(tile).name(QColor::HexArgb)));
        // The tile stops short of the corner, which stays fully transparent.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    }
}

void tst_WindowIcon::showsTheArtwork()
{
    // The raw pixels are the emblem's drawing as its PNG file keeps it (8 bits a channel, not
    // premultiplied), premultiplied again as a pixmap holds it: every pixel alike.
    const QIcon icon = holvasterWindowIcon();
    for (const QSize &size : icon.availableSizes()) {
        const QImage shown = icon.pixmap(size, 1.0).toImage();
        // Converting to straight ARGB before premultiplying repeats the rounding of an 8-bit
        // straight file read back into a pixmap, which lets the exact equality hold.
        const QImage drawn = IconArtwork::Draw(size.width(), false)
                                 .convertToFormat(QImage::Format_ARGB32)
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(shown.format(), QImage::Format_ARGB32_Premultiplied);
        QVERIFY2(shown == drawn, qPrintable(QStringLiteral("%1 pixels").arg(size.width())));
    }
}

void tst_WindowIcon::pixmapForRequest_data()
{
    // Each row's pixels are the requested square side times the ratio, fitted to the shorter side
    // and capped at 256: 24 at 1.5 gives 36, 64x40 gives 40, 300 gives 256.
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("pixels");

    QTest::newRow("exact size") << QSize(32, 32) << 1.0 << QSize(32, 32);
    QTest::newRow("between sizes") << QSize(20, 20) << 1.0 << QSize(20, 20);
    QTest::newRow("below smallest") << QSize(8, 8) << 1.0 << QSize(8, 8);
    QTest::newRow("above largest") << QSize(300, 300) << 1.0 << QSize(256, 256);
    QTest::newRow("not square") << QSize(64, 40) << 1.0 << QSize(40, 40);
    QTest::newRow("scale 1.5") << QSize(32, 32) << 1.5 << QSize(48, 48);
    QTest::newRow("scale 1.5, taskbar size") << QSize(24, 24) << 1.5 << QSize(36, 36);
    QTest::newRow("scale 2") << QSize(128, 128) << 2.0 << QSize(256, 256);
}

void tst_WindowIcon::pixmapForRequest()
{
    QFETCH(QSize, requested);
    QFETCH(qreal, ratio);
    QFETCH(QSize, pixels);

    const QPixmap pixmap = holvasterWindowIcon().pixmap(requested, ratio);
    QCOMPARE(pixmap.size(), pixels);
    // The ratio travels on the pixmap, so its logical size is pixels over ratio, e.g. 48 / 1.5 =
    // 32.
    QCOMPARE(pixmap.devicePixelRatio(), ratio);
}

void tst_WindowIcon::choosesSource_data()
{
    // In each row the source is the smallest size not below the requested square side, scaled down
    // to that side; with none large enough, the largest is used unscaled: 17 picks 32 and gives
    // 17, 100 picks 64 and gives 64, 50x20 fits 20 and picks 32.
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<int>("source");
    QTest::addColumn<QSize>("pixels");

    QTest::newRow("smallest") << QSize(16, 16) << 16 << QSize(16, 16);
    QTest::newRow("just above a size") << QSize(17, 17) << 32 << QSize(17, 17);
    QTest::newRow("exact middle size") << QSize(32, 32) << 32 << QSize(32, 32);
    QTest::newRow("scaled down") << QSize(40, 40) << 64 << QSize(40, 40);
    QTest::newRow("never scaled up") << QSize(100, 100) << 64 << QSize(64, 64);
    QTest::newRow("fits the shorter side") << QSize(50, 20) << 32 << QSize(20, 20);
}

void tst_WindowIcon::choosesSource()
{
    QFETCH(QSize, requested);
    QFETCH(int, source);
    QFETCH(QSize, pixels);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto engine = colouredEngine(dir);
    QVERIFY(engine);

    // actualSize must agree with the pixmap size, and decodedSizes shows that only the chosen file
    // was read.
    QCOMPARE(engine->actualSize(requested, QIcon::Normal, QIcon::Off), pixels);
    const QImage image = engine->pixmap(requested, QIcon::Normal, QIcon::Off).toImage();
    QCOMPARE(image.size(), pixels);
    QCOMPARE(QColor(image.pixel(pixels.width() / 2, pixels.height() / 2)),
             SOURCE_COLOURS.value(source));
    QCOMPARE(engine->decodedSizes(), QList<int>{source});
}

void tst_WindowIcon::decodesOnlyWhatIsDrawn()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto engine = colouredEngine(dir);
    QVERIFY(engine);

    // Sizes, actual size and null state come from the size map alone: nothing is decoded yet.
    QCOMPARE(engine->availableSizes(QIcon::Normal, QIcon::Off).size(), 3);
    QCOMPARE(engine->actualSize(QSize(64, 64), QIcon::Normal, QIcon::Off), QSize(64, 64));
    QVERIFY(!engine->isNull());
    QVERIFY(engine->decodedSizes().isEmpty());

    // The 24 px request reuses the 32 px image already decoded, so decodedSizes stays at one
    // entry.
    engine->pixmap(QSize(32, 32), QIcon::Normal, QIcon::Off);
    engine->pixmap(QSize(24, 24), QIcon::Normal, QIcon::Off);
    QCOMPARE(engine->decodedSizes(), QList<int>{32});

    // A copy of the icon shares what was decoded so far.
    const std::unique_ptr<QIconEngine> copy(engine->clone());
    QCOMPARE(static_cast<WindowIconEngine *>(copy.get())->decodedSizes(), QList<int>{32});

    QPixmap canvas(64, 64);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    // Painting into a 64x64 rectangle chooses the 64 source; decodedSizes lists the sizes in
    // ascending order, and the blue centre confirms which file was drawn.
    engine->paint(&painter, QRect(0, 0, 64, 64), QIcon::Normal, QIcon::Off);
    painter.end();
    QCOMPARE(engine->decodedSizes(), (QList<int>{32, 64}));
    QCOMPARE(QColor(canvas.toImage().pixel(32, 32)), QColor(Qt::blue));
}

void tst_WindowIcon::unreadableFileGivesNullPixmap_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // null: no file

    // Each row makes the only 16 px source unreadable: missing PNG, missing raw file, raw data one
    // row short (15 rows of 16 * 4 bytes), or one byte over 16 * 16 * 4. A raw file must hold
    // exactly that many bytes.
    QTest::newRow("missing image") << QStringLiteral("missing.png") << QByteArray();
    QTest::newRow("missing pixels") << QStringLiteral("missing.argb") << QByteArray();
    QTest::newRow("pixels short of a row")
        << QStringLiteral("short.argb") << QByteArray(15 * 16 * 4, '\xff');
    QTest::newRow("pixels and more") << QStringLiteral("long.argb")
                                     << QByteArray(16 * 16 * 4 + 1, '\xff');
}

void tst_WindowIcon::unreadableFileGivesNullPixmap()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    // QByteArray() is null while the filled arrays are not, so only the missing-file rows skip
    // writing.
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }
    WindowIconEngine engine({{16, path}});
    // The engine must warn with a message containing the file name, or QTest fails the test; the
    // name is escaped because its dot is a regular-expression character.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QRegularExpression::escape(name)));
    QVERIFY(engine.pixmap(QSize(16, 16), QIcon::Normal, QIcon::Off).isNull());

    // An engine built from an empty map is null, offers no sizes and yields a null pixmap.
    WindowIconEngine empty({});
    QVERIFY(empty.isNull());
    QVERIFY(empty.pixmap(QSize(16, 16), QIcon::Normal, QIcon::Off).isNull());
    QVERIFY(empty.availableSizes(QIcon::Normal, QIcon::Off).isEmpty());
}

QTEST_MAIN(tst_WindowIcon)
#include "tst_windowicon.moc"
