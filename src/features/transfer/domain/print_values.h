#pragma once

#include "core/pdf/print_job.h"
#include "features/transfer/domain/transfer_form_state.h"

#include <QVariantMap>

namespace kwitomat {

// An account number as printed and recorded: whitespace gone, one leading "PL" (any case) gone.
QString normalizeKonto(const QString& konto);
// The last four characters of a normalised account; all of it when shorter.
QString kontoSuffix(const QString& normalizedKonto);
// The currency as printed and recorded: trimmed and upper-cased; "PLN" when nothing is left.
QString normalizeWaluta(const QString& waluta);

// Everything the print layout needs, from the transfer, the settings map (missing keys take
// their defaults) and the amount in words the user saw.
PrintJob buildPrintJob(const TransferFormState& form, const QVariantMap& settings,
                       const QString& kwotaSlownie);

} // namespace kwitomat
