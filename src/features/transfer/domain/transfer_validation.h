#pragma once

#include "features/transfer/data/transfer_repository.h"
#include "features/transfer/domain/transfer_form_state.h"

#include <QStringList>

namespace kwitomat {

// The checks made before a transfer may go to the preview. Every failing check adds its
// message, in a fixed order; an empty list means the transfer may be printed.
QStringList validateTransfer(const TransferFormState& form, const TransferRepository& repository);

} // namespace kwitomat
