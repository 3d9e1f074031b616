// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// The minimal Qt Quick Controls window that scripts/measure-startup measures beside Kwitomat,
// with the same start-up probe (first_frame_ms=, rss_kb=).
#include "app/startup_probe.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/MinimalWindow/Main.qml")));
    if (engine.rootObjects().isEmpty()) {
        return 1;
    }
    kwitomat::startup_probe::startIfAsked(engine);
    return QGuiApplication::exec();
}
