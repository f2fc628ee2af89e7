#pragma once

class QWidget;

namespace quorvane {

// Tells the window manager that a fixed window offers only moving and its close box: no
// minimise, maximise or resize, as the window's Qt flags already say but Qt does not pass on
// in full. A window whose title is empty keeps an empty title bar, where Qt would put the
// program's name. Call it once the window's flags, title and size are set; it creates the
// native window. Elsewhere than on X11 it does nothing.
void keepOnlyMoveAndClose(QWidget& window);

}  // namespace quorvane
