#include "core/utils/amount.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace kwitomat {

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Hand-written rather than a regular expression: this runs on every keystroke of the
// amount field and on every redraw of the preview.
bool matchesAmountSyntax(const QString& s) {
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
        ++i;
    }
    qsizetype intDigits = 0;
    while (i < n && isAsciiDigit(s[i])) {
        ++i;
        ++intDigits;
    }
    qsizetype fracDigits = 0;
    if (i < n && s[i] == u'.') {
        ++i;
        while (i < n && isAsciiDigit(s[i])) {
            ++i;
            ++fracDigits;
        }
    }
    if (intDigits == 0 && fracDigits == 0) {
        return false;
    }
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        if (i < n && (s[i] == u'+' || s[i] == u'-')) {
            ++i;
        }
        qsizetype expDigits = 0;
        while (i < n && isAsciiDigit(s[i])) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0) {
            return false;
        }
    }
    return i == n;
}

double roundedOrZero(const QString& text) {
    const auto value = parseAmount(text);
    if (!value || !std::isfinite(*value)) {
        return 0.0;
    }
    return *value + 0.0; // -0 would print as "-0,00"
}

} // namespace

std::optional<double> parseAmount(const QString& text) {
    QString s = text;
    s.replace(u',', u'.');
    s = s.trimmed();
    if (!matchesAmountSyntax(s)) {
        return std::nullopt;
    }
    // The syntax is plain ASCII by now, and from_chars is locale-independent.
    std::string ascii = s.toStdString();
    const char* first = ascii.data();
    if (*first == '+') {
        ++first; // from_chars does not take a leading plus
    }
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(first, ascii.data() + ascii.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: keep the sign and the magnitude's side.
        const bool negative = ascii.front() == '-';
        const bool tiny = ascii.find_first_of("eE") != std::string::npos &&
                          ascii[ascii.find_first_of("eE") + 1] == '-';
        if (tiny) {
            return negative ? -0.0 : 0.0;
        }
        return negative ? -HUGE_VAL : HUGE_VAL;
    }
    if (ec != std::errc() || ptr != ascii.data() + ascii.size()) {
        return std::nullopt;
    }
    return value;
}

QString formatAmountWithPoint(const QString& text) {
    return QString::number(roundedOrZero(text), 'f', 2);
}

QString formatAmountForPrint(const QString& text) {
    return formatAmountWithPoint(text).replace(u'.', u',');
}

} // namespace kwitomat
