// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// The render job reader of "kwitomat render", through the checks to the placed glyphs.
#include "cli/render_input.h"
#include "core/pdf/print_layout.h"
#include "core/utils/error.h"
#include "features/transfer/domain/print_values.h"
#include "fuzz_input.h"

#include <string_view>

namespace {
// A4 in points.
constexpr double kPageWidth = 595.275590551181;
constexpr double kPageHeight = 841.8897637795275;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kwitomat::cli::RenderInput input;
    try {
        input = kwitomat::cli::readRenderInput(
            std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const kwitomat::Error& e) {
        KWITOMAT_FUZZ_CHECK(!e.text().isEmpty());
        return 0;
    }
    if (!kwitomat::cli::renderProblems(input).isEmpty()) {
        return 0;
    }
    const kwitomat::TransferFormState form(input.form);
    const kwitomat::PrintJob job = kwitomat::buildPrintJob(form, input.settings);
    // Whatever a job that passed the checks holds, every character lands on the page, visibly.
    for (const kwitomat::GlyphBox& box : kwitomat::layoutPage(job)) {
        KWITOMAT_FUZZ_CHECK(box.left >= 0 && box.left < kPageWidth);
        KWITOMAT_FUZZ_CHECK(box.top >= 0 && box.top + box.size < kPageHeight);
        KWITOMAT_FUZZ_CHECK(box.size > 0);
    }
    return 0;
}
