// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/settings/domain/settings_notifier.h"

#include "core/utils/error.h"
#include "features/settings/data/settings_repository.h"

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

// Publishes settings held in memory and passes changes to the repository. An update is stored
// first and published only afterwards, and it loads first if nothing has been loaded. History
// changes are not part of the published state, so they are announced by a signal of their own.
SettingsNotifier::SettingsNotifier(SettingsRepository& repo, QObject* parent)
    : QObject(parent), m_repo(repo) {}

void SettingsNotifier::publish(Settings settings) {
    m_state = std::move(settings);
    emit stateChanged();
}

void SettingsNotifier::load() {
    try {
        QVariantMap map = m_repo.load();
        // Set before publishing, because stateChanged also announces the loaded property.
        m_loaded = true;
        m_loadError.clear();
        publish(std::move(map));
    } catch (const std::exception& e) {
        m_loadError = errorText(e);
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
    Settings merged = m_state.mergedWith(changes);
    // Only the keys of this change may overwrite rows; the rest of the merged map just fills gaps.
    m_repo.saveChanges(merged.toMap(), changes.keys());
    publish(std::move(merged));
}

QString SettingsNotifier::tryUpdate(const QVariantMap& changes) {
    try {
        update(changes);
        return {};
    } catch (const std::exception& e) {
        return errorText(e);
    }
}

void SettingsNotifier::clearAll() {
    m_repo.clearAll();
    // An emptied store matches the empty map, so updates work again even after a failed load.
    m_loaded = true;
    m_loadError.clear();
    publish({});
}

void SettingsNotifier::addHistoryEntry(const HistoryEntry& entry) {
    m_repo.addHistoryEntry(entry);
    emit historyInvalidated();
}

} // namespace kwitomat
