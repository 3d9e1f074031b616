// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/invoice/found_transfer.h"
#include "features/transfer/domain/transfer_form_state.h"

namespace kwitomat {

// The form's fields for a transfer read from a bill, as the user would type them: the name on
// the first payee line and the address on the second, or a long name over both; the amount
// with a decimal comma; the title over the two title lines, broken between words where it
// does not fit the 27 cells of the first. The currency is the bill's and the stubs "oba".
TransferFormState::Fields formFieldsFromBill(const FoundTransfer& found);

} // namespace kwitomat
