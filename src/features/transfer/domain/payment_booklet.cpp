// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/transfer/domain/payment_booklet.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat::booklet {

// Turns one transfer into a series of monthly ones. A pattern is first derived from the title the
// user typed, by putting placeholders where a month or year stands; then each month of the series
// fills them in again. The month names serve both directions, written into titles and searched for
// in them. A month outside 1 to 12 has an empty name.
QString monthName(int month) {
    static const std::array<QString, 12> names{
        u"styczeń"_s, u"luty"_s,     u"marzec"_s,   u"kwiecień"_s,    u"maj"_s,      u"czerwiec"_s,
        u"lipiec"_s,  u"sierpień"_s, u"wrzesień"_s, u"październik"_s, u"listopad"_s, u"grudzień"_s,
    };
    if (month < 1 || month > 12) {
        return {};
    }
    return names.at(std::size_t(month - 1));
}

QList<Month> months(Month first, int count) {
    // A count out of range is moved to the nearest limit, not refused.
    const int n = std::clamp(count, kMinMonths, kMaxMonths);
    QList<Month> out;
    out.reserve(n);
    // Months counted from year 0 make the year end an ordinary division.
    const int start = first.year * 12 + (first.month - 1);
    for (int i = 0; i < n; ++i) {
        // From November 2026 the start is 2026 * 12 + 10 = 24322; two months on, 24324 / 12 gives
        // 2027 and the remainder 0 gives January.
        out.append({(start + i) / 12, (start + i) % 12 + 1});
    }
    return out;
}

QString title(const QString& pattern, Month month) {
    QString out = pattern;
    const QString name = monthName(month.month);
    QString capitalised = name;
    // An empty name has no first character to change.
    if (!capitalised.isEmpty()) {
        capitalised[0] = capitalised[0].toUpper();
    }
    // The replacement is case-sensitive, so the lower-case and capitalised placeholders stay
    // apart.
    out.replace(u"{miesiąc}"_s, name);
    out.replace(u"{miesiac}"_s, name);
    out.replace(u"{Miesiąc}"_s, capitalised);
    out.replace(u"{Miesiac}"_s, capitalised);
    out.replace(u"{rok}"_s, QString::number(month.year));
    return out;
}

QString patternFromTitle(const QString& tytul1) {
    for (const QString& placeholder :
         {u"{miesiąc}"_s, u"{miesiac}"_s, u"{Miesiąc}"_s, u"{Miesiac}"_s, u"{rok}"_s}) {
        // A title that already holds a placeholder is the user's own pattern and comes back
        // untouched, not even trimmed.
        if (tytul1.contains(placeholder)) {
            return tytul1;
        }
    }
    const QString title = tytul1.trimmed();
    if (title.isEmpty()) {
        return u"{Miesiąc} {rok}"_s;
    }

    // A month by its name, with the year after it when there is one.
    QStringList names;
    for (int m = 1; m <= 12; ++m) {
        names << monthName(m);
    }
    // Unicode properties make Polish letters count as word characters; without them "majówka"
    // would match as "maj".
    static const QRegularExpression named(
        u"(?<![\\w])(%1)(?![\\w])(\\s+(?:19|20)\\d\\d(?![\\w]))?"_s.arg(names.join(u'|')),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    if (const QRegularExpressionMatch m = named.match(title); m.hasMatch()) {
        const bool capital = m.captured(1).at(0).isUpper();
        QString replacement = capital ? u"{Miesiąc}"_s : u"{miesiąc}"_s;
        // The year returns only if it was there: "Czynsz Marzec 2026" becomes "Czynsz {Miesiąc}
        // {rok}", but "czynsz za marzec" becomes "czynsz za {miesiąc}".
        if (m.capturedLength(2) > 0) {
            replacement += u" {rok}"_s;
        }
        return QString(title).replace(m.capturedStart(), m.capturedLength(), replacement);
    }
    // A month by its number with the year ("03/2026", "3.2026", "03-2026").
    static const QRegularExpression numbered(
        u"(?<![\\w/.-])(?:0?[1-9]|1[0-2])[/.-](?:19|20)\\d\\d(?![\\w])"_s);
    // The separators barred before the month keep a full date whole: in "15.03.2026" the "03.2026"
    // follows a dot and is not taken.
    if (const QRegularExpressionMatch m = numbered.match(title); m.hasMatch()) {
        return QString(title).replace(m.capturedStart(), m.capturedLength(), u"{miesiąc} {rok}"_s);
    }
    // A year alone.
    static const QRegularExpression year(u"(?<![\\w/.-])(?:19|20)\\d\\d(?![\\w])"_s);
    // The month is added to the year, since otherwise all months of one year would share a title.
    if (const QRegularExpressionMatch m = year.match(title); m.hasMatch()) {
        return QString(title).replace(m.capturedStart(), m.capturedLength(), u"{miesiąc} {rok}"_s);
    }
    // Nothing recognised, so the month goes at the end: "Czynsz" becomes "Czynsz {miesiąc} {rok}".
    return title + u" {miesiąc} {rok}"_s;
}

QList<TransferFormState> transfers(const TransferFormState& form, const QString& pattern,
                                   Month first, int count) {
    QList<TransferFormState> out;
    for (const Month m : months(first, count)) {
        // The second line serves as its own pattern; without placeholders it repeats unchanged in
        // each transfer.
        out.append(form.copyWith({.tytul1 = title(pattern, m), .tytul2 = title(form.tytul2(), m)}));
    }
    return out;
}

} // namespace kwitomat::booklet
