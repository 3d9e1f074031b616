#pragma once

#include "features/settings/data/history_entry.h"
#include "features/settings/data/settings_repository.h"

#include <QList>
#include <QObject>
#include <QVariantList>
#include <optional>

namespace kwitomat {

class SettingsNotifier;

// The decoded history (historyListProvider), newest first. It is recomputed on every new
// settings map and after every added entry, but the stored texts are decoded again only when
// the stored history may have changed: a calibration slider publishes a map per step.
class HistoryListNotifier : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList entries READ entriesForQml NOTIFY entriesChanged)

public:
    HistoryListNotifier(SettingsNotifier& settings, SettingsRepository& repo,
                        QObject* parent = nullptr);

    const QList<HistoryEntry>& entries() const { return m_entries; }
    // One QVariantMap per entry, built once per decoded list.
    QVariantList entriesForQml() const;

signals:
    void entriesChanged();

private:
    void recompute();

    SettingsRepository& m_repo;
    HistoryStamp m_stamp;
    QList<HistoryEntry> m_entries;
    mutable std::optional<QVariantList> m_forQml;
};

} // namespace kwitomat
