#include "features/settings/domain/settings_notifier.h"

#include "core/utils/error.h"
#include "features/settings/data/settings_repository.h"

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

SettingsNotifier::SettingsNotifier(SettingsRepository& repo, QObject* parent)
    : QObject(parent), m_repo(repo) {}

void SettingsNotifier::publish(QVariantMap map) {
    m_state = std::move(map);
    emit stateChanged();
}

void SettingsNotifier::load() {
    try {
        QVariantMap map = m_repo.load();
        m_loaded = true;
        m_loadError.clear();
        publish(std::move(map));
    } catch (const std::exception& e) {
        const auto* error = dynamic_cast<const Error*>(&e);
        m_loadError = error != nullptr ? error->text() : QString::fromLocal8Bit(e.what());
        // One damaged setting must not hide the history stored beside it.
        emit historyInvalidated();
    }
}

void SettingsNotifier::update(const QVariantMap& changes) {
    if (!m_loaded) {
        load();
        if (!m_loaded) {
            throw Error(u"ustawienia nie zostały wczytane: %1"_s.arg(m_loadError));
        }
    }
    QVariantMap merged = m_state;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        merged.insert(it.key(), it.value());
    }
    m_repo.saveChanges(merged, changes.keys());
    publish(std::move(merged));
}

QString SettingsNotifier::tryUpdate(const QVariantMap& changes) {
    try {
        update(changes);
        return {};
    } catch (const Error& e) {
        return e.text();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    }
}

void SettingsNotifier::clearAll() {
    m_repo.clearAll();
    m_loaded = true;
    m_loadError.clear();
    publish({});
}

void SettingsNotifier::addHistoryEntry(const HistoryEntry& entry) {
    m_repo.addHistoryEntry(entry);
    emit historyInvalidated();
}

} // namespace kwitomat
