#pragma once

#include <QPointer>
#include <QWidget>
#include <utility>

namespace quorvane {

// Shows a window modeless: the call returns at once, and the window comes to the front.
inline void showModeless(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

// The one instance of a window: created on first use (and again after it was unloaded, e.g.
// by its close box, which deletes it), then shown modeless.
template <class Window, class... Args>
Window& showSingle(QPointer<Window>& window, Args&&... args) {
    if (!window) {
        window = new Window(std::forward<Args>(args)...);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    showModeless(*window);
    return *window;
}

// Unloads a window: it closes at once and goes with the next turn of the event loop, so a
// window may unload itself from its own handler. A window that is not loaded is left alone.
template <class Window>
void unloadWindow(QPointer<Window>& window) {
    if (!window) return;
    Window* going = window.data();
    window.clear();
    going->close();
    going->deleteLater();
}

}  // namespace quorvane
