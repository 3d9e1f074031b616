// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/iban_validator.h"

#include <algorithm>

namespace kwitomat {

namespace {

// Checks and formats Polish account numbers, working on text stripped of whitespace. validate()
// judges only the shape and accepts a "PL" prefix; checkMod97() computes the control digits over
// 26 bare digits and returns false for a prefixed number, so a caller has to drop the prefix in
// between.
bool allAsciiDigits(QStringView s) {
    return std::ranges::all_of(s, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

constexpr qsizetype kDigits = 26;

} // namespace

QString IbanValidator::withoutWhitespace(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace()) {
            out.append(c);
        }
    }
    return out;
}

bool IbanValidator::validate(const QString& text) {
    const QString s = withoutWhitespace(text).toUpper();
    if (s.size() == kDigits) {
        return allAsciiDigits(s);
    }
    if (s.size() == kDigits + 2 && s.startsWith(u"PL")) {
        return allAsciiDigits(QStringView(s).mid(2));
    }
    return false;
}

bool IbanValidator::checkMod97(const QString& text) {
    const QString s = withoutWhitespace(text);
    if (s.size() != kDigits || !allAsciiDigits(s)) {
        return false;
    }
    // "PL" + digits, first four moved to the end, letters as numbers: P = 25, L = 21.
    const QString rearranged = s.mid(2) + QStringLiteral("2521") + s.left(2);
    // A number with correct control digits leaves the remainder 1.
    return bigMod97(rearranged) == 1;
}

QString IbanValidator::format(const QString& text) {
    const QString s = withoutWhitespace(text);
    if (s.size() != kDigits) {
        return s;
    }
    QString out;
    // 26 characters plus the 6 spaces between 7 groups.
    out.reserve(kDigits + 6);
    for (qsizetype i = 0; i < s.size(); i += 4) {
        if (i > 0) {
            out.append(u' ');
        }
        out.append(QStringView(s).mid(i, 4));
    }
    return out;
}

int IbanValidator::bigMod97(const QString& digits) {
    int r = 0;
    for (const QChar c : digits) {
        // r stays below 97, so the step never exceeds 969 and cannot overflow: "123" goes 1, 12,
        // 26. Digits are assumed, not checked.
        r = (r * 10 + (c.unicode() - u'0')) % 97;
    }
    return r;
}

} // namespace kwitomat
