// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/invoice/nip.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

// Drops an optional leading PL, dashes and spaces, then returns the ten digits only when their
// weighted sum confirms the last one; any other character or length gives an empty text.
QString normalizeNip(const QString& text) {
    QString digits;
    QString rest = text.trimmed();
    if (rest.startsWith(u"PL"_s, Qt::CaseInsensitive)) {
        rest = rest.mid(2);
    }
    for (const QChar c : rest) {
        if (c >= u'0' && c <= u'9') {
            digits += c;
        } else if (c != u'-' && c != u' ') {
            return {};
        }
    }
    if (digits.size() != 10) {
        return {};
    }
    static constexpr std::array<int, 9> kWeights{6, 5, 7, 2, 3, 4, 5, 6, 7};
    int sum = 0;
    for (std::size_t i = 0; i < kWeights.size(); ++i) {
        sum += kWeights[i] * digits[qsizetype(i)].digitValue();
    }
    // For 526-025-02-74 the weighted sum is 169, and 169 % 11 = 4 matches the last digit.
    const int check = sum % 11;
    if (check == 10 || check != digits[9].digitValue()) {
        return {};
    }
    return digits;
}

} // namespace kwitomat
