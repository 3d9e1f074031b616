// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/router/router.h"

#include <array>

namespace kwitomat {

namespace {
// The one table behind path checks and screen URLs; a new screen needs a row here. Its strings are
// literals, so the pointers stay valid for the whole run.
constexpr std::array<Route, 5> kRoutes{{
    {u"/", u"transfer", u"Kwitomat/Transfer", u"TransferFormPage"},
    {u"/payees", u"payees", u"Kwitomat/Payees", u"PayeesPage"},
    {u"/settings", u"settings", u"Kwitomat/Settings", u"SettingsPage"},
    {u"/preview", u"preview", u"Kwitomat/Transfer", u"PreviewPage"},
    {u"/history", u"history", u"Kwitomat/Transfer", u"HistoryPage"},
}};

// Compares the whole path exactly: "/payees" is found, "/payees/" is not. The result points into
// the static table and never dangles.
const Route* find(const QString& path) {
    for (const Route& route : kRoutes) {
        if (path == QString::fromUtf16(route.path)) {
            return &route;
        }
    }
    return nullptr;
}
} // namespace

Router::Router(QObject* parent) : QObject(parent), m_stack{QStringLiteral("/")} {}

std::span<const Route> Router::routes() {
    return kRoutes;
}

QString Router::screenUrl(const QString& path) {
    const Route* route = find(path);
    if (route == nullptr) {
        return {};
    }
    // For "/payees" this gives "qrc:/Kwitomat/Payees/PayeesPage.qml".
    return QStringLiteral("qrc:/%1/%2.qml")
        .arg(QString::fromUtf16(route->module), QString::fromUtf16(route->screen));
}

bool Router::isKnownPath(const QString& path) {
    return find(path) != nullptr;
}

bool Router::push(const QString& path) {
    if (!isKnownPath(path)) {
        return false;
    }
    // The stack changes before the signals go out, so a handler already reads the new currentPath
    // and depth.
    m_stack.append(path);
    emit pushed(path, screenUrl(path));
    emit stackChanged();
    return true;
}

bool Router::replace(const QString& path) {
    if (!isKnownPath(path)) {
        return false;
    }
    m_stack.last() = path;
    emit replaced(path, screenUrl(path));
    emit stackChanged();
    return true;
}

bool Router::pop() {
    // Keeps the last entry, since currentPath() and replace() both need a stack that is not empty.
    if (m_stack.size() <= 1) {
        return false;
    }
    m_stack.removeLast();
    emit popped();
    emit stackChanged();
    return true;
}

} // namespace kwitomat
