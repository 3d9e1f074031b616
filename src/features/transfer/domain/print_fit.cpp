#include "features/transfer/domain/print_fit.h"

#include "core/pdf/form_geometry.h"
#include "core/pdf/print_layout.h"
#include "core/utils/amount.h"
#include "features/transfer/domain/print_values.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

int cellsOf(form::RowValue value) {
    for (const form::CellRow& row : form::kCellRows) {
        if (row.value == value) {
            return row.cells;
        }
    }
    return 0;
}

struct RowName {
    QString field;
    QString label;
};

RowName nameOf(form::RowValue value, bool cashDeposit) {
    using form::RowValue;
    switch (value) {
    case RowValue::Odbiorca:
        return {u"odbiorca"_s, u"Odbiorca (linia 1)"_s};
    case RowValue::OdbiorcaCd:
        return {u"odbiorcaCd"_s, u"Odbiorca (linia 2)"_s};
    case RowValue::Konto:
        return {u"konto"_s, u"Nr konta"_s};
    case RowValue::Waluta:
        return {u"waluta"_s, u"Waluta"_s};
    case RowValue::Kwota:
        return {u"kwota"_s, u"Kwota"_s};
    case RowValue::SlownieLubKontoZleceniodawcy:
        return cashDeposit ? RowName{u"slownie"_s, u"Słownie"_s}
                           : RowName{u"kontoZleceniodawcy"_s, u"Nr konta zleceniodawcy"_s};
    case RowValue::Nazwa:
        return {u"nazwa"_s, u"Nazwa zleceniodawcy"_s};
    case RowValue::Adres:
        return {u"adres"_s, u"Adres zleceniodawcy"_s};
    case RowValue::Tytul1:
        return {u"tytul1"_s, u"Tytułem (linia 1)"_s};
    case RowValue::Tytul2:
        return {u"tytul2"_s, u"Tytułem (linia 2)"_s};
    }
    return {};
}

// "4 znaki", "5 znaków", "22 znaki", "112 znaków" (a single character always fits its row).
QString characters(qsizetype n) {
    const qsizetype last = n % 10;
    const qsizetype lastTwo = n % 100;
    const bool few = last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14);
    return QString::number(n) + (few ? u" znaki"_s : u" znaków"_s);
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

QMap<QString, CellCounter> cellCounters(const TransferFormState& form) {
    using form::RowValue;
    const std::pair<QString, std::pair<qsizetype, RowValue>> fields[] = {
        {u"odbiorca"_s, {form.odbiorca().size(), RowValue::Odbiorca}},
        {u"odbiorcaCd"_s, {form.odbiorcaCd().size(), RowValue::OdbiorcaCd}},
        {u"konto"_s, {normalizeKonto(form.konto()).size(), RowValue::Konto}},
        {u"waluta"_s, {normalizeWaluta(form.waluta()).size(), RowValue::Waluta}},
        {u"kwota"_s, {formatAmountForPrint(form.kwota()).size(), RowValue::Kwota}},
        {u"tytul1"_s, {form.tytul1().size(), RowValue::Tytul1}},
        {u"tytul2"_s, {form.tytul2().size(), RowValue::Tytul2}},
    };
    QMap<QString, CellCounter> counters;
    for (const auto& [name, usage] : fields) {
        counters.insert(name, cellCounter(usage.first, cellsOf(usage.second)));
    }
    return counters;
}

QList<PrintNote> smallerPrintNotes(const PrintJob& job) {
    QList<PrintNote> notes;
    for (const RowFit& fit : fitRows(job)) {
        if (!fit.printedSmaller()) {
            continue;
        }
        const RowName name = nameOf(fit.value, job.wplataGotowkowa);
        const QString how = fit.lines == 2 ? u"wydruk w dwóch wierszach mniejszą czcionką"_s
                                           : u"wydruk mniejszą czcionką"_s;
        notes.append(
            {name.field, name.label,
             u"%1 w %2 polach: %3."_s.arg(characters(fit.length)).arg(fit.cells).arg(how)});
    }
    return notes;
}

} // namespace kwitomat
