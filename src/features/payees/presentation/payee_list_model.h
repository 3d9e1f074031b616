// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/utils/notice_board.h"
#include "features/payees/data/payee_model.h"
#include "features/payees/domain/payee_notifier.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration>

namespace kwitomat {

// The payee list page's rows: the published book sorted by alias and narrowed by the search
// text. It follows every new book with row insertions and removals rather than a reset, so
// the list keeps its scroll position and only the changed tiles are rebuilt.
class PayeeListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // Where its messages go (QML: Notifications).
    Q_PROPERTY(kwitomat::NoticeBoard* notices READ notices WRITE setNotices NOTIFY noticesChanged)
    // The payee holder (QML: PayeeState).
    Q_PROPERTY(kwitomat::PayeeNotifier* payeeNotifier READ payeeNotifier WRITE setPayeeNotifier
                   NOTIFY payeeNotifierChanged)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // The book holds no payee at all (the empty state); a search that finds nothing is not.
    Q_PROPERTY(bool bookEmpty READ bookEmpty NOTIFY bookEmptyChanged)

public:
    enum Role {
        AliasRole = Qt::UserRole + 1,
        OdbiorcaRole,
        KwotaRole,
        InitialRole,
        // The whole record (a PayeeModel, the tax number too), for the edit sheet.
        PayeeRole,
    };
    Q_ENUM(Role)

    explicit PayeeListModel(QObject* parent = nullptr);
    explicit PayeeListModel(PayeeNotifier* notifier, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    PayeeNotifier* payeeNotifier() const { return m_notifier; }
    void setPayeeNotifier(PayeeNotifier* notifier);
    const QString& filter() const { return m_filter; }
    void setFilter(const QString& filter);
    int count() const { return static_cast<int>(m_rows.size()); }
    bool bookEmpty() const { return m_bookEmpty; }

    // The confirmed delete of the tile's payee. The tile goes when the new book is published;
    // a failed write keeps it and asks for an error notification.
    Q_INVOKABLE void remove(const QString& alias);
    // The confirmation question for a payee, quoting its alias.
    Q_INVOKABLE static QString deleteQuestion(const QString& alias);

    [[nodiscard]] NoticeBoard* notices() const { return m_notices.board(); }
    void setNotices(NoticeBoard* notices) {
        if (m_notices.setBoard(notices)) {
            emit noticesChanged();
        }
    }

signals:
    void payeeNotifierChanged();
    void filterChanged();
    void countChanged();
    void bookEmptyChanged();
    void noticesChanged();

private:
    void rebuild();

    QPointer<PayeeNotifier> m_notifier;
    NoticeTarget m_notices;
    QString m_filter;
    QList<PayeeModel> m_rows;
    bool m_bookEmpty = true;
};

} // namespace kwitomat
