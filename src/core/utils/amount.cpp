// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/amount.h"

#include <atomic>
#include <limits>

namespace kwitomat {

using namespace Qt::Literals::StringLiterals;

namespace {

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The pieces of a text that follows the amount syntax.
struct Typed {
    bool negative = false;
    QString digits;            // integer and fraction digits together, as typed
    std::int64_t exponent = 0; // value = digits x 10^exponent
};

// Far beyond any amount; only keeps the exponent arithmetic from overflowing.
constexpr std::int64_t kExponentLimit = 1'000'000;

// Hand-written rather than a regular expression: this runs on every keystroke of the
// amount field and on every redraw of the preview.
std::optional<Typed> split(const QString& s) {
    Typed typed;
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
        typed.negative = s[i] == u'-';
        ++i;
    }
    qsizetype intDigits = 0;
    while (i < n && isAsciiDigit(s[i])) {
        typed.digits += s[i];
        ++i;
        ++intDigits;
    }
    qsizetype fracDigits = 0;
    if (i < n && s[i] == u'.') {
        ++i;
        while (i < n && isAsciiDigit(s[i])) {
            typed.digits += s[i];
            ++i;
            ++fracDigits;
        }
    }
    if (intDigits == 0 && fracDigits == 0) {
        return std::nullopt;
    }
    std::int64_t exponent = 0;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (s[i] == u'+' || s[i] == u'-')) {
            negativeExponent = s[i] == u'-';
            ++i;
        }
        qsizetype expDigits = 0;
        while (i < n && isAsciiDigit(s[i])) {
            exponent = std::min(kExponentLimit, exponent * 10 + (s[i].unicode() - u'0'));
            ++i;
            ++expDigits;
        }
        if (expDigits == 0) {
            return std::nullopt;
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    if (i != n) {
        return std::nullopt;
    }
    typed.exponent = exponent - fracDigits;
    return typed;
}

// The whole number the digits spell, or nothing when it does not fit 64 bits.
std::optional<std::int64_t> wholeNumber(QStringView digits) {
    std::int64_t value = 0;
    for (const QChar c : digits) {
        if (__builtin_mul_overflow(value, 10, &value) ||
            __builtin_add_overflow(value, c.unicode() - u'0', &value)) {
            return std::nullopt;
        }
    }
    return value;
}

// digits x 10^shift, rounded to a whole number half away from zero on the digits themselves.
std::optional<std::int64_t> scaledAndRounded(QStringView digits, std::int64_t shift) {
    while (!digits.isEmpty() && digits.front() == u'0') {
        digits = digits.mid(1);
    }
    if (digits.isEmpty()) {
        return 0;
    }
    if (shift >= 0) {
        if (shift > std::numeric_limits<std::int64_t>::digits10) {
            return std::nullopt;
        }
        std::optional<std::int64_t> value = wholeNumber(digits);
        for (std::int64_t i = 0; value && i < shift; ++i) {
            std::int64_t next = 0;
            value = __builtin_mul_overflow(*value, 10, &next) ? std::nullopt
                                                              : std::optional<std::int64_t>(next);
        }
        return value;
    }
    const std::int64_t dropped = -shift;
    if (dropped > digits.size()) {
        return 0; // even the first digit lies below half a grosz
    }
    const qsizetype kept = digits.size() - qsizetype(dropped);
    std::optional<std::int64_t> value = wholeNumber(digits.left(kept));
    if (value && digits[kept] >= u'5' && __builtin_add_overflow(*value, 1, &value.value())) {
        return std::nullopt;
    }
    return value;
}

// Counts every reading of a typed text, for the test that one edit reads the amount once.
std::atomic<std::uint64_t> g_parses{0};

} // namespace

// Not declared in any header of the product: tests/support/amount_parses.h names it.
namespace amount_testing {
std::uint64_t parseCount();
std::uint64_t parseCount() {
    return g_parses.load(std::memory_order_relaxed);
}
} // namespace amount_testing

QString Amount::printed() const {
    // In unsigned arithmetic, so that even the most negative count has a magnitude.
    const std::uint64_t magnitude =
        m_grosze < 0 ? std::uint64_t{0} - std::uint64_t(m_grosze) : std::uint64_t(m_grosze);
    return (m_grosze < 0 ? u"-"_s : QString()) + QString::number(magnitude / 100) + u',' +
           u"%1"_s.arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

ParsedAmount ParsedAmount::parse(const QString& typed) {
    g_parses.fetch_add(1, std::memory_order_relaxed);
    QString s = typed;
    s.replace(u',', u'.');
    const std::optional<Typed> pieces = split(s.trimmed());
    if (!pieces) {
        return {};
    }
    const std::optional<std::int64_t> magnitude =
        scaledAndRounded(pieces->digits, pieces->exponent + 2);
    if (!magnitude) {
        return {std::nullopt, pieces->negative, Failure::OutOfRange};
    }
    return {Amount::fromGrosze(pieces->negative ? -*magnitude : *magnitude), pieces->negative};
}

AmountCheck ParsedAmount::checkUpTo(std::int64_t maxGrosze) const {
    const bool aboveZero =
        m_amount ? m_amount->grosze() > 0 : m_failure == Failure::OutOfRange && !m_negative;
    if (!aboveZero) {
        return AmountCheck::Invalid;
    }
    return !m_amount || m_amount->grosze() > maxGrosze ? AmountCheck::TooLarge : AmountCheck::Ok;
}

QString ParsedAmount::printed() const {
    return m_amount.value_or(Amount()).printed();
}

QString ParsedAmount::words() const {
    return m_amount.value_or(Amount()).words();
}

} // namespace kwitomat
