// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/transfer/domain/transfer_form_state.h"

namespace kwitomat {

namespace {
// Builds the immutable transfer records: the texts sit in a shared block and the amount is parsed
// beside them. Default records all point at one static block and so count as the same instance.
// copyWith() allocates a new block each time, so its result differs from its source even when no
// value changed.
const std::shared_ptr<const TransferFormState::Fields>& sharedDefault() {
    static const auto instance = std::make_shared<const TransferFormState::Fields>();
    return instance;
}
const ParsedAmount& defaultAmount() {
    static const ParsedAmount amount = ParsedAmount::parse(sharedDefault()->kwota);
    return amount;
}
} // namespace

TransferFormState::TransferFormState() : d(sharedDefault()), m_amount(defaultAmount()) {}

// `d` is declared before `m_amount` and so is initialised first; the amount has to be read from
// `d->kwota`, as `fields` has been moved from by then.
TransferFormState::TransferFormState(Fields fields)
    : d(std::make_shared<const Fields>(std::move(fields))),
      m_amount(ParsedAmount::parse(d->kwota)) {}

TransferFormState::TransferFormState(Fields fields, ParsedAmount amount)
    : d(std::make_shared<const Fields>(std::move(fields))), m_amount(std::move(amount)) {}

TransferFormState TransferFormState::defaults() {
    return {};
}

bool TransferFormState::isDefaultInstance() const {
    // Compares the block, not the texts: a record with equal values built from Fields is not the
    // default.
    return d == sharedDefault();
}

TransferFormState TransferFormState::copyWith(const TransferFormChanges& c) const {
    Fields f = *d;
    auto apply = [](auto& field, const auto& value) {
        if (value) {
            field = *value;
        }
    };
    apply(f.odbiorca, c.odbiorca);
    apply(f.odbiorcaCd, c.odbiorcaCd);
    apply(f.konto, c.konto);
    apply(f.waluta, c.waluta);
    apply(f.kwota, c.kwota);
    apply(f.tytul1, c.tytul1);
    apply(f.tytul2, c.tytul2);
    apply(f.odcinek, c.odcinek);
    apply(f.nip, c.nip);
    // Only a new amount text is read again.
    ParsedAmount amount = c.kwota ? ParsedAmount::parse(f.kwota) : m_amount;
    return {std::move(f), std::move(amount)};
}

} // namespace kwitomat
