#pragma once

#include <QString>

namespace kwitomat {

// Everything the print layout needs for one page, already normalised by the caller
// (account numbers without whitespace and prefix, amount "123,45", currency upper-cased,
// amount in words).
struct PrintJob {
    QString odbiorca;
    QString odbiorcaCd;
    QString konto;
    QString waluta;
    QString kwota;
    QString kwotaSlownie;
    QString nazwa;
    QString adres;
    QString kontoZleceniodawcy;
    QString tytul1;
    QString tytul2;
    QString odcinek =
        QStringLiteral("oba"); // "oba", "gorny" or "dolny"; anything else prints no text
    bool wplataGotowkowa = true;
    // The text alone, without the blank-form picture (and without the payment code, which
    // belongs to the full page): for pre-printed blanks in the printer.
    bool textOnly = false;
    double shiftX = -2.0;
    double shiftY = -1.0;
    double offsetY = 3.5;
    double cellW = 5.0;
    double fontSize = 11.0;
    // The payment QR code below the stubs, where the transfer allows one.
    bool kodQr = true;

    bool operator==(const PrintJob&) const = default;
};

} // namespace kwitomat
