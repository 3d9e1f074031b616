#pragma once

#include "core/invoice/found_transfer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kwitomat::cli {

// What a bill file holds, told from its first bytes.
enum class BillInput {
    Xml,         // an e-invoice, or some other XML
    PaymentText, // the text of a payment QR code, as a scanner app copies it
    Picture,     // anything else: a PDF or a picture, for the code scanner
};
BillInput billInputKind(const QByteArray& bytes);

// The transfer in the texts of the QR codes found on one bill: the first payment code wins;
// without one, the most telling refusal (a payment code with a bad account says more than a
// code that is no payment code at all).
BillReading readScannedCodes(const QStringList& codes);

// The transfer as the JSON object "kwitomat render" reads (UTF-8, its keys, two spaces of
// indentation, a line break at the end).
QByteArray renderJobJson(const FoundTransfer& found);

// "kwitomat odczytaj": `scanner` is the program that finds QR codes in pictures and PDFs.
int runOdczytaj(const QStringList& args, const QString& scanner);

extern const char* const kOdczytajHelp;

} // namespace kwitomat::cli
