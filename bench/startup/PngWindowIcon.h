#pragma once

#include <QIcon>

// The window icon as a plain Qt program carries it, for the references the benchmarks compare
// with: the same images as the program's window icon, as PNG files in the resources, each
// decoded when a pixmap of its size is first drawn.
QIcon pngWindowIcon();
