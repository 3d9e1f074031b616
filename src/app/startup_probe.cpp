// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/startup_probe.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace kwitomat::startup_probe {

namespace {

long residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

} // namespace

void startIfAsked(QQmlApplicationEngine& engine) {
    if (qEnvironmentVariable("KWITOMAT_STARTUP_PROBE") != u"1") {
        return;
    }
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (window == nullptr) {
        return;
    }
    const qint64 launchNs = qEnvironmentVariable("KWITOMAT_LAUNCH_NS").toLongLong();
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [=] {
        // With the threaded render loop a second frame may already be queued.
        if (!*connection) {
            return;
        }
        QObject::disconnect(*connection);
        *connection = {};
        const qint64 nowNs = QDateTime::currentMSecsSinceEpoch() * 1000000;
        std::printf("first_frame_ms=%.1f\n",
                    launchNs > 0 ? static_cast<double>(nowNs - launchNs) / 1e6 : -1.0);
        // Flushed at once: a child the graphics stack forks must not inherit the buffer.
        std::fflush(stdout);
        // Resident memory once the first screen has settled.
        QTimer::singleShot(1000, window, [] {
            std::printf("rss_kb=%ld\n", residentKb());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    });
}

} // namespace kwitomat::startup_probe
