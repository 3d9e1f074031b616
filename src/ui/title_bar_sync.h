// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <functional>

namespace kwitomat {

class AppThemeModeNotifier;

// The native call that colours a window's title bar; WindowUtils in the application, a
// recorder in tests.
using TitleBarBackend = std::function<void(QWindow* window, bool isDark)>;

// Keeps the window's title bar dark or light in step with the look (QML singleton "TitleBar").
class TitleBarSync : public QObject {
    Q_OBJECT

public:
    TitleBarSync(AppThemeModeNotifier& mode, TitleBarBackend backend, QObject* parent = nullptr);

    // Subscribes to the look, then asks once for the current one. Attaching another window
    // moves the subscription to it.
    Q_INVOKABLE void attach(QWindow* window);

private:
    void apply();

    AppThemeModeNotifier& m_mode;
    TitleBarBackend m_backend;
    QPointer<QWindow> m_window;
    QMetaObject::Connection m_subscription;
};

} // namespace kwitomat
