// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// The history entry decoder: every stored text is decoded at every start and every settings
// change, so a hostile one must neither crash nor hang it.
#include "features/settings/data/history_entry.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kwitomat::HistoryEntry entry =
        kwitomat::HistoryEntry::decode(kwitomat::fuzz::text(data, size));
    // What the application writes back reads back the same.
    KWITOMAT_FUZZ_CHECK(kwitomat::HistoryEntry::decode(entry.encode()) == entry);
    (void)entry.toVariantMap();
    return 0;
}
