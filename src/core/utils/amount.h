// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace kwitomat {

// The largest amount the form's twelve amount cells hold: 999999999,99.
inline constexpr std::int64_t kMaxPrintableGrosze = 99'999'999'999;

// An amount of money in whole grosze, signed, in 64 bits. It is made once from what the user
// typed (ParsedAmount::parse) or from grosze already known (a payment code); everything after
// that (the form's check, the printed and recorded value, the words, the payment code) works on
// this value and never reads the text again.
class Amount {
public:
    constexpr Amount() = default;
    static constexpr Amount fromGrosze(std::int64_t grosze) { return Amount(grosze); }

    [[nodiscard]] constexpr std::int64_t grosze() const { return m_grosze; }

    // As the form prints it, the preview shows it and the history records it: two decimals, a
    // decimal comma, no grouping ("1234,56", "-5,00"; never "-0,00").
    [[nodiscard]] QString printed() const;
    // In Polish words for the amount-in-words line (kwotaSlownie); an amount below zero has the
    // words of zero.
    [[nodiscard]] QString words() const;

    friend constexpr auto operator<=>(const Amount&, const Amount&) = default;

private:
    constexpr explicit Amount(std::int64_t grosze) : m_grosze(grosze) {}

    std::int64_t m_grosze = 0;
};

enum class AmountCheck {
    Ok,
    Invalid,  // not the syntax, negative, or rounds to 0,00
    TooLarge, // positive, but more than the limit (the amount cells, or the payment code)
};

// A typed text read as an amount, once: the Amount, or why the text is none.
//
// Syntax after replacing "," by "." and trimming: optional sign, digits with an optional
// decimal point (digits on at least one side), optional exponent.
//
// Rounding to grosze works on the typed decimal digits, halves away from zero, so 1,005 is
// 1,01 and 2,675 is 2,68 (a binary double would give 1,00 and 2,67).
class ParsedAmount {
public:
    enum class Failure {
        None,
        NotANumber, // not the syntax
        OutOfRange, // the syntax, but its grosze do not fit a signed 64-bit integer
    };

    // The reading of the empty text: not a number.
    ParsedAmount() = default;
    // The one reader of typed amounts.
    static ParsedAmount parse(const QString& typed);

    // Nothing when the text is not an amount (see failure()).
    [[nodiscard]] const std::optional<Amount>& amount() const { return m_amount; }
    [[nodiscard]] Failure failure() const { return m_failure; }
    // A minus sign was typed: also before zero ("-0") and before an amount out of range.
    [[nodiscard]] bool isNegative() const { return m_negative; }

    // Ok for an amount that rounds to at least 0,01 and to at most maxGrosze; Invalid for what
    // is not a number or not above zero (also far below it); TooLarge for what is above zero
    // but beyond maxGrosze, also beyond 64 bits.
    [[nodiscard]] AmountCheck checkUpTo(std::int64_t maxGrosze) const;
    // The form's rule: at most what the amount cells hold.
    [[nodiscard]] AmountCheck check() const { return checkUpTo(kMaxPrintableGrosze); }

    // The amount as printed; a text that is no amount prints as "0,00".
    [[nodiscard]] QString printed() const;
    // The amount in words; a text that is no amount has the words of zero.
    [[nodiscard]] QString words() const;

    friend bool operator==(const ParsedAmount&, const ParsedAmount&) = default;

private:
    ParsedAmount(std::optional<Amount> amount, bool negative, Failure failure = Failure::None)
        : m_amount(amount), m_negative(negative), m_failure(failure) {}

    std::optional<Amount> m_amount;
    bool m_negative = false;
    Failure m_failure = Failure::NotANumber;
};

} // namespace kwitomat
