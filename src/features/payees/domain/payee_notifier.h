#pragma once

#include "features/payees/data/payee_model.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

namespace kwitomat {

class PayeeRepository;

// Holds the published payee book (payeeStateProvider), in book order. Every change publishes a
// whole new book and emits stateChanged once; the book is empty until the first load.
class PayeeNotifier : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList payees READ payeesForQml NOTIFY stateChanged)

public:
    explicit PayeeNotifier(PayeeRepository& repo, QObject* parent = nullptr);

    [[nodiscard]] const QList<PayeeModel>& state() const { return m_state; }
    [[nodiscard]] QVariantList payeesForQml() const;
    [[nodiscard]] PayeeRepository& repository() const { return m_repo; }
    // Why the last load failed; empty after a successful one.
    [[nodiscard]] const QString& loadError() const { return m_loadError; }

    // A failure keeps the published book and is kept in loadError().
    void loadAll();
    // Both throw kwitomat::Error and publish only after the file was written.
    void save(const PayeeModel& payee);
    // The whole list in one write, or nothing at all.
    void saveAll(const QList<PayeeModel>& payees);
    void remove(const QString& alias);

signals:
    void stateChanged();

private:
    void publish(QList<PayeeModel> book);

    PayeeRepository& m_repo;
    QList<PayeeModel> m_state;
    QString m_loadError;
};

} // namespace kwitomat
