#pragma once

#include <QRect>
#include <QTransform>

namespace Graphics {

// The device pixels that a logical rectangle covers under a painter's device transform, at any
// display scale and position: its edges rounded to whole device pixels, as Qt places a widget
// (and clips its painting) on the device.
inline QRect DevicePixels(const QTransform &AToDevice, const QRectF &ALogical)
{
    const QRectF device = AToDevice.mapRect(ALogical);
    return QRect(QPoint(qRound(device.left()), qRound(device.top())),
                 QPoint(qRound(device.right()) - 1, qRound(device.bottom()) - 1));
}

} // namespace Graphics
