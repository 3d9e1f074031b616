// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "features/settings/data/history_entry.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

namespace kwitomat {

namespace sqlite {
class Database;
}

// Identifies one state of the stored history: it changes whenever this process writes the
// history or clears the store, and whenever another process commits to the same database.
struct HistoryStamp {
    bool open = false;
    quint64 localWrites = 0;
    qint64 dataVersion = 0;
    friend bool operator==(const HistoryStamp&, const HistoryStamp&) = default;
};

// The settings and the transfer history in one SQLite file: one row per key with the kind its
// value was written with. Every call finishes before it returns; failures throw kwitomat::Error.
class SettingsRepository {
public:
    static constexpr int kHistoryCap = 1000;

    // The file is not opened until the first call that needs it.
    explicit SettingsRepository(QString databasePath);
    ~SettingsRepository();
    SettingsRepository(const SettingsRepository&) = delete;
    SettingsRepository& operator=(const SettingsRepository&) = delete;

    static QString defaultDatabasePath();
    [[nodiscard]] const QString& databasePath() const { return m_path; }

    // Every key of the table with its stored value, or its default when none is stored.
    QVariantMap load();
    // Writes every key of the table in one transaction: the map's value or the default.
    void save(const QVariantMap& map);
    // One transaction: the changed keys get the merged map's values; every other key gets the
    // merged value or its default only where the store has no row yet. A key that another
    // running instance changed meanwhile is therefore never overwritten by a stale copy.
    void saveChanges(const QVariantMap& merged, const QStringList& changedKeys);
    // Removes every row: the settings, the history and anything else stored.
    void clearAll();

    // Puts the entry first and keeps at most kHistoryCap entries, in one transaction.
    void addHistoryEntry(const HistoryEntry& entry);
    // Newest first, one entry per stored text. Empty while the file has not been opened
    // or when the stored list cannot be read; never throws.
    [[nodiscard]] QList<HistoryEntry> getHistory() const;
    // The same, but a stored list that cannot be read throws kwitomat::Error saying why.
    [[nodiscard]] QList<HistoryEntry> readHistory() const;
    [[nodiscard]] HistoryStamp historyStamp() const;

    [[nodiscard]] bool isOpen() const { return m_db != nullptr; }

private:
    sqlite::Database& ensure();
    void writeKeys(const QVariantMap& merged, const QStringList& replaced, bool replaceAll);

    QString m_path;
    std::unique_ptr<sqlite::Database> m_db;
    quint64 m_localHistoryWrites = 0;
};

} // namespace kwitomat
