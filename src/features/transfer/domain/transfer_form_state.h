// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/pdf/odcinek.h"
#include "core/utils/amount.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace kwitomat {

// Fields of a copyWith: an absent field is copied, a present one (even empty) replaces.
struct TransferFormChanges {
    std::optional<QString> odbiorca;
    std::optional<QString> odbiorcaCd;
    std::optional<QString> konto;
    std::optional<QString> waluta;
    std::optional<QString> kwota;
    std::optional<QString> tytul1;
    std::optional<QString> tytul2;
    std::optional<Odcinek> odcinek;
    std::optional<QString> nip;
};

// The transfer being prepared, held exactly as typed, with the amount read from its text once,
// when the record is made. Immutable; two states are "the same" only when they share one
// instance, which is what the holder publishes on.
class TransferFormState {
    Q_GADGET
    Q_PROPERTY(QString odbiorca READ odbiorca CONSTANT)
    Q_PROPERTY(QString odbiorcaCd READ odbiorcaCd CONSTANT)
    Q_PROPERTY(QString konto READ konto CONSTANT)
    Q_PROPERTY(QString waluta READ waluta CONSTANT)
    Q_PROPERTY(QString kwota READ kwota CONSTANT)
    Q_PROPERTY(QString tytul1 READ tytul1 CONSTANT)
    Q_PROPERTY(QString tytul2 READ tytul2 CONSTANT)
    Q_PROPERTY(kwitomat::stubs::Odcinek odcinek READ odcinek CONSTANT)
    Q_PROPERTY(QString nip READ nip CONSTANT)

public:
    struct Fields {
        QString odbiorca;
        QString odbiorcaCd;
        QString konto;
        QString waluta = QStringLiteral("PLN");
        QString kwota;
        QString tytul1;
        QString tytul2;
        Odcinek odcinek = Odcinek::Oba;
        // The payee's tax number, optional; the payment code carries it in its first field.
        QString nip;
    };

    // The shared default instance: empty texts, "PLN", both stubs.
    TransferFormState();
    explicit TransferFormState(Fields fields);

    static TransferFormState defaults();

    const QString& odbiorca() const { return d->odbiorca; }
    const QString& odbiorcaCd() const { return d->odbiorcaCd; }
    const QString& konto() const { return d->konto; }
    const QString& waluta() const { return d->waluta; }
    const QString& kwota() const { return d->kwota; }
    const QString& tytul1() const { return d->tytul1; }
    const QString& tytul2() const { return d->tytul2; }
    Odcinek odcinek() const { return d->odcinek; }
    const QString& nip() const { return d->nip; }
    // `kwota` read as an amount: everything downstream takes this, never the text.
    const ParsedAmount& amount() const { return m_amount; }
    const Fields& fields() const { return *d; }

    [[nodiscard]] TransferFormState copyWith(const TransferFormChanges& changes) const;

    bool isSameInstance(const TransferFormState& other) const { return d == other.d; }
    bool isDefaultInstance() const;

private:
    TransferFormState(Fields fields, ParsedAmount amount);

    std::shared_ptr<const Fields> d;
    ParsedAmount m_amount;
};

} // namespace kwitomat

Q_DECLARE_METATYPE(kwitomat::TransferFormState)
