#pragma once

#include <QtGlobal>

// The display scale a button is drawn at (device pixels per 96-DPI pixel).
struct TcxScaleFactor {
    qreal Value = 1.0;
};
