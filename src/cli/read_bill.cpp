// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/read_bill.h"

#include "cli/command_line.h"
#include "core/utils/error.h"
#include "core/utils/file_reader.h"
#include "features/transfer/domain/bill_fill.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <array>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

namespace kwitomat::cli {

using namespace Qt::Literals::StringLiterals;

// Turns one bill, from a file or standard input, into a JSON object on standard output.
// runOdczytaj drives it: readInput fetches the bytes, readTextBill tries them as text, and only if
// that returns nothing does scan hand them to the scanner program. Both paths end in a BillReading
// with a transfer or a refusal, and a refusal goes through nothing() to standard error and exit
// code 2. Facts and notes also go to standard error, so standard output carries only the JSON, or
// the help text, and can be piped on.
const char* const kOdczytajHelp = R"(Użycie: kwitomat odczytaj PLIK|- [--zaplacona]

Odczytuje przelew z faktury albo rachunku (z PLIKU albo, dla "-", ze standardowego wejścia)
i wypisuje go jako obiekt JSON, który przyjmuje "kwitomat render" (te same klucze, UTF-8):
  kwitomat odczytaj faktura.xml | kwitomat render - -o przelew.pdf

PLIK to jedno z:
  - e-faktura KSeF w XML (struktura FA(3) albo FA(2)): odbiorcą jest sprzedawca (albo faktor),
    kwotą kwota do zapłaty po rozliczeniach, a bez nich kwota brutto, tytułem "Faktura NUMER";
  - PDF albo obraz (PNG, JPEG) z kodem QR płatności polskich banków, np. zdjęcie rachunku;
  - tekst takiego kodu: NIP|PL|konto|kwota w groszach|nazwa|tytuł|||.
Na standardowe wyjście błędów trafia źródło danych, NIP odbiorcy, termin płatności i numer
faktury oraz uwagi, każda w wierszu zaczynającym się od "uwaga: " (faktura częściowo
zapłacona, podzielona płatność, kilka rachunków, rachunek zagraniczny i inne).

  --zaplacona    wypisuje przelew także z faktury oznaczonej jako zapłacona (bez tej opcji
                 taka faktura kończy się kodem 2)

Kody wyjścia: 0 odczytano przelew, 2 nie znaleziono nic do zapłacenia (jeden wiersz z powodem
na standardowym wyjściu błędów).
)";

namespace {

constexpr int kExitNothing = 2;

void err(const QString& text) {
    std::fputs(text.toUtf8().constData(), stderr);
}

int nothing(const QString& why) {
    err(u"kwitomat: "_s + why + u'\n');
    return kExitNothing;
}

QByteArray readInput(const QString& path) {
    if (path != u"-"_s) {
        return readRegularFile(path, kMaxBillBytes);
    }
    QByteArray bytes;
    std::array<char, std::size_t{64} * 1024> chunk{};
    // The last read usually comes up short, which makes the stream false although bytes arrived,
    // so gcount() decides. For 100000 bytes the reads give 65536, then 34464 with the stream
    // already false, then 0, which ends the loop.
    while (std::cin.read(chunk.data(), chunk.size()) || std::cin.gcount() > 0) {
        bytes.append(chunk.data(), qsizetype(std::cin.gcount()));
        // Checked after each chunk, so an endless stream is cut off at most 64 KiB past the limit;
        // exactly kMaxBillBytes still passes.
        if (bytes.size() > kMaxBillBytes) {
            throw Error(u"dane wejściowe są za duże (ponad 64 MB)"_s);
        }
    }
    return bytes;
}

// Runs the scanner on the bytes; the texts of the codes it found, or a refusal.
QStringList scan(const QString& scanner, const QByteArray& bytes, QString& refusal) {
    if (scanner.isEmpty()) {
        refusal = u"brak programu odczytującego kody QR z obrazów i plików PDF"_s;
        return {};
    }
    QProcess process;
    process.setProgram(scanner);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted()) {
        refusal = u"nie można uruchomić programu %1: %2"_s.arg(scanner, process.errorString());
        return {};
    }
    // The scanner gets the bill on its standard input. Closing the channel marks the end of that
    // input; without it a program reading to the end would wait until the timeout.
    process.write(bytes);
    process.closeWriteChannel();
    if (!process.waitForFinished(kScannerTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        refusal = u"odczyt kodu QR trwał zbyt długo i został przerwany"_s;
        return {};
    }
    // The exit code means something only after a normal exit, so a crash is tested first. What the
    // scanner wrote to standard error becomes the refusal, with a general message if it wrote
    // nothing.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        refusal = QString::fromUtf8(process.readAllStandardError()).trimmed();
        if (refusal.isEmpty()) {
            refusal = u"nie udało się odczytać kodu QR z pliku"_s;
        }
        return {};
    }
    QStringList codes;
    // Output that is not a JSON array gives an empty array here, so the result is then an empty
    // list with no refusal.
    const QJsonArray found = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
    for (const QJsonValue& code : found) {
        codes.append(code.toString());
    }
    return codes;
}

