// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/window_utils.h"

#include <QGuiApplication>
#include <QWindow>

#if defined(KWITOMAT_HAS_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

#if defined(Q_OS_WIN)
#include <dwmapi.h>
#include <windows.h>
#endif

#include <cstdlib>
#include <cstring>

namespace kwitomat::WindowUtils {

namespace {

#if defined(KWITOMAT_HAS_XCB)
// Sets the light or dark look of a window's native title bar through the window system in use. The
// public function at the end checks that there is something to act on, then hands the window to
// the X11 or the Windows helper; the preprocessor lets it call at most one of them per build. The
// X11 helper keeps its two atoms between calls, the Windows one keeps nothing.
void setX11Variant(QWindow* window, bool isDark) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    // One round trip for the atom, once per run; setting the property itself is not answered.
    static xcb_atom_t variantAtom = XCB_ATOM_NONE;
    static xcb_atom_t utf8Atom = XCB_ATOM_NONE;
    if (variantAtom == XCB_ATOM_NONE) {
        const auto intern = [connection](const char* name) -> xcb_atom_t {
            // The 0 is only_if_exists: the server creates the atom if no client has used the name
            // yet.
            const auto cookie =
                xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
            if (reply == nullptr) {
                return XCB_ATOM_NONE;
            }
            const xcb_atom_t atom = reply->atom;
            // xcb allocates the reply with malloc and leaves it to the caller, so the atom is
            // copied out first.
            std::free(reply);
            return atom;
        };
        variantAtom = intern("_GTK_THEME_VARIANT");
        utf8Atom = intern("UTF8_STRING");
        // variantAtom alone marks both as resolved. If only UTF8_STRING failed, it must be reset
        // too, or the next call would skip the lookup and use the missing type.
        if (variantAtom == XCB_ATOM_NONE || utf8Atom == XCB_ATOM_NONE) {
            variantAtom = XCB_ATOM_NONE;
            return;
        }
    }
    const char* value = isDark ? "dark" : "light";
    // With format 8 the length counts bytes, without the closing null: 4 for "dark", 5 for
    // "light".
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), variantAtom, utf8Atom, 8,
                        static_cast<uint32_t>(std::strlen(value)), value);
    // xcb only buffers requests; without the flush the change could wait until something else is
    // sent.
    xcb_flush(connection);
}
#endif

#if defined(Q_OS_WIN)
void setDwmDarkMode(QWindow* window, bool isDark) {
    // DWMWA_USE_IMMERSIVE_DARK_MODE; older Windows 10 builds used 19 for the same attribute.
    const BOOL value = isDark ? TRUE : FALSE;
    const auto hwnd = reinterpret_cast<HWND>(window->winId());
    if (FAILED(DwmSetWindowAttribute(hwnd, 20, &value, sizeof(value)))) {
        DwmSetWindowAttribute(hwnd, 19, &value, sizeof(value));
    }
}
#endif

} // namespace

void setTitleBarDarkMode(QWindow* window, bool isDark) noexcept {
    if (window == nullptr || qGuiApp == nullptr) {
        return;
    }
    try {
#if defined(KWITOMAT_HAS_XCB)
        // A build with XCB can still run on another platform plugin, such as Wayland, where the
        // window id is no X11 window.
        if (QGuiApplication::platformName() == u"xcb") {
            setX11Variant(window, isDark);
        }
#elif defined(Q_OS_WIN)
        setDwmDarkMode(window, isDark);
#else
        Q_UNUSED(isDark);
#endif
    } catch (...) {
        // The title bar keeps its colour; nothing else depends on it.
    }
}

} // namespace kwitomat::WindowUtils
