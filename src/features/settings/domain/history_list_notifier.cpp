#include "features/settings/domain/history_list_notifier.h"

#include "features/settings/domain/settings_notifier.h"

namespace kwitomat {

HistoryListNotifier::HistoryListNotifier(SettingsNotifier& settings, SettingsRepository& repo,
                                         QObject* parent)
    : QObject(parent), m_repo(repo), m_stamp(repo.historyStamp()), m_entries(repo.getHistory()) {
    connect(&settings, &SettingsNotifier::stateChanged, this, &HistoryListNotifier::recompute);
    connect(&settings, &SettingsNotifier::historyInvalidated, this,
            &HistoryListNotifier::recompute);
}

void HistoryListNotifier::recompute() {
    // The stamp is taken before reading, so a write landing in between only causes one more
    // decode later, never a stale list.
    HistoryStamp stamp = m_repo.historyStamp();
    if (stamp == m_stamp) {
        return;
    }
    m_stamp = stamp;
    m_entries = m_repo.getHistory();
    m_forQml.reset();
    emit entriesChanged();
}

QVariantList HistoryListNotifier::entriesForQml() const {
    if (!m_forQml) {
        QVariantList list;
        list.reserve(m_entries.size());
        for (const HistoryEntry& entry : m_entries) {
            list.append(entry.toVariantMap());
        }
        m_forQml = std::move(list);
    }
    return *m_forQml;
}

} // namespace kwitomat
