#pragma once

#include <QApplication>
#include <QColor>
#include <QEnterEvent>
#include <QImage>
#include <QWidget>

// Pixel and pointer helpers shared by the button tests.
namespace ButtonProbes {

// Colour of every pixel on the ring at distance ADepth from the edge, or an invalid colour
// when the ring is not of one colour.
inline QColor Ring(const QImage &AImage, int ADepth)
{
    const QRect ring = AImage.rect().adjusted(ADepth, ADepth, -ADepth, -ADepth);
    const QColor first = AImage.pixelColor(ring.topLeft());
    for (int x = ring.left(); x <= ring.right(); ++x) {
        if (AImage.pixelColor(x, ring.top()) != first
            || AImage.pixelColor(x, ring.bottom()) != first)
            return {};
    }
    for (int y = ring.top(); y <= ring.bottom(); ++y) {
        if (AImage.pixelColor(ring.left(), y) != first
            || AImage.pixelColor(ring.right(), y) != first)
            return {};
    }
    return first;
}

// Colour of the whole rectangle AInset pixels inside the edge, or an invalid colour when it
// is not of one colour.
inline QColor Filled(const QImage &AImage, int AInset)
{
    const QRect body = AImage.rect().adjusted(AInset, AInset, -AInset, -AInset);
    const QColor first = AImage.pixelColor(body.topLeft());
    for (int y = body.top(); y <= body.bottom(); ++y) {
        for (int x = body.left(); x <= body.right(); ++x) {
            if (AImage.pixelColor(x, y) != first)
                return {};
        }
    }
    return first;
}

// Moves the pointer onto the widget or off it, as the window system reports it.
inline void Hover(QWidget &AWidget, bool AInside)
{
    if (AInside) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(&AWidget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&AWidget, &leave);
    }
}

} // namespace ButtonProbes
