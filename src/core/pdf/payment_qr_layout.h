// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/pdf/module_grid.h"
#include "core/pdf/print_layout.h"
#include "core/qr/payment_qr.h"

#include <optional>

namespace kwitomat {

// The payment code in the free lower part of the page, below the lower stub: the symbol with
// its quiet zone in a square of fixed size at the left, a caption and the carried values in
// small print at its right, in the print font.
struct PaymentQrBlock {
    PaymentQr code;
    ModuleGrid symbol;
    std::vector<GlyphBox> caption;
};

namespace qrblock {
inline constexpr double kSquareMm = 36.0; // the symbol with its quiet zone
inline constexpr double kCaptionSize = 10.0;
inline constexpr double kValueSize = 8.0;
inline const char16_t* const kCaption = u"Zapłać telefonem: zeskanuj kod w aplikacji banku";
} // namespace qrblock

// Nothing when the job turns the code off, prints no stub, or the transfer cannot have a code.
std::optional<PaymentQrBlock> layoutPaymentQr(const PrintJob& job);

} // namespace kwitomat
