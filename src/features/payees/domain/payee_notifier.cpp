#include "features/payees/domain/payee_notifier.h"

#include "core/utils/error.h"
#include "features/payees/data/payee_repository.h"

namespace kwitomat {

PayeeNotifier::PayeeNotifier(PayeeRepository& repo, QObject* parent)
    : QObject(parent), m_repo(repo) {}

QVariantList PayeeNotifier::payeesForQml() const {
    QVariantList list;
    list.reserve(m_state.size());
    for (const PayeeModel& payee : m_state) {
        list.append(payee.toVariantMap());
    }
    return list;
}

void PayeeNotifier::publish(QList<PayeeModel> book) {
    m_state = std::move(book);
    emit stateChanged();
}

void PayeeNotifier::loadAll() {
    try {
        QList<PayeeModel> book = m_repo.loadAll();
        m_loadError.clear();
        publish(std::move(book));
    } catch (const Error& e) {
        m_loadError = e.text();
    } catch (const std::exception& e) {
        m_loadError = QString::fromLocal8Bit(e.what());
    }
}

void PayeeNotifier::save(const PayeeModel& payee) {
    m_repo.save(payee);
    publish(m_repo.loadAll());
}

void PayeeNotifier::saveAll(const QList<PayeeModel>& payees) {
    m_repo.saveAll(payees);
    publish(m_repo.loadAll());
}

void PayeeNotifier::remove(const QString& alias) {
    m_repo.remove(alias);
    publish(m_repo.loadAll());
}

} // namespace kwitomat
