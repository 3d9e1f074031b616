// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFutureWatcher>
#include <QObject>

namespace kwitomat {

// Blocks until the work that an object started on worker threads, each piece watched by a
// QFutureWatcher child of it, has ended. For the destructor of an object that hands its workers
// functions it was given: those may use objects that die right after it. The watchers' finished
// handlers never run: they go with the object.
inline void waitForWorkers(const QObject& owner) {
    for (auto* watcher : owner.findChildren<QFutureWatcherBase*>(Qt::FindDirectChildrenOnly)) {
        watcher->waitForFinished();
    }
}

} // namespace kwitomat
