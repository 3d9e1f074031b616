// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How many texts ParsedAmount::parse has read in this process. Defined beside the reader in
// core/utils/amount.cpp and declared only here, so that nothing but a test can ask.

#include <cstdint>

namespace kwitomat::amount_testing {
std::uint64_t parseCount();
} // namespace kwitomat::amount_testing
