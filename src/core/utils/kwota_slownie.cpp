// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/kwota_slownie.h"

#include "core/utils/amount.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace kwitomat {

namespace {

using namespace Qt::Literals::StringLiterals;

// Turns an amount in grosze into Polish words by splitting it into whole złote and a remainder,
// spelling both numbers and adding the noun in the form its count demands. A number is spelled by
// cutting off the millions, then the thousands, and reading the last three digits from word tables
// indexed by digit. The count of millions or thousands goes back through the same spelling, so
// groupPart and slowa call each other. Zero is spelled outside that recursion, in liczba.
const std::array<QString, 10> kSetki = {
    u""_s,        u"sto"_s,      u"dwieście"_s,  u"trzysta"_s,  u"czterysta"_s,
    u"pięćset"_s, u"sześćset"_s, u"siedemset"_s, u"osiemset"_s, u"dziewięćset"_s};
// Indexed by the units digit: 13 reads entry 3. Ten itself has no unit and comes from kDziesiatki.
const std::array<QString, 10> kNascie = {
    u""_s,           u"jedenaście"_s, u"dwanaście"_s,    u"trzynaście"_s,  u"czternaście"_s,
    u"piętnaście"_s, u"szesnaście"_s, u"siedemnaście"_s, u"osiemnaście"_s, u"dziewiętnaście"_s};
const std::array<QString, 10> kDziesiatki = {u""_s,
                                             u"dziesięć"_s,
                                             u"dwadzieścia"_s,
                                             u"trzydzieści"_s,
                                             u"czterdzieści"_s,
                                             u"pięćdziesiąt"_s,
                                             u"sześćdziesiąt"_s,
                                             u"siedemdziesiąt"_s,
                                             u"osiemdziesiąt"_s,
                                             u"dziewięćdziesiąt"_s};
const std::array<QString, 10> kJednosci = {u""_s,       u"jeden"_s,   u"dwa"_s,   u"trzy"_s,
                                           u"cztery"_s, u"pięć"_s,    u"sześć"_s, u"siedem"_s,
                                           u"osiem"_s,  u"dziewięć"_s};

struct Forms {
    QString one;
    QString fewA;  // 2-4, except 12-14
    QString manyB; // everything else
};

// The plurals start with a space because groupPart appends them straight to the number's words;
// the singular stands alone.
const Forms kMiliony{u"milion"_s, u" miliony"_s, u" milionów"_s};
const Forms kTysiace{u"tysiąc"_s, u" tysiące"_s, u" tysięcy"_s};
// No leading spaces here: kwotaSlownie joins its parts with spaces itself.
const Forms kZlote{u"złoty"_s, u"złote"_s, u"złotych"_s};
const Forms kGrosze{u"grosz"_s, u"grosze"_s, u"groszy"_s};

// The plural form for any count other than exactly 1.
const QString& pluralForm(std::int64_t n, const Forms& forms) {
    const auto last = n % 10;
    const auto lastTwo = n % 100;
    // 22 passes both tests and gives fewA; 12 fails the second and gives manyB, as do 0 and 21.
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) {
        return forms.fewA;
    }
    return forms.manyB;
}

const QString& unitWord(std::int64_t n, const Forms& forms) {
    return n == 1 ? forms.one : pluralForm(n, forms);
}

QString groupPart(std::int64_t count, const Forms& forms) {
    // A single group drops its number: 1000 is "tysiąc", not "jeden tysiąc".
    if (count == 1) {
        return forms.one;
    }
    return (slownie_detail::slowa(count) + pluralForm(count, forms)).trimmed();
}

} // namespace

namespace slownie_detail {

QString slowa(std::int64_t n) {
    if (n <= 0) {
        return {};
    }
    QStringList words;
    // 2 001 015 gives "dwa miliony" and leaves 1015, which gives "tysiąc" and leaves 15, read as
    // "piętnaście".
    if (n >= 1'000'000) {
        words << groupPart(n / 1'000'000, kMiliony);
        n %= 1'000'000;
    }
    if (n >= 1000) {
        words << groupPart(n / 1000, kTysiace);
        n %= 1000;
    }
    const auto h = n / 100;
    const auto d = (n % 100) / 10;
    const auto u = n % 10;
    if (h > 0) {
        words << kSetki[h];
    }
    if (d == 1 && u > 0) {
        words << kNascie[u];
    } else {
        if (d > 0) {
            words << kDziesiatki[d];
        }
        if (u > 0) {
            words << kJednosci[u];
        }
    }
    words.removeAll(QString());
    return words.join(u' ');
}

QString liczba(std::int64_t n) {
    return n == 0 ? u"zero"_s : slowa(n);
}

} // namespace slownie_detail

QString kwotaSlownie(Amount amount) {
    // An amount below zero has no words on the form: it reads as zero.
    const std::int64_t grosze = std::max<std::int64_t>(amount.grosze(), 0);
    // 2201 grosze split into 22 and 1: "dwadzieścia dwa złote jeden grosz".
    const auto zl = grosze / 100;
    const auto gr = grosze % 100;
    return QStringList{slownie_detail::liczba(zl), unitWord(zl, kZlote), slownie_detail::liczba(gr),
                       unitWord(gr, kGrosze)}
        .join(u' ');
}

QString Amount::words() const {
    return kwotaSlownie(*this);
}

} // namespace kwitomat
