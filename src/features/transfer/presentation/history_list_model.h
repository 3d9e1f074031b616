// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "features/settings/data/history_entry.h"
#include "features/settings/domain/history_list_notifier.h"
#include "features/transfer/domain/transfer_form_state.h"
#include "features/transfer/domain/transfer_notifier.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QtQmlIntegration>

namespace kwitomat {

// Rows of the history list, newest first, built as the view asks for them: the whole list on
// the history page, the first few as the recent transfers of the form page. A row loads its
// transfer into the form; opening it asks the page for the preview as well.
class HistoryListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // The history holder (QML: HistoryList) and the transfer holder (QML: TransferForm).
    Q_PROPERTY(
        kwitomat::HistoryListNotifier* history READ history WRITE setHistory NOTIFY historyChanged)
    Q_PROPERTY(kwitomat::TransferNotifier* transferForm READ transferForm WRITE setTransferForm
                   NOTIFY transferFormChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        OdbiorcaRole = Qt::UserRole + 1,
        DataRole,
        KwotaRole,
        // The ellipsis and the account suffix, as shown.
        SuffixRole,
    };

    // limit: the most rows shown, or 0 for every entry.
    explicit HistoryListModel(QObject* parent = nullptr) : HistoryListModel(0, parent) {}
    explicit HistoryListModel(int limit, QObject* parent = nullptr);

    // The account suffix shown for an entry: its "konto_suffix" when it has that key (even
    // empty), else the last four characters of "konto", or all of a shorter one.
    static QString accountSuffix(const HistoryEntry& entry);

    HistoryListNotifier* history() const { return m_history; }
    void setHistory(HistoryListNotifier* history);
    TransferNotifier* transferForm() const { return m_transfer; }
    void setTransferForm(TransferNotifier* transfer);

    int count() const { return static_cast<int>(m_entries.size()); }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Loads the row's entry into the form. False, with nothing changed, for a row that is not
    // there.
    Q_INVOKABLE bool loadEntry(int row);
    // Loads it and asks for the preview (openRequested).
    Q_INVOKABLE bool openEntry(int row);

signals:
    void historyChanged();
    void transferFormChanged();
    void countChanged();
    void openRequested();

private:
    void refresh();

    int m_limit;
    QPointer<HistoryListNotifier> m_history;
    QPointer<TransferNotifier> m_transfer;
    QMetaObject::Connection m_historyConnection;
    // A copy of the published list, so rows stay what the view was told until the next reset.
    QList<HistoryEntry> m_entries;
};

} // namespace kwitomat
