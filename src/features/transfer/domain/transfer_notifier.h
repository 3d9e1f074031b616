// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "features/transfer/domain/transfer_form_state.h"

#include <QObject>
#include <QVariantMap>

namespace kwitomat {

// Owns the transfer being prepared and publishes a new state on every change.
// Lives for the whole run; never stored.
class TransferNotifier : public QObject {
    Q_OBJECT
    Q_PROPERTY(kwitomat::TransferFormState state READ state NOTIFY stateChanged)

public:
    struct PayeeFields {
        QString konto;
        QString kwota;
        QString odbiorca;
        QString odbiorcaCd;
        QString tytul1;
        QString tytul2;
        QString nip;
    };

    explicit TransferNotifier(QObject* parent = nullptr);

    const TransferFormState& state() const { return m_state; }

    Q_INVOKABLE void updateOdbiorca(const QString& text);
    Q_INVOKABLE void updateOdbiorcaCd(const QString& text);
    Q_INVOKABLE void updateKonto(const QString& text);
    Q_INVOKABLE void updateWaluta(const QString& text);
    Q_INVOKABLE void updateKwota(const QString& text);
    Q_INVOKABLE void updateTytul1(const QString& text);
    Q_INVOKABLE void updateTytul2(const QString& text);
    Q_INVOKABLE void updateOdcinek(kwitomat::stubs::Odcinek value);
    Q_INVOKABLE void updateNip(const QString& text);
    Q_INVOKABLE void reset();

    // A fresh record of exactly these eight values; the caller supplies the defaults.
    void loadFromHistory(const TransferFormState::Fields& fields);
    // The payee's fields from the book; the currency and the stub choice stay.
    void loadFromPayee(const PayeeFields& payee);

signals:
    void stateChanged();

private:
    void setState(TransferFormState next);

    TransferFormState m_state;
};

} // namespace kwitomat
