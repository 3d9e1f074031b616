// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The printed page: A4 portrait in points (1/72 inch), the unit of every position on a page.

namespace kwitomat::page {

// 210 x 297 mm, written as the nearest doubles so that a page box prints the same digits on
// every build.
inline constexpr double kWidth = 595.275590551181;
inline constexpr double kHeight = 841.8897637795275;

inline constexpr double kPointsPerMm = 72.0 / 25.4;

} // namespace kwitomat::page
