// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// Read before every file in the clang-tidy run only. Clang cannot parse qpdf 11's JSON.hh in
// C++20 mode with libstdc++ 12 (a vector of the class being defined, destroyed in a nested
// class's defaulted destructor); GCC can. Kwitomat never uses qpdf's JSON, so the run sees its
// name alone.
#define JSON_HH
class JSON;
