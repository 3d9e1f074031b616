// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/pdf/print_job.h"
#include "features/settings/data/settings.h"
#include "features/transfer/domain/transfer_form_state.h"

namespace kwitomat {

// An account number as printed and recorded: whitespace gone, one leading "PL" (any case) gone.
QString normalizeKonto(const QString& konto);
// The last four characters of a normalised account; all of it when shorter.
QString kontoSuffix(const QString& normalizedKonto);
// The currency as printed and recorded: trimmed and upper-cased; "PLN" when nothing is left.
QString normalizeWaluta(const QString& waluta);

// Everything the print layout needs, from the transfer and the settings map (missing keys take
// their defaults). The amount as printed, its words and the payment code's value all come from
// the amount the form state read. The page is the whole form: documents that are saved keep
// the blank and its code, whatever the print switch says.
PrintJob buildPrintJob(const TransferFormState& form, const Settings& settings);
// Whether what goes to the printer is the text alone, for pre-printed blanks ("Tylko tekst").
bool printsTextOnly(const Settings& settings);
// The job as the printer gets it: buildPrintJob with the print switch applied.
PrintJob buildPrinterJob(const TransferFormState& form, const Settings& settings);

} // namespace kwitomat
