// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "features/payees/data/payee_model.h"

namespace kwitomat::bench {

// The i-th payee of a large book: a firm's invoice, every field filled as people fill them.
inline PayeeModel typicalPayee(int i) {
    using namespace Qt::Literals::StringLiterals;
    return {u"ODBIORCA %1"_s.arg(i),
            u"Firma %1 sp. z o.o."_s.arg(i),
            u"ul. Polna 1"_s,
            u"61109010140000071219812874"_s,
            u"1250,00"_s,
            u"Faktura %1"_s.arg(i),
            {}};
}

} // namespace kwitomat::bench
