#include "window/toolkit_frame.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QWidget>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace quorvane {

namespace {

// The Motif window manager hints (flags, functions, decorations, input mode, status), which
// window managers read from _MOTIF_WM_HINTS.
constexpr std::uint32_t MotifFunctions = 1u << 0;
constexpr std::uint32_t MotifDecorations = 1u << 1;
constexpr std::uint32_t MotifMove = 1u << 2;
constexpr std::uint32_t MotifClose = 1u << 5;
constexpr std::uint32_t MotifBorder = 1u << 1;
constexpr std::uint32_t MotifTitle = 1u << 3;
constexpr std::uint32_t MotifMenu = 1u << 4;

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return found;
}

}  // namespace

void keepOnlyMoveAndClose(QWidget& window) {
    // The offscreen platform answers as X11 too, without a connection.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (QGuiApplication::platformName() != QStringLiteral("xcb") || !connection) return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Qt asks for resizing whenever it lists a function, and for resize handles with the border.
    const xcb_atom_t motif = atom(connection, "_MOTIF_WM_HINTS");
    const std::array<std::uint32_t, 5> hints{MotifFunctions | MotifDecorations, MotifMove | MotifClose,
                                             MotifBorder | MotifTitle | MotifMenu, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motif, motif, 32, hints.size(), hints.data());
    // Qt fills an empty title with the program's name; a title bar with no caption needs both
    // names written empty, the new one (UTF-8) and the old one.
    if (window.windowTitle().isEmpty()) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom(connection, "_NET_WM_NAME"),
                            atom(connection, "UTF8_STRING"), 8, 0, nullptr);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    }
    xcb_flush(connection);
}

}  // namespace quorvane
