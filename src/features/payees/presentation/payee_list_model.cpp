// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/payees/presentation/payee_list_model.h"

#include "core/utils/error.h"
#include "features/payees/domain/payee_notifier.h"
#include "features/payees/domain/payee_search.h"

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

// Keeps a sorted, filtered copy of the notifier's book as list rows for the view. A new notifier,
// a new filter text and each published state lead to rebuild, which computes the wanted rows and
// moves the current ones to them step by step. Deleting goes the other way: remove asks the
// notifier, and the row leaves only through the rebuild that follows a published state. The
// signals for the count and the empty book come after the rows have settled.
PayeeListModel::PayeeListModel(QObject* parent) : QAbstractListModel(parent) {}

PayeeListModel::PayeeListModel(PayeeNotifier* notifier, QObject* parent)
    : QAbstractListModel(parent) {
    // Going through the setter makes the connections and fills the rows, so both constructors
    // leave the model in a usable state.
    setPayeeNotifier(notifier);
}

int PayeeListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant PayeeListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const PayeeModel& payee = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case AliasRole:
        return payee.alias;
    case OdbiorcaRole:
        return payee.odbiorca;
    case KwotaRole:
        return payee.kwota;
    case InitialRole:
        return payee_search::initialOf(payee.alias);
    case PayeeRole:
        return QVariant::fromValue(payee);
    default:
        return {};
    }
}

QHash<int, QByteArray> PayeeListModel::roleNames() const {
    return {{AliasRole, "alias"},
            {OdbiorcaRole, "odbiorca"},
            {KwotaRole, "kwota"},
            {InitialRole, "initial"},
            {PayeeRole, "payee"}};
}

void PayeeListModel::setPayeeNotifier(PayeeNotifier* notifier) {
    if (notifier == m_notifier) {
        return;
    }
    if (!m_notifier.isNull()) {
        // Without this the previous notifier would go on triggering rebuilds for a book that is no
        // longer shown.
        disconnect(m_notifier, nullptr, this, nullptr);
    }
    m_notifier = notifier;
    if (!m_notifier.isNull()) {
        connect(m_notifier, &PayeeNotifier::stateChanged, this, &PayeeListModel::rebuild);
        // A holder that goes away leaves an empty list rather than rows of a dead book.
        connect(m_notifier, &QObject::destroyed, this, &PayeeListModel::rebuild);
    }
    emit payeeNotifierChanged();
    rebuild();
}

void PayeeListModel::setFilter(const QString& filter) {
    if (filter == m_filter) {
        return;
    }
    m_filter = filter;
    emit filterChanged();
    rebuild();
}

void PayeeListModel::rebuild() {
    // When destroyed arrives, the QPointer has already been cleared, so the book reads as empty
    // and the merge below removes all rows.
    const QList<PayeeModel> book = !m_notifier.isNull() ? m_notifier->state() : QList<PayeeModel>{};
    QList<PayeeModel> next;
    for (const PayeeModel& payee : payee_search::sortedByAlias(book)) {
        if (payee_search::matches(payee, m_filter)) {
            next.append(payee);
        }
    }

    const int before = count();
    // Both lists are in alias order, so one merge pass finds the rows that left, the rows
    // that came and the rows whose payee changed.
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < m_rows.size() || j < next.size()) {
        // True when an old row has no place in the new list: the new rows have run out, or its
        // alias sorts before the next new one.
        const auto oldFirst = [&](qsizetype oi, qsizetype nj) {
            return nj == next.size() || (oi < m_rows.size() &&
                                         payee_search::aliasLess(m_rows[oi].alias, next[nj].alias));
        };
        if (oldFirst(i, j)) {
            qsizetype last = i;
            while (last + 1 < m_rows.size() && oldFirst(last + 1, j)) {
                ++last;
            }
            // Neighbouring rows go in one step. With rows A, B, C, D and new rows A, D, i and j
            // are both 1 and last reaches 2, so rows 1 to 2 are removed. The list may change only
            // between the begin and end calls, or views lose track of their rows.
            beginRemoveRows({}, static_cast<int>(i), static_cast<int>(last));
            m_rows.remove(i, last - i + 1);
            endRemoveRows();
            continue;
        }
        const auto newFirst = [&](qsizetype nj) {
            return i == m_rows.size() || payee_search::aliasLess(next[nj].alias, m_rows[i].alias);
        };
        if (newFirst(j)) {
            qsizetype last = j;
            while (last + 1 < next.size() && newFirst(last + 1)) {
                ++last;
            }
            // The range is given in row numbers after the insertion. With rows A, D and new rows
            // A, B, C, D, i and j are 1 and last is 2, giving rows 1 to 2; both indexes then move
            // to 3, where D meets D.
            beginInsertRows({}, static_cast<int>(i), static_cast<int>(i + last - j));
            for (qsizetype k = j; k <= last; ++k) {
                m_rows.insert(i + (k - j), next[k]);
            }
            endInsertRows();
            i += last - j + 1;
            j = last + 1;
            continue;
        }
        // Neither alias sorts before the other here, so both records belong to the same row and a
        // difference is a change of content, not a move.
        if (m_rows[i] != next[j]) {
            m_rows[i] = next[j];
            emit dataChanged(index(static_cast<int>(i)), index(static_cast<int>(i)));
        }
        ++i;
        ++j;
    }

    if (count() != before) {
        emit countChanged();
    }
    // Judged by the whole book, not by the filtered rows, so typing a search never switches this
    // flag.
    if (book.isEmpty() != m_bookEmpty) {
        m_bookEmpty = book.isEmpty();
        emit bookEmptyChanged();
    }
}

void PayeeListModel::remove(const QString& alias) {
    if (m_notifier.isNull()) {
        return;
    }
    try {
        // An exception must not escape into the QML call that got here, so a failed delete becomes
        // a notice.
        m_notifier->remove(alias);
    } catch (const std::exception& e) {
        m_notices.postFailure(u"Błąd zapisu: "_s, e);
    }
}

QString PayeeListModel::deleteQuestion(const QString& alias) {
    return u"Czy na pewno usunąć \"%1\"?"_s.arg(alias);
}

} // namespace kwitomat
