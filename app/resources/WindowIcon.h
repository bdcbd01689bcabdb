#pragma once

#include <QIcon>

// The application's icon for its windows and taskbar button: the emblem at every size it is
// drawn in (16 to 256 pixels), stored as raw pixels. An image is read only when a pixmap of its
// size is drawn.
QIcon holvasterWindowIcon();
