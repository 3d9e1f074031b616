// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Typed amounts with what every reader of them must make of them: the form check's message,
// the amount as the preview shows it and the document prints and records it, and its words.
// The form, the preview and the command line are each tested against this one table.

#include <QString>
#include <vector>

namespace kwitomat::fixtures {

struct AmountRuleCase {
    QString typed;
    QString message; // empty when the form check passes
    QString printed;
    QString words;
};

inline std::vector<AmountRuleCase> amountRuleCases() {
    using namespace Qt::Literals::StringLiterals;
    const QString invalid = u"Niepoprawna kwota (dodatnia liczba)"_s;
    const QString tooLarge = u"Kwota nie mieści się na blankiecie (najwyżej 999999999,99)"_s;
    const QString zeroWords = u"zero złotych zero groszy"_s;
    return {
        // Rounds to nothing.
        {u"0,001"_s, invalid, u"0,00"_s, zeroWords},
        {u"1e-310"_s, invalid, u"0,00"_s, zeroWords},
        {u"0,004999"_s, invalid, u"0,00"_s, zeroWords},
        // Halves on the typed digits go away from zero; binary doubles would say 1,00 and 2,67.
        {u"1,005"_s, {}, u"1,01"_s, u"jeden złoty jeden grosz"_s},
        {u"2,675"_s, {}, u"2,68"_s, u"dwa złote sześćdziesiąt osiem groszy"_s},
        {u"0,125"_s, {}, u"0,13"_s, u"zero złotych trzynaście groszy"_s},
        {u"0,005"_s, {}, u"0,01"_s, u"zero złotych jeden grosz"_s},
        {u"1,00499999999999999999"_s, {}, u"1,00"_s, u"jeden złoty zero groszy"_s},
        {u"5,1e-1"_s, {}, u"0,51"_s, u"zero złotych pięćdziesiąt jeden groszy"_s},
        // The twelve amount cells: 999999999,99 is the most they hold.
        {u"999999999,99"_s,
         {},
         u"999999999,99"_s,
         u"dziewięćset dziewięćdziesiąt dziewięć milionów dziewięćset dziewięćdziesiąt dziewięć "
         u"tysięcy dziewięćset dziewięćdziesiąt dziewięć złotych dziewięćdziesiąt dziewięć groszy"_s},
        {u"999999999,995"_s, tooLarge, u"1000000000,00"_s,
         u"tysiąc milionów złotych zero groszy"_s},
        {u"1000000000,00"_s, tooLarge, u"1000000000,00"_s,
         u"tysiąc milionów złotych zero groszy"_s},
        {u"9.2e16"_s, tooLarge, u"92000000000000000,00"_s,
         u"dziewięćdziesiąt dwa tysiące milionów milionów złotych zero groszy"_s},
        // Beyond 2^63 grosze nothing is spelled or printed, but the check still says why.
        {u"1e400"_s, tooLarge, u"0,00"_s, zeroWords},
    };
}

} // namespace kwitomat::fixtures
