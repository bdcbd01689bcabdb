#pragma once

#include <QIconEngine>
#include <QImage>
#include <QMap>
#include <QPixmap>
#include <QString>

#include <map>

// An icon made of square image files, one per edge length. A file is read the first time a
// pixmap is drawn from it, and kept; listing the sizes reads nothing. Every mode and state
// shows the same images. A file named *.argb holds raw pixels, which need no decoding: edge x
// edge values of RAW_FORMAT, row by row from the top, in the machine's byte order. Any other
// file is decoded by its format (PNG, say).
class WindowIconEngine final : public QIconEngine
{
public:
    static constexpr QImage::Format RAW_FORMAT = QImage::Format_ARGB32_Premultiplied;

    // files: the image file for each edge length in pixels.
    explicit WindowIconEngine(QMap<int, QString> files);

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
               QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;
    bool isNull() override;

    // The edge lengths whose files have been decoded so far.
    QList<int> decodedSizes() const;

private:
    // The edge length drawn for a request: the smallest one that fills it, else the largest.
    int sourceEdge(const QSize &size) const;
    // The image of that edge length, or a null image (with a warning) when it cannot be read.
    QImage read(int edge) const;

    QMap<int, QString> m_files;
    std::map<int, QPixmap> m_decoded;
};
