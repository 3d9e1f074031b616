// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "features/transfer/domain/transfer_form_state.h"

#include <QList>
#include <QString>

// A payment booklet ("Książeczka wpłat"): one transfer repeated for consecutive months, each
// slip with its own title built from a pattern.
namespace kwitomat::booklet {

inline constexpr int kMinMonths = 1;
inline constexpr int kMaxMonths = 24;

struct Month {
    int year = 0;
    int month = 0; // 1 to 12

    friend bool operator==(const Month&, const Month&) = default;
};

// The month's Polish name in the nominative, lower case ("styczeń"); empty outside 1 to 12.
QString monthName(int month);

// count consecutive months from first (clamped to 1 to 24 months), across year ends.
QList<Month> months(Month first, int count);

// The pattern with every "{miesiąc}" replaced by the month's name and every "{rok}" by the
// year; "{Miesiąc}" gives the name with a capital, and both are taken without the Polish letter
// too ("{miesiac}"), for keyboards without one.
QString title(const QString& pattern, Month month);

// The pattern a transfer's title suggests for a booklet. A title that already holds a
// placeholder is the pattern as it is. A title that already names a month gets no second one:
// the month's name (any letter case; "{Miesiąc}" where it starts with a capital) and the year
// after it, or a month written "03/2026", become the placeholders; a year alone is preceded by
// the month. Any other title is followed by "{miesiąc} {rok}"; an empty one is "{Miesiąc} {rok}".
QString patternFromTitle(const QString& tytul1);

// The transfer once a month: the first title line from the pattern, the second line with its
// own placeholders filled in the same way, every other field as it is.
QList<TransferFormState> transfers(const TransferFormState& form, const QString& pattern,
                                   Month first, int count);

} // namespace kwitomat::booklet
