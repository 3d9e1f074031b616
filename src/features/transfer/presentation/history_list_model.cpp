// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/transfer/presentation/history_list_model.h"

#include "features/transfer/domain/history_transfer.h"

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {
constexpr qsizetype kSuffixLength = 4;
}

HistoryListModel::HistoryListModel(int limit, QObject* parent)
    : QAbstractListModel(parent), m_limit(limit) {}

// The key's presence is tested, not its text, so a stored empty suffix does not fall back to
// "konto". Without the key, "12345678" gives "5678" and "123" stays "123".
QString HistoryListModel::accountSuffix(const HistoryEntry& entry) {
    if (entry.contains(u"konto_suffix"_s)) {
        return entry.value(u"konto_suffix"_s);
    }
    const QString konto = entry.value(u"konto"_s);
    return konto.size() < kSuffixLength ? konto : konto.right(kSuffixLength);
}

void HistoryListModel::setHistory(HistoryListNotifier* history) {
    if (m_history == history) {
        return;
    }
    // Otherwise the former holder would still refresh this model when its entries change.
    disconnect(m_historyConnection);
    m_history = history;
    if (history != nullptr) {
        m_historyConnection = connect(history, &HistoryListNotifier::entriesChanged, this,
                                      &HistoryListModel::refresh);
    }
    // The rows are replaced before historyChanged goes out, so whoever reacts to it finds the new
    // list and count.
    refresh();
    emit historyChanged();
}

void HistoryListModel::setTransferForm(TransferNotifier* transfer) {
    if (m_transfer != transfer) {
        m_transfer = transfer;
        emit transferFormChanged();
    }
}

void HistoryListModel::refresh() {
    // The old count is taken before the reset, as the comparison at the end decides whether
    // countChanged is due.
    const int before = count();
    beginResetModel();
    m_entries = !m_history.isNull() ? m_history->entries() : QList<HistoryEntry>{};
    // With a limit of 3 and 10 entries, the first 3 stay. Only the model's own copy is cut; the
    // holder's list keeps its length.
    if (m_limit > 0 && m_entries.size() > m_limit) {
        m_entries.resize(m_limit);
    }
    endResetModel();
    // Sent after endResetModel(), so a binding on count that reads rows finds the reset finished.
    if (count() != before) {
        emit countChanged();
    }
}

int HistoryListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant HistoryListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const HistoryEntry& entry = m_entries.at(index.row());
    switch (role) {
    case OdbiorcaRole:
        return entry.value(u"odbiorca"_s);
    case DataRole:
        return entry.value(u"data"_s);
    case KwotaRole:
        return entry.value(u"kwota"_s);
    case SuffixRole:
        // "5678" is shown as "…5678"; an empty suffix leaves the ellipsis alone.
        return QString(QChar(0x2026) + accountSuffix(entry));
    default:
        return {};
    }
}

QHash<int, QByteArray> HistoryListModel::roleNames() const {
    // These are the names QML delegates use. The entry's "data" key appears there as "date",
    // unlike the others, which keep their key.
    return {{OdbiorcaRole, "odbiorca"},
            {DataRole, "date"},
            {KwotaRole, "kwota"},
            {SuffixRole, "suffix"}};
}

// The row is looked up in the model's copy, so it means the entry the view shows under that
// number, even when the holder has since changed.
bool HistoryListModel::loadEntry(int row) {
    if (m_transfer.isNull() || row < 0 || row >= count()) {
        return false;
    }
    m_transfer->loadFromHistory(transferFieldsFromHistory(m_entries.at(row)));
    return true;
}

// The signal follows a successful load, so a page that opens the preview on it finds the form
// already holding this transfer.
bool HistoryListModel::openEntry(int row) {
    if (!loadEntry(row)) {
        return false;
    }
    emit openRequested();
    return true;
}

} // namespace kwitomat
