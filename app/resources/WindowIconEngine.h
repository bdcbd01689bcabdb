#pragma once

#include <QIconEngine>
#include <QMap>
#include <QPixmap>
#include <QString>

#include <map>

// An icon made of square image files, one per edge length. A file is decoded the first time a
// pixmap is drawn from it, and kept; listing the sizes decodes nothing. Every mode and state
// shows the same images.
class WindowIconEngine final : public QIconEngine
{
public:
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

    QMap<int, QString> m_files;
    std::map<int, QPixmap> m_decoded;
};
