// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "features/settings/data/history_entry.h"
#include "features/transfer/domain/transfer_form_state.h"

namespace kwitomat {

// The transfer recorded in a history entry. Every key is optional: a missing currency reads as
// "PLN", anything else as empty; a key holding an empty text stays empty. A stub choice that is
// missing or names none of the three ("oba", "gorny", "dolny") reads as both stubs, as the
// preview has always shown it, so a reloaded entry never prints a page without its text.
inline TransferFormState::Fields transferFieldsFromHistory(const HistoryEntry& entry) {
    using namespace Qt::Literals::StringLiterals;
    return {.odbiorca = entry.value(u"odbiorca"_s),
            .odbiorcaCd = entry.value(u"odbiorcaCd"_s),
            .konto = entry.value(u"konto"_s),
            .waluta = entry.value(u"waluta"_s, u"PLN"_s),
            .kwota = entry.value(u"kwota"_s),
            .tytul1 = entry.value(u"tytul1"_s),
            .tytul2 = entry.value(u"tytul2"_s),
            .odcinek = odcinekFromText(entry.value(u"odcinek"_s)).value_or(Odcinek::Oba)};
}

} // namespace kwitomat
