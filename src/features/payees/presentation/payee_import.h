// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/utils/text_encoding.h"
#include "features/payees/data/payee_model.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kwitomat {

// What importing a file would do to the book, worked out before anything changes, so the user
// sees it and confirms.
struct PayeeImportPlan {
    struct Replacement {
        PayeeModel before; // as in the book
        PayeeModel after;  // as in the file
    };

    QList<PayeeModel> added; // aliases new to the book, in the file's order
    QList<Replacement> replaced;
    int unchanged = 0; // payees the book already holds exactly so
    // Bad rows, or a file that cannot be used at all; any of them and nothing is imported.
    QStringList problems;
    // A spreadsheet that may be in a legacy encoding: nothing is planned until the user says
    // which (text_encoding::UnsureEncoding); the likely one is offered first.
    std::optional<text_encoding::Encoding> unsureLikely;

    // Something to import and nothing wrong.
    [[nodiscard]] bool canApply() const;
    // What to save: the added payees, then the replacements, each as the file has it.
    [[nodiscard]] QList<PayeeModel> changes() const;
};

// Reads a payee spreadsheet (payee_csv, in the given encoding or plainly UTF-8) or another
// book file ("baza_adresowa.json"; told apart by its content, a JSON object) and compares it
// with the book. Every payee must pass the form's checks (the lengths, the account's shape and
// check digits, an amount the form would print) and is stored as the payee sheet would store
// it; a spreadsheet that names an alias twice is a bad row, since one of the two would be lost
// unseen. fileName only names a book file in messages.
PayeeImportPlan planPayeeImport(const QList<PayeeModel>& book, const QByteArray& bytes,
                                const QString& fileName,
                                std::optional<text_encoding::Encoding> encoding = std::nullopt);

// What each line of a spreadsheet's first rows reads as in the encoding; nothing when the
// bytes are not valid in it. For the user to see which encoding gives Polish letters.
std::optional<QString> previewLines(const QByteArray& bytes, text_encoding::Encoding encoding,
                                    int lines);

} // namespace kwitomat
