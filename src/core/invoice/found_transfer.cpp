// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/invoice/found_transfer.h"

#include "core/utils/amount.h"

namespace kwitomat {

QString formatGrosze(std::int64_t grosze) {
    return Amount::fromGrosze(grosze).printed();
}

} // namespace kwitomat
