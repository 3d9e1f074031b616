// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/settings/domain/history_list_notifier.h"

#include "features/settings/domain/settings_notifier.h"

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

// Keeps a decoded copy of the history in step with the repository. Both signals of the settings
// notifier lead to recompute(), which compares stamps and decodes again only when they differ.
// read() turns a failure into an empty list with an error text, and tellOnce() posts that text
// when a notice board is set.
HistoryListNotifier::HistoryListNotifier(SettingsNotifier& settings, SettingsRepository& repo,
                                         QObject* parent)
    : QObject(parent), m_repo(repo), m_stamp(repo.historyStamp()) {
    read();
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
    read();
    emit entriesChanged();
    tellOnce();
}

void HistoryListNotifier::read() {
    try {
        m_entries = m_repo.readHistory();
        m_readError.clear();
        m_told = false;
    } catch (const std::exception& e) {
        m_entries.clear();
        const QString text = u"Nie udało się odczytać historii: "_s + errorText(e);
        // The same error again leaves m_told alone, so it is not repeated; a different text, or a
        // good read in between, allows a new notice.
        if (text != m_readError) {
            m_readError = text;
            m_told = false;
        }
    }
}

void HistoryListNotifier::setNotices(NoticeBoard* notices) {
    m_notices.setBoard(notices);
    tellOnce();
}

void HistoryListNotifier::tellOnce() {
    // The constructor's read can fail before a board exists, so setNotices() calls this too.
    if (!m_readError.isEmpty() && !m_told && m_notices.board() != nullptr) {
        m_told = true;
        m_notices.postError(m_readError);
    }
}

} // namespace kwitomat