void tell(const FoundTransfer& found) {
    QStringList facts;
    if (!found.numer.isEmpty()) {
        facts << u"faktura "_s + found.numer;
    }
    if (!found.nip.isEmpty()) {
        facts << u"NIP odbiorcy "_s + found.nip;
    }
    if (found.termin.isValid()) {
        facts << u"termin płatności "_s + found.termin.toString(Qt::ISODate);
    }
    err(u"źródło: "_s + found.source +
        (facts.isEmpty() ? QString() : u" ("_s + facts.join(u", "_s) + u')') + u'\n');
    for (const BillNote& note : found.notes) {
        err(u"uwaga: "_s + note.text + u'\n');
    }
}

} // namespace

// ordered_json keeps the keys in the order of the list below, where plain json would sort them.
// The keys in that list are written even when their value is empty; only nip is left out.
QByteArray renderJobJson(const FoundTransfer& found) {
    const TransferFormState::Fields f = formFieldsFromBill(found);
    nlohmann::ordered_json job;
    const std::pair<const char*, const QString*> keys[] = {
        {"odbiorca", &f.odbiorca}, {"odbiorcaCd", &f.odbiorcaCd}, {"konto", &f.konto},
        {"waluta", &f.waluta},     {"kwota", &f.kwota},           {"tytul1", &f.tytul1},
        {"tytul2", &f.tytul2},
    };
    for (const auto& [key, value] : keys) {
        job[key] = value->toStdString();
    }
    // Only a bill that names the payee's tax number has it; the payment code then carries it.
    if (!f.nip.isEmpty()) {
        job["nip"] = f.nip.toStdString();
    }
    return QByteArray::fromStdString(job.dump(2, ' ', false) + '\n');
}

int runOdczytaj(const QStringList& args, const QString& scanner) {
    CommandLine line(u"odczytaj"_s);
    line.addFlag({u"zaplacona"_s});
    // Kept rather than acted on at once: --help has to win over a usage error in the same
    // arguments.
    const bool parsed = line.parse(args);
    if (line.helpAsked()) {
        std::fputs(kOdczytajHelp, stdout);
        return 0;
    }
    if (!parsed) {
        return nothing(line.error());
    }
    const QStringList files = line.arguments();
    if (files.size() > 1) {
        return nothing(u"podaj jeden plik"_s);
    }
    const QString path = files.value(0);
    if (path.isEmpty()) {
        return nothing(u"podaj plik faktury albo \"-\" (zobacz: kwitomat odczytaj --help)"_s);
    }
    const bool acceptPaid = line.isSet(u"zaplacona"_s);

    BillReading reading;
    try {
        const QByteArray bytes = readInput(path);
        if (bytes.trimmed().isEmpty()) {
            return nothing(u"plik jest pusty"_s);
        }
        // Any value here ends the search, even one that holds a refusal; the scanner runs only for
        // bytes for which readTextBill returns nothing.
        if (std::optional<BillReading> text = readTextBill(bytes)) {
            reading = std::move(*text);
        } else {
            QString refusal;
            const QStringList codes = scan(scanner, bytes, refusal);
            reading = refusal.isEmpty() ? readScannedCodes(codes) : BillReading::refused(refusal);
        }
    } catch (const Error& e) {
        return nothing(e.text());
    }
    if (!reading.transfer) {
        return nothing(reading.refusal);
    }
    const FoundTransfer& found = *reading.transfer;
    // Tested before tell() and the JSON, so without --zaplacona a paid bill leaves standard output
    // empty.
    if (found.has(BillNoteKind::Paid) && !acceptPaid) {
        return nothing(
            u"Faktura jest oznaczona jako zapłacona; aby mimo to wypisać przelew, dodaj --zaplacona"_s);
    }
    tell(found);
    const QByteArray json = renderJobJson(found);
    std::fwrite(json.constData(), 1, std::size_t(json.size()), stdout);
    return 0;
}

} // namespace kwitomat::cli
