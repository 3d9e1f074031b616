#pragma once

#include <QString>

#include <optional>

namespace kwitomat {

// The one reader of typed amounts. Every place that looks at an amount (the form check,
// the words, the preview and the printed value) goes through here, so they can never
// disagree about what a text means.
//
// Syntax after replacing "," by "." and trimming: optional sign, digits with an optional
// decimal point (digits on at least one side), optional exponent. Returns nothing when the
// text does not follow it. A value too large for a double comes back as an infinity.
std::optional<double> parseAmount(const QString& text);

// The amount as printed on the form: two decimals, decimal comma, no grouping.
// Unparsable or non-finite values count as 0, giving "0,00".
QString formatAmountForPrint(const QString& text);

// The same rounded value with a decimal point, as the amount in words is computed from it.
QString formatAmountWithPoint(const QString& text);

} // namespace kwitomat
