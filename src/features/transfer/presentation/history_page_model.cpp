/*
 * Feeds the history page with rows and turns a chosen row into the transfer being edited.
 * refresh() copies the holder's entries into the model on each entriesChanged signal and when the
 * holder is replaced; data() and loadEntry() then work on that copy, so a row number means the
 * same entry to both. loadEntry() first passes the entry's fields to the transfer holder and then
 * has the router replace the screen. The three collaborators are held by QPointer and reach the
 * model from QML as plain QObject pointers, which are cast to their types here.
 */
#include "features/transfer/presentation/history_page_model.h"

#include "ui/router/router.h"
#include "features/settings/domain/history_list_notifier.h"
#include "features/transfer/domain/history_transfer.h"
#include "features/transfer/domain/transfer_notifier.h"

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {
constexpr qsizetype kSuffixLength = 4;
}

HistoryPageModel::HistoryPageModel(QObject* parent) : QAbstractListModel(parent) {}

// An entry that has the "konto_suffix" key is trusted on it, even when the text is empty. For the
// others "12345678" gives "5678" and "123" is returned whole.
QString HistoryPageModel::accountSuffix(const HistoryEntry& entry) {
    if (entry.contains(u"konto_suffix"_s)) {
        return entry.value(u"konto_suffix"_s);
    }
    const QString konto = entry.value(u"konto"_s);
    return konto.size() < kSuffixLength ? konto : konto.right(kSuffixLength);
}

TransferFormState::Fields HistoryPageModel::transferFieldsOf(const HistoryEntry& entry) {
    return transferFieldsFromHistory(entry);
}

void HistoryPageModel::setHistory(HistoryListNotifier* history) {
    if (m_history == history) {
        return;
    }
    // The old holder must stop calling refresh() before the new one is connected.
    disconnect(m_historyConnection);
    m_history = history;
    if (history != nullptr) {
        m_historyConnection = connect(history, &HistoryListNotifier::entriesChanged, this,
                                      &HistoryPageModel::refresh);
    }
    // Runs for a null holder as well, which empties the list, and before historyChanged, so
    // listeners read the new rows.
    refresh();
    emit historyChanged();
}

void HistoryPageModel::setTransferForm(TransferNotifier* transfer) {
    if (m_transfer != transfer) {
        m_transfer = transfer;
        emit transferFormChanged();
    }
}

void HistoryPageModel::setRouter(Router* router) {
    if (m_router != router) {
        m_router = router;
        emit routerChanged();
    }
}

// The QPointer turns null when the holder is destroyed, so QML then reads null instead of a
// dangling pointer.
QObject* HistoryPageModel::historyObject() const {
    return m_history;
}
QObject* HistoryPageModel::transferFormObject() const {
    return m_transfer;
}
QObject* HistoryPageModel::routerObject() const {
    return m_router;
}

// qobject_cast gives null for an object of another type, so assigning a wrong one has the effect
// of clearing the property. The two setters below behave the same way.
void HistoryPageModel::setHistoryObject(QObject* history) {
    setHistory(qobject_cast<HistoryListNotifier*>(history));
}
void HistoryPageModel::setTransferFormObject(QObject* transfer) {
    setTransferForm(qobject_cast<TransferNotifier*>(transfer));
}
void HistoryPageModel::setRouterObject(QObject* router) {
    setRouter(qobject_cast<Router*>(router));
}

void HistoryPageModel::refresh() {
    const int before = count();
    // The copy may change only between the begin and end calls, because a view may not keep
    // indexes or rows across the reset.
    beginResetModel();
    m_entries = !m_history.isNull() ? m_history->entries() : QList<HistoryEntry>{};
    endResetModel();
    if (count() != before) {
        emit countChanged();
    }
}

int HistoryPageModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant HistoryPageModel::data(const QModelIndex& index, int role) const {
    // After this check the row lies within m_entries, which at() requires.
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
        // The ellipsis is put in front even of an empty suffix.
        return QString(QChar(0x2026) + accountSuffix(entry));
    default:
        return {};
    }
}

QHash<int, QByteArray> HistoryPageModel::roleNames() const {
    return {{OdbiorcaRole, "odbiorca"},
            {DataRole, "date"},
            {KwotaRole, "kwota"},
            {SuffixRole, "suffix"}};
}

bool HistoryPageModel::loadEntry(int row) {
    if (m_transfer.isNull() || row < 0 || row >= count()) {
        return false;
    }
    // The form is loaded before the router moves, so the preview opens on this transfer and not on
    // the previous one.
    m_transfer->loadFromHistory(transferFieldsOf(m_entries.at(row)));
    // Navigation is optional: with no router the entry is still loaded and the result is still
    // true.
    if (!m_router.isNull()) {
        m_router->replace(u"/preview"_s);
    }
    return true;
}

} // namespace kwitomat
