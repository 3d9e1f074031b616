// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/transfer/domain/print_fit.h"

#include "core/pdf/print_layout.h"
#include "core/utils/text_limit.h"
#include "features/transfer/domain/print_values.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

// One row of the slip carries either the amount in words or the payer's account, so the row value
// alone can't name its field there: the cash deposit flag decides. The other rows map one to one.
FormField fieldOf(form::RowValue value, bool cashDeposit) {
    using form::RowValue;
    switch (value) {
    case RowValue::Odbiorca:
        return FormField::Odbiorca;
    case RowValue::OdbiorcaCd:
        return FormField::OdbiorcaCd;
    case RowValue::Konto:
        return FormField::Konto;
    case RowValue::Waluta:
        return FormField::Waluta;
    case RowValue::Kwota:
        return FormField::Kwota;
    case RowValue::SlownieLubKontoZleceniodawcy:
        return cashDeposit ? FormField::Slownie : FormField::KontoZleceniodawcy;
    case RowValue::Nazwa:
        return FormField::Nazwa;
    case RowValue::Adres:
        return FormField::Adres;
    case RowValue::Tytul1:
        return FormField::Tytul1;
    case RowValue::Tytul2:
        return FormField::Tytul2;
    }
    // The switch has no default, so a compiler can warn when a new row value is left out; this
    // line only gives such a value a defined result.
    return FormField::Odbiorca;
}

// "4 znaki", "5 znaków", "22 znaki", "112 znaków" (a single character always fits its row).
QString characters(qsizetype n) {
    const qsizetype last = n % 10;
    const qsizetype lastTwo = n % 100;
    const bool few = last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14);
    return QString::number(n) + (few ? u" znaki"_s : u" znaków"_s);
}

// The order of the checks matters: the overall limit comes first, so a value past it is TooLong
// whatever its row could hold. The words are then judged by print size alone, never by cells, and
// zero lines of them count as fitting.
LengthFit fitOf(const RowFit& fit, bool words) {
    if (fit.length > kMaxTextLength) {
        return LengthFit::TooLong;
    }
    if (words) {
        return fit.lines == 0 || fit.size >= kSmallestWordsSize ? LengthFit::Fits
                                                                : LengthFit::Smaller;
    }
    if (fit.length <= fit.cells) {
        return LengthFit::Fits;
    }
    return fit.printedSmaller() ? LengthFit::Smaller : LengthFit::Squeezed;
}

// For example, 31 characters squeezed into 27 cells give "31 znaków w 27 polach: wydruk
// ściśnięty."
QString noteOf(const RowFit& fit, LengthFit kind) {
    const QString inCells = u"%1 w %2 polach: "_s.arg(characters(fit.length)).arg(fit.cells);
    switch (kind) {
    case LengthFit::Fits:
        return {};
    case LengthFit::Squeezed:
        return inCells + u"wydruk ściśnięty."_s;
    case LengthFit::Smaller:
        return inCells + (fit.lines == 2 ? u"wydruk w dwóch wierszach mniejszą czcionką."_s
                                         : u"wydruk mniejszą czcionką."_s);
    case LengthFit::TooLong:
        return u"%1: nie zmieści się na blankiecie (najwyżej %2 znaków)."_s
            .arg(characters(fit.length))
            .arg(kMaxTextLength);
    }
    return {};
}

} // namespace

CellCounter cellCounter(qsizetype used, int cells) {
    // Shown from a few cells before the end: four for the long rows, fewer for short ones, so
    // the three currency cells only speak up when a fourth character is typed.
    const int warnFrom = cells - std::min(4, cells / 4);
    if (used <= warnFrom) {
        return {};
    }
    return {QString::number(used) + u'/' + QString::number(cells), used > cells};
}

QList<RowLength> rowLengths(const PrintJob& job) {
    QList<RowLength> rows;
    // Rows keep the order fitRows gives them. The note is built from the same kind that is stored,
    // so the two can't disagree.
    for (const RowFit& fit : fitRows(job)) {
        const FormField field = fieldOf(fit.value, job.wplataGotowkowa);
        const bool words = field == FormField::Slownie;
        const LengthFit kind = fitOf(fit, words);
        // The words are not typed: a count of their cells would only alarm.
        const CellCounter counter = words ? CellCounter{} : cellCounter(fit.length, fit.cells);
        rows.append({field, fieldLabel(field), kind, counter, noteOf(fit, kind)});
    }
    return rows;
}

// Uses the same job builder as a saved PDF, so the counts are of the values that document is
// rendered from.
QList<RowLength> rowLengths(const TransferFormState& form, const Settings& settings) {
    return rowLengths(buildPrintJob(form, settings));
}

} // namespace kwitomat
