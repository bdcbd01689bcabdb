#pragma once

#include "platform/graphics/Graphics.h"

#include <QFont>

// A font together with its colour, as the caption of a control is drawn.
struct TFont {
    QFont Font;
    TColor Color = clWindowText;
};
