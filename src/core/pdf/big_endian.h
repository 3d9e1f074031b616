// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Readers of the big-endian integers that TrueType tables and PNG chunks are made of.

#include <cstdint>

namespace kwitomat::bigendian {

inline std::uint16_t u16(const unsigned char* p) {
    return std::uint16_t((p[0] << 8) | p[1]);
}
inline std::int16_t i16(const unsigned char* p) {
    return std::int16_t(u16(p));
}
inline std::uint32_t u32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

} // namespace kwitomat::bigendian
