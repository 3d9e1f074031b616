#pragma once

#include "features/settings/data/history_entry.h"
#include "features/transfer/domain/transfer_form_state.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QtQmlIntegration>

namespace kwitomat {

class HistoryListNotifier;
class Router;
class TransferNotifier;

// The rows of the history page, built from the history list as the view asks for them, and
// the tap on a row: the entry goes into the form and the page gives way to the preview.
class HistoryPageModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // The HistoryListNotifier (QML: HistoryList), the TransferNotifier (TransferForm) and the
    // Router the page works with.
    Q_PROPERTY(QObject* history READ historyObject WRITE setHistoryObject NOTIFY historyChanged)
    Q_PROPERTY(QObject* transferForm READ transferFormObject WRITE setTransferFormObject NOTIFY
                   transferFormChanged)
    Q_PROPERTY(QObject* router READ routerObject WRITE setRouterObject NOTIFY routerChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        OdbiorcaRole = Qt::UserRole + 1,
        DataRole,
        KwotaRole,
        // The ellipsis and the account suffix, as shown.
        SuffixRole,
    };

    explicit HistoryPageModel(QObject* parent = nullptr);

    // The account suffix shown for an entry: its "konto_suffix" when it has that key (even
    // empty), else the last four characters of "konto", or all of a shorter one.
    static QString accountSuffix(const HistoryEntry& entry);
    // The transfer an entry loads: missing keys give "", "PLN" for the currency, "oba" for the
    // stubs. "data" and "konto_suffix" are not used.
    static TransferFormState::Fields transferFieldsOf(const HistoryEntry& entry);

    void setHistory(HistoryListNotifier* history);
    void setTransferForm(TransferNotifier* transfer);
    void setRouter(Router* router);
    QObject* historyObject() const;
    QObject* transferFormObject() const;
    QObject* routerObject() const;
    void setHistoryObject(QObject* history);
    void setTransferFormObject(QObject* transfer);
    void setRouterObject(QObject* router);

    int count() const { return static_cast<int>(m_entries.size()); }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Loads the row's entry into the form and replaces the history screen with "/preview".
    // False, with nothing changed, for a row that is not there.
    Q_INVOKABLE bool loadEntry(int row);

signals:
    void historyChanged();
    void transferFormChanged();
    void routerChanged();
    void countChanged();

private:
    void refresh();

    QPointer<HistoryListNotifier> m_history;
    QPointer<TransferNotifier> m_transfer;
    QPointer<Router> m_router;
    QMetaObject::Connection m_historyConnection;
    // A copy of the published list, so rows stay what the view was told until the next reset.
    QList<HistoryEntry> m_entries;
};

} // namespace kwitomat
