// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <optional>

namespace kwitomat {

// One bank account a bill names.
struct BillAccount {
    // As the bill writes it, without spaces and dashes.
    QString number;
    // The 26 digits of a Polish account with valid control digits ("PL" dropped); empty for a
    // foreign IBAN or a number whose control digits are wrong.
    QString konto;
    // The account of a factor the seller has assigned the claim to: the money goes there.
    bool factor = false;
    bool operator==(const BillAccount&) const = default;
};

// What a bill said that the user must know before the form is filled.
enum class BillNoteKind {
    Paid,            // filled only after the user confirms
    PartlyPaid,      // the remainder is filled
    SplitPayment,    // must be paid with a split-payment transfer, which a slip cannot carry
    SeveralAccounts, // the first (the factor's, where there is one) is filled; the user may pick
    Factor,          // the payee is the factor, not the seller
    NoPolishAccount, // the account is left empty
    InvalidNip,      // the tax number's check digit is wrong; it is left out
    NoAmount,        // the code or invoice gives no amount; the amount is left empty
    Correction,      // a correction that leaves something to pay
};

struct BillNote {
    BillNoteKind kind;
    QString text; // one Polish sentence
    bool operator==(const BillNote&) const = default;
};

// The transfer a bill asks for, as read from its payment QR code or its e-invoice. Each value
// is what the bill says, checked; nothing is shortened to the form's cells here.
struct FoundTransfer {
    QString source; // where the values come from, for the user: "kod QR płatności", …
    QString odbiorca;
    // The name, address and NIP are the factor's, to whom the seller assigned the claim.
    bool factorPayee = false;
    QStringList adres;           // the payee's address lines
    QList<BillAccount> accounts; // the factor's first, then the seller's, in the bill's order
    QString konto;               // the first Polish account of `accounts`; empty when none
    QString waluta = QStringLiteral("PLN");
    std::optional<std::int64_t> grosze; // the amount to pay; nothing when the bill gives none
    QString tytul;
    QString nip;   // ten digits with a valid check digit, or empty
    QDate termin;  // the due date, when the bill gives one
    QString numer; // the invoice number
    QList<BillNote> notes;

    [[nodiscard]] bool has(BillNoteKind kind) const {
        return std::ranges::any_of(notes,
                                   [kind](const BillNote& note) { return note.kind == kind; });
    }
};

// A reading either finds a transfer or says in one Polish sentence why there is none (a file
// that is no invoice, a code that is no payment code, a correction with a negative amount…).
struct BillReading {
    std::optional<FoundTransfer> transfer;
    QString refusal;

    static BillReading refused(const QString& why) { return {std::nullopt, why}; }
};

// "1234,56": the amount as the form's amount field takes it.
QString formatGrosze(std::int64_t grosze);

} // namespace kwitomat
