#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace kwitomat {

// The one reader of typed amounts. Every place that looks at an amount (the form check,
// the words, the preview, the printed and the recorded value) goes through here, so they can
// never disagree about what a text means.
//
// Syntax after replacing "," by "." and trimming: optional sign, digits with an optional
// decimal point (digits on at least one side), optional exponent.
//
// Rounding to grosze works on the typed decimal digits, halves away from zero, so 1,005 is
// 1,01 and 2,675 is 2,68 (a binary double would give 1,00 and 2,67).
struct Amount {
    bool negative = false;
    // The magnitude in grosze; nothing when it does not fit a signed 64-bit integer.
    std::optional<std::int64_t> grosze;
};

// Nothing when the text does not follow the syntax.
std::optional<Amount> readAmount(const QString& text);

// The largest amount the form's twelve amount cells hold: 999999999,99.
inline constexpr std::int64_t kMaxPrintableGrosze = 99'999'999'999;

enum class AmountCheck {
    Ok,
    Invalid,  // not the syntax, negative, or rounds to 0,00
    TooLarge, // positive, but more than the amount cells hold
};
AmountCheck checkAmount(const QString& text);

// The amount as printed on the form: two decimals, decimal comma, no grouping. A text that
// does not read, or whose grosze do not fit 64 bits, counts as 0 and gives "0,00".
QString formatAmountForPrint(const QString& text);

// The same rounded value with a decimal point, as the amount in words is computed from it.
QString formatAmountWithPoint(const QString& text);

} // namespace kwitomat
