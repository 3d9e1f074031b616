// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/transfer/domain/transfer_notifier.h"

namespace kwitomat {

// Holds the current transfer and replaces it as a whole on each edit. The update and load methods
// build a new record and pass it to setState(), the one place that swaps the state and emits. As
// copyWith() gives a new instance each time, an update with the text already held still emits
// stateChanged.
TransferNotifier::TransferNotifier(QObject* parent) : QObject(parent) {}

void TransferNotifier::setState(TransferFormState next) {
    // In effect this stops a reset() of a state that is already the shared default.
    if (next.isSameInstance(m_state)) {
        return;
    }
    m_state = std::move(next);
    emit stateChanged();
}

void TransferNotifier::updateOdbiorca(const QString& text) {
    setState(m_state.copyWith({.odbiorca = text}));
}
void TransferNotifier::updateOdbiorcaCd(const QString& text) {
    setState(m_state.copyWith({.odbiorcaCd = text}));
}
void TransferNotifier::updateKonto(const QString& text) {
    setState(m_state.copyWith({.konto = text}));
}
void TransferNotifier::updateWaluta(const QString& text) {
    setState(m_state.copyWith({.waluta = text}));
}
void TransferNotifier::updateKwota(const QString& text) {
    setState(m_state.copyWith({.kwota = text}));
}
void TransferNotifier::updateTytul1(const QString& text) {
    setState(m_state.copyWith({.tytul1 = text}));
}
void TransferNotifier::updateTytul2(const QString& text) {
    setState(m_state.copyWith({.tytul2 = text}));
}
void TransferNotifier::updateOdcinek(Odcinek value) {
    setState(m_state.copyWith({.odcinek = value}));
}

void TransferNotifier::updateNip(const QString& text) {
    setState(m_state.copyWith({.nip = text}));
}

void TransferNotifier::reset() {
    setState(TransferFormState::defaults());
}

void TransferNotifier::loadFromHistory(const TransferFormState::Fields& fields) {
    // A new instance even when the values equal the defaults, so this emits each time.
    setState(TransferFormState(fields));
}

void TransferNotifier::loadFromPayee(const PayeeFields& p) {
    // All seven fields are present, so an empty one clears what was typed: a payee without an
    // amount empties `kwota`. One copy also means one signal for the seven.
    setState(m_state.copyWith({.odbiorca = p.odbiorca,
                               .odbiorcaCd = p.odbiorcaCd,
                               .konto = p.konto,
                               .kwota = p.kwota,
                               .tytul1 = p.tytul1,
                               .tytul2 = p.tytul2,
                               .nip = p.nip}));
}

} // namespace kwitomat
