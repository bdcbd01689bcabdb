#pragma once

#include <QImage>

// The application emblem: a white cross on a blue rounded square.
namespace IconArtwork {

// Draws the emblem at size x size pixels, premultiplied ARGB. Up to 48 pixels the cross is laid
// on whole pixels with thicker bars so it stays sharp and legible. A flat emblem has no gradient
// or shadow, for images that must keep to a small palette.
QImage Draw(int size, bool flat);

} // namespace IconArtwork
