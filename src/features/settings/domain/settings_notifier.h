// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "features/settings/data/history_entry.h"
#include "features/settings/data/settings.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace kwitomat {

class SettingsRepository;

// Holds the published settings (settingsStateProvider). Every change publishes a whole new value
// and emits stateChanged once. The value is empty until the first load and after a reset; its
// properties then give the defaults of settings_keys.h.
class SettingsNotifier : public QObject {
    Q_OBJECT
    Q_PROPERTY(kwitomat::Settings state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY stateChanged)

public:
    // Publishes the empty map; nothing is read until load().
    explicit SettingsNotifier(SettingsRepository& repo, QObject* parent = nullptr);

    [[nodiscard]] const Settings& state() const { return m_state; }
    [[nodiscard]] SettingsRepository& repository() const { return m_repo; }
    // True once a load or a reset has made the published map agree with the store.
    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    // Why the last load failed; empty after a successful one.
    [[nodiscard]] const QString& loadError() const { return m_loadError; }

    // Publishes the stored map. A failure keeps the published map, is kept in loadError(), and
    // still lets the history list read what is stored.
    void load();
    // Lays the changes over the published map, stores them and publishes the merged map.
    // Before a successful load it loads first and refuses when that fails, so the published
    // defaults never reach the store. Throws kwitomat::Error; nothing is published on failure.
    // QML calls tryUpdate instead: an exception must not cross the QML engine.
    void update(const QVariantMap& changes);
    // The same as update; returns the error text, or an empty text on success.
    Q_INVOKABLE QString tryUpdate(const QVariantMap& changes);
    // Empties the store, history included, and publishes the empty map. Throws kwitomat::Error.
    void clearAll();
    // Throws kwitomat::Error; on success the history list recomputes.
    void addHistoryEntry(const HistoryEntry& entry);

signals:
    void stateChanged();
    void historyInvalidated();

private:
    void publish(Settings settings);

    SettingsRepository& m_repo;
    Settings m_state;
    bool m_loaded = false;
    QString m_loadError;
};

} // namespace kwitomat
