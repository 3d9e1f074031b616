// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How numbers are spelled in the text of content streams and character maps.

#include <string>

namespace kwitomat::pdf {

// Fixed notation, at most four decimals, trailing zeros trimmed: a ten-thousandth of a point is
// far below what a printer resolves, and the output does not depend on the C locale.
void appendNumber(std::string& out, double value);

// Four upper-case hexadecimal digits: a two-byte glyph code or a UTF-16 unit.
void appendHex4(std::string& out, unsigned value);

// The shortest digits that read back as exactly this value, for numbers that must survive a
// round trip (the page box).
std::string exactNumber(double value);

} // namespace kwitomat::pdf
