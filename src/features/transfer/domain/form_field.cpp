// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/transfer/domain/form_field.h"

#include <algorithm>
#include <array>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

// Finds a field's label by searching a fixed table of field and text pairs.
QString fieldLabel(FormField field) {
    // Built once, on the first call, and reused afterwards. The size is written out, so a new
    // field needs both its own pair and a larger count; more than 12 pairs would not compile.
    static const std::array<std::pair<FormField, QString>, 12> labels{{
        {FormField::Nazwa, u"Nazwa zleceniodawcy"_s},
        {FormField::Adres, u"Adres zleceniodawcy"_s},
        {FormField::KontoZleceniodawcy, u"Nr konta zleceniodawcy"_s},
        {FormField::Odbiorca, u"Odbiorca (linia 1)"_s},
        {FormField::OdbiorcaCd, u"Odbiorca (linia 2)"_s},
        {FormField::Konto, u"Nr konta"_s},
        {FormField::Waluta, u"Waluta"_s},
        {FormField::Kwota, u"Kwota"_s},
        {FormField::Slownie, u"Słownie"_s},
        {FormField::Tytul1, u"Tytułem (linia 1)"_s},
        {FormField::Tytul2, u"Tytułem (linia 2)"_s},
        {FormField::Nip, u"NIP odbiorcy (opcjonalnie)"_s},
    }};
    const auto* it = std::ranges::find(labels, field, &std::pair<FormField, QString>::first);
    // A value without a pair gives an empty text instead of reading past the end of the table.
    return it != labels.end() ? it->second : QString();
}

} // namespace kwitomat
