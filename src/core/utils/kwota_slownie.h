// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/utils/amount.h"

#include <QString>
#include <cstdint>

namespace kwitomat {

// An amount of money in Polish words, as the amount-in-words line of the form wants it:
// "dwadzieścia dwa złote dwadzieścia dwa grosze". Never fails; an amount below zero gives
// "zero złotych zero groszy". The words of a typed text are ParsedAmount::words().
QString kwotaSlownie(Amount amount);

namespace slownie_detail {
// Words of a whole number; 0 gives "zero".
QString liczba(std::int64_t n);
// Words of a whole number of 1 or more, without "zero"; 0 gives "".
QString slowa(std::int64_t n);
} // namespace slownie_detail

} // namespace kwitomat
