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

// The transfer once a month: the first title line from the pattern, the second line with its
// own placeholders filled in the same way, every other field as it is.
QList<TransferFormState> transfers(const TransferFormState& form, const QString& pattern,
                                   Month first, int count);

} // namespace kwitomat::booklet
