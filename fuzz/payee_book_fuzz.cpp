// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// The payee file reader: "baza_adresowa.json" as another program or a damaged disk leaves it.
#include "core/utils/error.h"
#include "features/payees/data/payee_repository.h"
#include "fuzz_input.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QList<kwitomat::PayeeModel> book;
    try {
        book = kwitomat::readPayeeBook(kwitomat::fuzz::bytes(data, size),
                                       QStringLiteral("baza_adresowa.json"));
    } catch (const kwitomat::Error& e) {
        KWITOMAT_FUZZ_CHECK(e.text().startsWith(u"plik baza_adresowa.json"));
        return 0;
    }
    // One payee per alias, every alias in upper case; what the store writes reads the same.
    QSet<QString> aliases;
    for (const kwitomat::PayeeModel& payee : book) {
        KWITOMAT_FUZZ_CHECK(payee.alias == payee.alias.toUpper());
        KWITOMAT_FUZZ_CHECK(!aliases.contains(payee.alias));
        aliases.insert(payee.alias);
        (void)payee.toJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    return 0;
}
