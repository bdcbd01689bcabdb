#pragma once

#include <QMargins>

class QWindow;

// What the window system adds around a top-level window (title bar and borders), in the
// window's logical pixels.
namespace WindowFrame {

// The frame the window will get, known before the window is shown, so that it can be placed with
// its frame from the start. On X11 the window manager is asked (_NET_REQUEST_FRAME_EXTENTS) and
// waited for briefly; elsewhere the window system's own figure is taken (Windows knows it
// beforehand). Null when nobody can tell: no window manager, or one that does not answer.
QMargins Expected(QWindow *AWindow);

} // namespace WindowFrame
