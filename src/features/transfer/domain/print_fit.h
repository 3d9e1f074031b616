#pragma once

// How the typed values fit the cells of the paper form, for the warnings the user sees before
// printing: a counter beside each transfer field once its value gets close to its row, and the
// preview's notes on rows that will print smaller. Nothing here ever blocks printing.

#include "core/pdf/print_job.h"
#include "features/transfer/domain/transfer_form_state.h"

#include <QList>
#include <QMap>
#include <QString>

namespace kwitomat {

// "31/27": cells used of the cells the row has; `over` when the value is longer than its row.
struct CellCounter {
    QString text;
    bool over = false;
    bool operator==(const CellCounter&) const = default;
};

// Nothing (an empty text) while the value stays clear of the end of its row.
CellCounter cellCounter(qsizetype used, int cells);

// The counters of the seven transfer fields, by field name (odbiorca, odbiorcaCd, konto,
// waluta, kwota, tytul1, tytul2), counting what will be printed: the account without spaces
// and prefix, the currency trimmed, the amount as rounded for print.
QMap<QString, CellCounter> cellCounters(const TransferFormState& form);

// A printed row that comes out smaller than the calibration asks, said in plain Polish.
struct PrintNote {
    QString field; // transfer field name as above, or nazwa, adres, kontoZleceniodawcy, slownie
    QString label; // the row's name for the user
    QString text;
    bool operator==(const PrintNote&) const = default;
};
QList<PrintNote> smallerPrintNotes(const PrintJob& job);

} // namespace kwitomat
