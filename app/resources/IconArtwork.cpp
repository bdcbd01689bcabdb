/*
 * Paints the emblem onto a transparent square: a rounded tile, outlined and filled either flat or
 * with a top-to-bottom gradient, then a cross. The cross is one path, the union of two rounded
 * bars built by crossPath. Draw calls crossPath twice when it adds a downward-shifted shadow, and
 * once otherwise.
 */
#include "app/resources/IconArtwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace IconArtwork {

namespace {

const QColor TILE_TOP(0x2B, 0x78, 0xD0);
const QColor TILE_BOTTOM(0x17, 0x4C, 0x99);
const QColor TILE_FLAT(0x1F, 0x62, 0xB8);
const QColor OUTLINE(0x12, 0x3C, 0x78);
const QColor CROSS(Qt::white);

// Nearest even whole number, so a bar centred on an even-sized canvas starts on a pixel edge.
int evenRound(double value)
{
    // Halves, rounds and doubles: 24 * 0.625 = 15 gives lround(7.5) = 8, so 16.
    return 2 * static_cast<int>(std::lround(value / 2.0));
}

QPainterPath crossPath(int size, QPointF offset)
{
    const bool small = size <= 48;
    // At 16 pixels the bar is max(4, 4) = 4 and the length 10; at 24 pixels they are 6 and 16.
    const double bar = small ? std::max(4, evenRound(size * 0.25)) : size * 0.2;
    const double length = small ? evenRound(size * 0.625) : size * 0.6;
    const double corner = small ? 0.0 : bar * 0.12;
    const QPointF centre = QPointF(size / 2.0, size / 2.0) + offset;

    QPainterPath vertical;
    vertical.addRoundedRect(QRectF(centre.x() - bar / 2, centre.y() - length / 2, bar, length),
                            corner, corner);
    QPainterPath horizontal;
    horizontal.addRoundedRect(QRectF(centre.x() - length / 2, centre.y() - bar / 2, length, bar),
                              corner, corner);
    // The union makes the centre a single area, so the half-transparent shadow is not darker where
    // the bars cross.
    return vertical.united(horizontal);
}

} // namespace

QImage Draw(int size, bool flat)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // The outline keeps the tile's edge visible on light and dark panels alike.
    const double outline = std::max(1.0, size / 64.0);
    const double margin = static_cast<double>(size / 32);
    // The pen straddles the path, so insetting by half its width keeps the stroke's outer edge on
    // the margin. At 64 pixels the outline is 1, the margin 2, and the tile runs from 2.5 to 61.5.
    const QRectF tile(margin + outline / 2, margin + outline / 2,
                      size - 2 * margin - outline, size - 2 * margin - outline);
    const double radius = std::max(2.5, tile.width() * 0.19);

    QPainterPath tilePath;
    tilePath.addRoundedRect(tile, radius, radius);
    if (flat) {
        painter.setBrush(TILE_FLAT);
    } else {
        QLinearGradient gradient(tile.topLeft(), tile.bottomLeft());
        gradient.setColorAt(0.0, TILE_TOP);
        gradient.setColorAt(1.0, TILE_BOTTOM);
        painter.setBrush(gradient);
    }
    painter.setPen(QPen(OUTLINE, outline));
    painter.drawPath(tilePath);

    painter.setPen(Qt::NoPen);
    if (!flat && size >= 64) {
        QColor shadow = OUTLINE;
        shadow.setAlpha(110);
        painter.setBrush(shadow);
        painter.drawPath(crossPath(size, QPointF(0, size * 0.02)));
    }
    painter.setBrush(CROSS);
    painter.drawPath(crossPath(size, QPointF()));
    return image;
}

} // namespace IconArtwork
