// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/pdf/pdf_syntax.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace kwitomat::pdf {

// Spells numbers as PDF text by appending to the caller's string or returning a new one.
void appendNumber(std::string& out, double value) {
    std::array<char, 64> buffer{};
    char* const begin = buffer.data();
    auto result = std::to_chars(begin, begin + buffer.size(), value, std::chars_format::fixed, 4);
    char* end = result.ptr;
    if (std::find(begin, end, '.') != end) {
        // The decimal point stops this loop, so integer zeros survive: 100.0000 becomes "100." and
        // then "100", 12.5000 becomes "12.5".
        while (end[-1] == '0') {
            --end;
        }
        if (end[-1] == '.') {
            --end;
        }
    }
    // A tiny negative value such as -0.00001 rounds to "-0.0000" and is trimmed to "-0"; it is
    // written as plain 0.
    if (end - begin == 2 && buffer[0] == '-' && buffer[1] == '0') {
        out += '0';
    } else {
        out.append(begin, end);
    }
}

// Bits above the low sixteen are dropped; 0x41 gives "0041".
void appendHex4(std::string& out, unsigned value) {
    static constexpr std::string_view digits = "0123456789ABCDEF";
    out += digits[(value >> 12) & 0xF];
    out += digits[(value >> 8) & 0xF];
    out += digits[(value >> 4) & 0xF];
    out += digits[value & 0xF];
}

std::string exactNumber(double value) {
    std::array<char, 64> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

} // namespace kwitomat::pdf
