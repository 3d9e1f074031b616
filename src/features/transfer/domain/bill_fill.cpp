// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/transfer/domain/bill_fill.h"

#include "core/pdf/form_geometry.h"

#include <tuple>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

// The cells of one row of the payee's name or of the title.
int rowCells(form::RowValue value) {
    for (const form::CellRow& row : form::kCellRows) {
        if (row.value == value) {
            return row.cells;
        }
    }
    return 0;
}

// Splits a text over two rows: the first takes the words that fit its cells, the second the
// rest (which may be longer than its row: the form's counters then warn, as for typed text).
// A first word longer than the row is cut where the row ends.
std::pair<QString, QString> splitOverRows(const QString& text, int cells) {
    const QString clean = text.simplified();
    if (clean.size() <= cells) {
        return {clean, {}};
    }
    const qsizetype space = clean.lastIndexOf(u' ', cells);
    const qsizetype cut = space > 0 ? space : cells;
    return {clean.left(cut).trimmed(), clean.mid(cut).trimmed()};
}

} // namespace

TransferFormState::Fields formFieldsFromBill(const FoundTransfer& found) {
    TransferFormState::Fields fields;
    const int nameCells = rowCells(form::RowValue::Odbiorca);
    const QString name = found.odbiorca.simplified();
    if (name.size() <= nameCells) {
        fields.odbiorca = name;
        fields.odbiorcaCd = found.adres.join(u", "_s).simplified();
    } else {
        std::tie(fields.odbiorca, fields.odbiorcaCd) = splitOverRows(name, nameCells);
    }
    fields.konto = found.konto;
    fields.nip = found.nip;
    fields.waluta = found.waluta;
    fields.kwota = found.grosze ? formatGrosze(*found.grosze) : QString();
    std::tie(fields.tytul1, fields.tytul2) =
        splitOverRows(found.tytul, rowCells(form::RowValue::Tytul1));
    return fields;
}

} // namespace kwitomat
