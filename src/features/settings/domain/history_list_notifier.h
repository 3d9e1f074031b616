// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/utils/notice_board.h"
#include "features/settings/data/history_entry.h"
#include "features/settings/data/settings_repository.h"

#include <QList>
#include <QObject>

namespace kwitomat {

class SettingsNotifier;

// The decoded history (historyListProvider), newest first. It is recomputed on every new
// settings map and after every added entry, but the stored texts are decoded again only when
// the stored history may have changed: a calibration slider publishes a map per step. A stored
// list that cannot be read shows as no entries, and the user is told why once, not at every
// recomputation.
class HistoryListNotifier : public QObject {
    Q_OBJECT
    // The entries reach the screens through HistoryListModel, not as a property of their own:
    // an entry's keys are open-ended, which a map would only pass on unchecked.
    // Why the stored history cannot be read ("Nie udało się odczytać historii: …"); empty when
    // it can.
    Q_PROPERTY(QString readError READ readError NOTIFY entriesChanged)

public:
    HistoryListNotifier(SettingsNotifier& settings, SettingsRepository& repo,
                        QObject* parent = nullptr);

    const QList<HistoryEntry>& entries() const { return m_entries; }
    const QString& readError() const { return m_readError; }
    // Where an unreadable history is reported; told at once if it already is.
    void setNotices(NoticeBoard* notices);

signals:
    void entriesChanged();

private:
    void recompute();
    void read();
    void tellOnce();

    SettingsRepository& m_repo;
    HistoryStamp m_stamp;
    QList<HistoryEntry> m_entries;
    QString m_readError;
    bool m_told = false;
    NoticeTarget m_notices;
};

} // namespace kwitomat
