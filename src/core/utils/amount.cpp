#include "core/utils/amount.h"

#include <limits>

namespace kwitomat {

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

QString formatGrosze(const QString& text, QChar separator) {
    const std::optional<Amount> amount = readAmount(text);
    if (!amount || !amount->grosze) {
        return QStringLiteral("0") + separator + QStringLiteral("00");
    }
    const std::int64_t grosze = *amount->grosze;
    QString out = amount->negative && grosze > 0 ? QStringLiteral("-") : QString();
    out += QString::number(grosze / 100);
    out += separator;
    out += QStringLiteral("%1").arg(grosze % 100, 2, 10, QLatin1Char('0'));
    return out;
}

} // namespace

std::optional<Amount> readAmount(const QString& text) {
    QString s = text;
    s.replace(u',', u'.');
    const std::optional<Typed> typed = split(s.trimmed());
    if (!typed) {
        return std::nullopt;
    }
    return Amount{typed->negative, scaledAndRounded(typed->digits, typed->exponent + 2)};
}

AmountCheck checkAmount(const QString& text) {
    const std::optional<Amount> amount = readAmount(text);
    if (!amount || amount->negative || amount->grosze == 0) {
        return AmountCheck::Invalid;
    }
    if (!amount->grosze || *amount->grosze > kMaxPrintableGrosze) {
        return AmountCheck::TooLarge;
    }
    return AmountCheck::Ok;
}

QString formatAmountWithPoint(const QString& text) {
    return formatGrosze(text, u'.');
}

QString formatAmountForPrint(const QString& text) {
    return formatGrosze(text, u',');
}

} // namespace kwitomat
