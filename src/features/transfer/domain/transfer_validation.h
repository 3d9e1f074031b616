#pragma once

#include "features/transfer/data/transfer_repository.h"
#include "features/transfer/domain/transfer_form_state.h"

#include <QStringList>

namespace kwitomat {

// The form's twelve amount cells hold at most 999999999,99.
inline const QString kKwotaTooLargeMessage =
    QStringLiteral("Kwota nie mieści się na blankiecie (najwyżej 999999999,99)");

// The checks made before a transfer may go to the preview. Every failing check adds its
// message, in a fixed order; an empty list means the transfer may be printed.
// The last checks are the lengths of the seven texts (kMaxTextLength).
QStringList validateTransfer(const TransferFormState& form, const TransferRepository& repository);

// The payer's texts printed with the transfer: a message for each that is too long.
QStringList validatePayerTexts(const QString& nazwa, const QString& adres, const QString& konto);

} // namespace kwitomat
