// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/pdf/odcinek.h"

#include <array>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {
// One table pairs each choice with its stored text, and both functions search it, so writing and
// reading cannot disagree.
const std::array<std::pair<Odcinek, QString>, 3> kTexts{{
    {Odcinek::Oba, u"oba"_s},
    {Odcinek::Gorny, u"gorny"_s},
    {Odcinek::Dolny, u"dolny"_s},
}};
} // namespace

QString odcinekText(Odcinek odcinek) {
    for (const auto& [value, text] : kTexts) {
        if (value == odcinek) {
            return text;
        }
    }
    // Reached only by a value outside the enum, which then reads as "oba".
    return kTexts.front().second;
}

std::optional<Odcinek> odcinekFromText(const QString& text) {
    for (const auto& [value, name] : kTexts) {
        // The match is exact, so "Gorny" or " gorny" gives nothing.
        if (name == text) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace kwitomat
