// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <span>

namespace kwitomat {

struct Route {
    const char16_t* path;
    const char16_t* name;
    // The QML module the screen belongs to, as the folder of its resources ("Kwitomat/Payees").
    const char16_t* module;
    // The QML type that builds the screen, without arguments.
    const char16_t* screen;
};

// routerProvider: the five routes and the stack of open screens. The form page "/" is the
// bottom of the stack. The window's StackView mirrors the stack by following the signals.
class Router : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList stack READ stack NOTIFY stackChanged)
    Q_PROPERTY(QString currentPath READ currentPath NOTIFY stackChanged)
    Q_PROPERTY(int depth READ depth NOTIFY stackChanged)

public:
    explicit Router(QObject* parent = nullptr);

    static std::span<const Route> routes();
    // The QML file of a path's screen; empty for an unknown path.
    Q_INVOKABLE static QString screenUrl(const QString& path);
    Q_INVOKABLE static bool isKnownPath(const QString& path);

    QStringList stack() const { return m_stack; }
    QString currentPath() const { return m_stack.constLast(); }
    int depth() const { return static_cast<int>(m_stack.size()); }

    // Each returns false and changes nothing for an unknown path or, for pop, at the bottom.
    Q_INVOKABLE bool push(const QString& path);
    Q_INVOKABLE bool replace(const QString& path);
    Q_INVOKABLE bool pop();

signals:
    void pushed(const QString& path, const QString& screen);
    void replaced(const QString& path, const QString& screen);
    void popped();
    void stackChanged();

private:
    QStringList m_stack;
};

} // namespace kwitomat
