// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/pdf/print_job.h"

#include <QString>
#include <QStringList>

namespace kwitomat {

// The payment code of the Polish banks' two-dimensional recommendation (Związek Banków Polskich,
// 2013): nine fields joined by "|" — the payee's tax number (ten digits, or empty), "PL", the
// 26-digit account, the amount in grosze as six digits, the payee's name (at most 20 characters),
// the title (at most 32), three empty reserve fields. Banking apps fill a transfer from it.
struct PaymentQr {
    // The text to encode (as UTF-8); empty when there is no code.
    QString payload;
    // One short Polish line saying why there is no code; empty when there is one.
    QString reason;

    // What the code carries, for the small print beside it.
    QString nip; // ten digits, or empty when the job has no valid one
    QString konto;
    QString nazwa;
    QString tytul;
    int grosze = 0;
    // The standard's limits cut the name or the title short.
    bool nazwaShortened = false;
    bool tytulShortened = false;

    [[nodiscard]] bool hasCode() const { return !payload.isEmpty(); }
};

namespace paymentqr {
inline constexpr int kMaxNazwa = 20;
inline constexpr int kMaxTytul = 32;
inline constexpr int kMaxGrosze = 999'999;
inline constexpr int kMaxPayloadUtf8 = 160;
} // namespace paymentqr

// The code for the payee side of a print job: name from both payee lines, title from both title
// lines, the amount the job was made from (PrintJob::amount). Only transfers in PLN of 0,01 to
// 9 999,99 zł to an account with valid control digits get a code.
PaymentQr paymentQr(const PrintJob& job);

// A name or title as the code carries it: "|" and control characters left out, every run of
// whitespace made one space, trimmed, then cut after maxChars characters (a character outside
// the Basic Multilingual Plane counts as one and is never split).
QString paymentQrText(const QString& text, int maxChars);

// The values a code carries, one line each, as printed beside it and shown under it on screen:
// "Odbiorca: …", "Konto: 61 1090 …", "Kwota: 123,45 PLN", "Tytuł: …". Empty without a code.
QStringList paymentQrLines(const PaymentQr& code);

// What the standard's limits cut short, one line each ("Nazwa skrócona do 20 znaków w kodzie");
// empty when the code carries the values whole, or without a code.
QStringList paymentQrShortenings(const PaymentQr& code);

} // namespace kwitomat
