// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The one rule for lengths, read off the page's own layout so that the form, the preview and
// the printed page never disagree: a value fits its row; or it is longer and the page squeezes
// it in (its letters closer together, or also smaller); or it is longer than any field may be
// (kMaxTextLength) and cannot be printed at all. The amount in words is made for small print:
// it fits as long as it stays at kSmallestWordsSize or more, on one line or two. Nothing here
// blocks printing; the form's checks refuse what cannot fit.

#include "core/pdf/print_job.h"
#include "features/settings/data/settings.h"
#include "features/transfer/domain/form_field.h"
#include "features/transfer/domain/transfer_form_state.h"

#include <QList>
#include <QString>

namespace kwitomat {

// "31/27": cells used of the cells the row has; `over` when the value is longer than its row.
struct CellCounter {
    QString text;
    bool over = false;
    bool operator==(const CellCounter&) const = default;
};

// Nothing (an empty text) while the value stays clear of the end of its row.
CellCounter cellCounter(qsizetype used, int cells);

enum class LengthFit { Fits, Squeezed, Smaller, TooLong };

// How one printed row's value meets its cells, in the user's words.
struct RowLength {
    FormField field; // the row's value: the amount in words or the payer's account in row 6
    QString label;   // the row's name for the user (fieldLabel)
    LengthFit fit = LengthFit::Fits;
    CellCounter counter; // the count of what will be printed, near or past the row's end
    QString note;        // a sentence when the value does not simply fit; empty when it does
    bool operator==(const RowLength&) const = default;
};

// The ten rows of a stub in page order, counting what will be printed (the account without
// spaces and prefix, the currency trimmed, the amount as rounded for print).
QList<RowLength> rowLengths(const PrintJob& job);
// The same for the transfer on the form, with the payer's data, the cash flag and the
// calibration from the settings (missing keys take their defaults).
QList<RowLength> rowLengths(const TransferFormState& form, const Settings& settings);

} // namespace kwitomat
