#pragma once

#include <QMargins>

class QWindow;

// What the window system adds around a top-level window (title bar and borders), in the
// window's logical pixels.
namespace WindowFrame {

// The frame the window manager will put around the window, asked before the window is shown,
// so that it can be placed with its frame from the start. Null when nobody can tell: no window
// manager, one that does not answer the question, or a window system without the question
// (only X11 has it; elsewhere the frame is known once the window is shown).
QMargins Expected(QWindow *AWindow);

} // namespace WindowFrame
