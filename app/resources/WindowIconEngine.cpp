/*
 * Serves an icon's pixmaps from one file per edge length. Each request goes through sourceEdge to
 * pick a file and through actualSize to cap the result at the request. pixmap then reads that file
 * once, keeps it in m_decoded by edge, and scales it down when the request is smaller. paint asks
 * pixmap for device pixels and centres the result.
 */
#include "app/resources/WindowIconEngine.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

WindowIconEngine::WindowIconEngine(QMap<int, QString> files)
    : m_files(std::move(files))
{
}

int WindowIconEngine::sourceEdge(const QSize &size) const
{
    const int wanted = std::min(size.width(), size.height());
    const auto fitting = m_files.lowerBound(wanted);
    // lowerBound finds the first edge not below the request. With 16, 24, 32 and 48, a request of
    // 40 gets 48, and one of 60 gets 48 as the largest. The map must not be empty here.
    return fitting != m_files.cend() ? fitting.key() : m_files.lastKey();
}

QSize WindowIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    if (m_files.isEmpty() || size.isEmpty())
        return {};
    // Never larger than asked for, never scaled up.
    const int edge = std::min({sourceEdge(size), size.width(), size.height()});
    return {edge, edge};
}

QPixmap WindowIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    const QSize actual = actualSize(size, mode, state);
    if (actual.isEmpty())
        return {};
    const int edge = sourceEdge(size);
    auto decoded = m_decoded.find(edge);
    if (decoded == m_decoded.end())
        decoded = m_decoded.emplace(edge, QPixmap::fromImage(read(edge))).first;
    const QPixmap &source = decoded->second;
    if (source.isNull() || source.size() == actual)
        return source;
    return source.scaled(actual, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage WindowIconEngine::read(int edge) const
{
    const QString path = m_files.value(edge);
    if (!path.endsWith(QLatin1String(".argb"))) {
        QImageReader reader(path);
        QImage image = reader.read();
        if (image.isNull()) {
            qWarning("Cannot read icon image %s: %s", qPrintable(path),
                     qPrintable(reader.errorString()));
        }
        return image;
    }
    QFile file(path);
    QImage image(edge, edge, RAW_FORMAT);
    // The file must be exactly edge * edge * 4 bytes, which is 4096 for a 32-pixel image.
    const qint64 size = image.sizeInBytes();
    if (!file.open(QIODevice::ReadOnly) || file.size() != size
        || file.read(reinterpret_cast<char *>(image.bits()), size) != size) {
        qWarning("Cannot read icon image %s: not %d x %d raw pixels", qPrintable(path), edge,
                 edge);
        return {};
    }
    return image;
}

void WindowIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                             QIcon::State state)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // At ratio 2, a 16 x 16 rect asks for a 32-pixel pixmap, which is shown at 16
    // device-independent pixels.
    QPixmap image = pixmap(rect.size() * ratio, mode, state);
    if (image.isNull())
        return;
    image.setDevicePixelRatio(ratio);
    const QSize shown = image.deviceIndependentSize().toSize();
    // A pixmap smaller than the rect is centred: 256 in 300 leaves 22 pixels on each side.
    painter->drawPixmap(QRect(rect.topLeft() + QPoint((rect.width() - shown.width()) / 2,
                                                      (rect.height() - shown.height()) / 2),
                              shown),
                        image);
}

QList<QSize> WindowIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    QList<QSize> sizes;
    for (const int edge : m_files.keys())
        sizes.append(QSize(edge, edge));
    return sizes;
}

QIconEngine *WindowIconEngine::clone() const
{
    // The copy carries the decoded pixmaps as well as the files.
    return new WindowIconEngine(*this);
}

QString WindowIconEngine::key() const
{
    return QStringLiteral("WindowIconEngine");
}

bool WindowIconEngine::isNull()
{
    return m_files.isEmpty();
}

QList<int> WindowIconEngine::decodedSizes() const
{
    QList<int> sizes;
    for (const auto &[edge, image] : m_decoded)
        sizes.append(edge);
    return sizes;
}
