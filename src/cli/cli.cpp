// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/cli.h"

#include "cli/command_line.h"
#include "cli/read_bill.h"
#include "cli/render_input.h"
#include "core/pdf/pdf_generator.h"
#include "core/print/cups_printer.h"
#include "core/utils/amount.h"
#include "core/utils/error.h"
#include "core/utils/file_reader.h"
#include "core/utils/iban_validator.h"
#include "core/utils/text_encoding.h"
#include "core/utils/whole_file.h"
#include "features/transfer/domain/print_values.h"
#include "features/transfer/domain/transfer_validation.h"

#include <QFile>
#include <QTextStream>
#include <array>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kwitomat::cli {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kExitUsage = 2;
// One transfer is a few hundred bytes; a megabyte is plenty and keeps a stray file harmless.
constexpr std::size_t kMaxInputBytes = std::size_t{1024} * 1024;

const char* const kProgramHelp = R"(Użycie: kwitomat [POLECENIE] [ARGUMENTY]

Bez polecenia otwiera okno programu.

Polecenia:
  render [PLIK|-] -o WYJŚCIE.pdf [--csv [--kodowanie KOD]] [--no-qr] [--text-only]
                                   zapisuje wypełniony blankiet przelewu (albo wiele
                                   blankietów, stronę na przelew) jako PDF
  print [PLIK|-] [-P DRUKARKA] [--copies N] [--text-only]
                                   drukuje blankiet przez CUPS w skali 100 %
  test-page [PLIK|-] -o WYJŚCIE.pdf [--text-only]
                                   zapisuje stronę testową do kalibracji wydruku
  slownie KWOTA                    wypisuje kwotę słownie
  iban NUMER                       grupuje numer konta i sprawdza go
  odczytaj PLIK|- [--zaplacona]    odczytuje przelew z e-faktury KSeF (XML) albo z kodu QR
                                   płatności na obrazie lub w PDF i wypisuje go jako JSON
                                   dla "kwitomat render"
  --help                           ta pomoc; "kwitomat POLECENIE --help" opisuje polecenie
  --version                        wersja programu

Wartość opcji stoi po spacji albo po „=” (-o przelew.pdf, --output=przelew.pdf, --copies=2),
wartość krótkiej opcji także tuż za nią (-oprzelew.pdf, -Pbiuro). Po "--" nic nie jest opcją:
"kwitomat render -o przelew.pdf -- -dane.json" czyta plik "-dane.json".
)";

const char* const kRenderHelp =
    R"(Użycie: kwitomat render [PLIK|-] -o WYJŚCIE.pdf [--csv [--kodowanie KOD]] [--no-qr]
                       [--text-only]

Czyta jeden obiekt JSON (z PLIKU albo, gdy go brak lub jest "-", ze standardowego wejścia)
i zapisuje blankiet jako jednostronicowy PDF A4. Tablica JSON takich obiektów daje jeden PDF
ze stroną na każdy przelew, w tej samej kolejności.

  -o WYJŚCIE.pdf, --output=WYJŚCIE.pdf
                 plik PDF; "-o -" pisze PDF na standardowe wyjście (do potoku). Istniejący
                 plik zostaje zastąpiony w całości albo wcale; plik wejściowy, folder,
                 urządzenie, potok FIFO ani gniazdo nie są zastępowane (kod wyjścia 2)

  --csv          PLIK jest tabelą CSV (UTF-8, przecinek albo średnik): pierwszy wiersz to
                 nazwy kluczy jak niżej, każdy następny wiersz to jeden przelew; pusta komórka
                 przyjmuje wartość domyślną, liczba może mieć przecinek dziesiętny, a przełącznik
                 ma wartość true albo false
  --kodowanie KOD
                 kodowanie pliku CSV: utf-8, windows-1250 albo iso-8859-2. Bez tej opcji
                 plik musi być w UTF-8 (z BOM albo bez); plik, który nim nie jest albo daje
                 litery spoza polskiego alfabetu łacińskiego (jak "Ӣ" z "ÓŁ" zapisanych
                 w Windows-1250), jest odrzucany z nazwą najpewniejszego kodowania

Klucze (każdy opcjonalny; brakujący przyjmuje wartość domyślną):
  odbiorca, odbiorcaCd, konto, waluta ("PLN"), kwota, tytul1, tytul2   teksty
  odcinek                       "oba" (domyślnie), "gorny" albo "dolny"
  nip                           NIP odbiorcy (10 cyfr, opcjonalny): pierwsze pole kodu QR
  nazwa, adres, konto_zleceniodawcy                                    teksty zleceniodawcy
  wplata_gotowkowa              true (domyślnie: kwota słownie) albo false (konto zleceniodawcy)
  shift_x (-2), shift_y (-1), font_size (11), offset_y (3.5), cell_w (5)   kalibracja, liczby
                                w zakresach suwaków: shift_x i shift_y od -10 do 10,
                                font_size od 6 do 20, offset_y od -10 do 20, cell_w od 1 do 10
  kod_qr                        true (domyślnie) albo false: kod QR płatności pod odcinkami

Pod odcinkami stoi kod QR do zapłaty telefonem (przelew w PLN do 9 999,99 zł); --no-qr go pomija.
Z --text-only strona ma same znaki, każdy tam, gdzie na pełnej stronie, bez obrazu blankietu
i bez kodu QR: do druku na gotowym (różowym) blankiecie włożonym do drukarki.

Teksty mają najwyżej 200 znaków, całe dane najwyżej 1 MB, a przelewów naraz najwyżej 1000.
Najpierw sprawdza każdy przelew jak formularz programu; błędy wypisuje wszystkie naraz, a przy
wielu przelewach każdy błąd zaczyna się od numeru elementu tablicy ("element 2: ") albo wiersza
pliku CSV ("wiersz 3: ").
Kody wyjścia: 0 zapisano, 2 błędne dane lub nie udało się zapisać (wtedy nie powstaje żaden plik).
)";

const char* const kPrintHelp =
    R"(Użycie: kwitomat print [PLIK|-] [-P DRUKARKA] [--copies N] [--text-only]

Czyta ten sam obiekt JSON co "kwitomat render" i drukuje blankiet przez CUPS: A4, w skali 100 %
(bez dopasowania do marginesów drukarki), więc znaki trafiają w kratki jak w zapisanym PDF.

  -P DRUKARKA    kolejka CUPS; bez tej opcji drukarka domyślna
  --copies N     liczba kopii, od 1 do 99 (domyślnie 1)
  --text-only    sam tekst, bez obrazu blankietu: do druku na gotowym blankiecie

Kody wyjścia: 0 zadanie przyjęte przez CUPS, 2 błędne dane albo nie można drukować (wtedy
żadne zadanie nie zostaje wysłane).
)";

const char* const kTestPageHelp =
    R"(Użycie: kwitomat test-page [PLIK|-] -o WYJŚCIE.pdf [--text-only]

Zapisuje stronę testową do kalibracji wydruku: na obrazie blankietu krzyżyk w środku każdej
kratki górnego odcinka, tam gdzie program z daną kalibracją stawia środek znaku, oraz linijki
milimetrowe wzdłuż górnej i lewej krawędzi kartki. Po wydruku w skali 100 % widać, o ile
milimetrów drukarka przesuwa tekst (1 jednostka przesunięcia = 0,21 mm).

Kalibracja jak w "kwitomat render": obiekt JSON z PLIKU (albo ze standardowego wejścia dla "-")
z kluczami shift_x, shift_y, font_size, offset_y, cell_w; bez PLIKU wartości domyślne. Pozostałe
klucze są dozwolone i nie są drukowane.
Z --text-only strona ma same znaki i linie, bez obrazu blankietu: do druku na gotowym blankiecie.

Kody wyjścia: 0 zapisano, 2 błędne dane lub nie udało się zapisać (wtedy nie powstaje żaden plik).
)";

const char* const kSlownieHelp = R"(Użycie: kwitomat slownie KWOTA

Wypisuje kwotę słownie, np. "kwitomat slownie 123,45". Kwota najwyżej 999999999,99 (tyle
mieści blankiet); większa to błąd z kodem wyjścia 2.
)";

const char* const kIbanHelp = R"(Użycie: kwitomat iban NUMER

Wypisuje numer konta pogrupowany po cztery znaki (numer z "PL" na początku jako
"PL61 1090 1014 …", niezależnie od wielkości liter) oraz ocenę jego postaci (26 cyfr,
opcjonalnie "PL" na początku) i cyfr kontrolnych. Kod wyjścia 0 tylko wtedy, gdy oba są
poprawne.
Numer ze spacjami podaj w cudzysłowie.
)";

void out(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
}
void err(const QString& text) {
    std::fputs(text.toUtf8().constData(), stderr);
}

int fail(const QString& message) {
    err(u"kwitomat: "_s + message + u'\n');
    return kExitUsage;
}

// Reads a command's arguments. Returns the exit code when that is all the command does (its
// help, or a usage error), nothing when it goes on.
std::optional<int> readArgs(CommandLine& line, const QStringList& args, const char* help) {
    const bool parsed = line.parse(args);
    if (line.helpAsked()) {
        out(QString::fromUtf8(help));
        return 0;
    }
    if (!parsed) {
        return fail(line.error());
    }
    return std::nullopt;
}

std::string readAll(const QString& path) {
    if (path != u"-"_s) {
        return readRegularFile(path, kMaxInputBytes).toStdString();
    }
    std::string bytes;
    std::array<char, std::size_t{64} * 1024> chunk{};
    while (std::cin.read(chunk.data(), chunk.size()) || std::cin.gcount() > 0) {
        bytes.append(chunk.data(), static_cast<std::size_t>(std::cin.gcount()));
        if (bytes.size() > kMaxInputBytes) {
            throw Error(u"dane wejściowe są za duże (ponad 1 MB)"_s);
        }
    }
    return bytes;
}

// "-" is standard output, for pipes; anything else is written whole or not at all.
void writeOutput(const QString& path, const QByteArray& bytes) {
    if (path != u"-"_s) {
        writeWholeFile(path, bytes);
        return;
    }
    const auto size = static_cast<std::size_t>(bytes.size());
    if (std::fwrite(bytes.constData(), 1, size, stdout) != size || std::fflush(stdout) != 0) {
        throw Error(writeFailure(errno, u"standardowe wyjście"_s));
    }
}

// What a regular file's place holds instead, in words.
QString kindOf(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) {
        return u"folder"_s;
    }
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) {
        return u"urządzenie"_s;
    }
    if (S_ISFIFO(info.st_mode)) {
        return u"potok (FIFO)"_s;
    }
    if (S_ISSOCK(info.st_mode)) {
        return u"gniazdo"_s;
    }
    return u"plik specjalny"_s;
}

// A write replaces its target by a new file: refused where that would destroy the input
// (also through a link, or fed on standard input) or something that is not a regular file, such
// as a device node, a FIFO, a socket or a folder. Returns the message, or nothing.
std::optional<QString> outputProblem(const QString& input, const QString& output) {
    if (output == u"-"_s) {
        return std::nullopt;
    }
    struct stat target {};
    if (::stat(QFile::encodeName(output).constData(), &target) != 0) {
        return std::nullopt; // a new file
    }
    struct stat source {};
    const bool fromStdin = input.isEmpty() || input == u"-"_s;
    const bool haveSource = fromStdin ? ::fstat(STDIN_FILENO, &source) == 0
                                      : ::stat(QFile::encodeName(input).constData(), &source) == 0;
    if (haveSource && S_ISREG(source.st_mode) && source.st_dev == target.st_dev &&
        source.st_ino == target.st_ino) {
        return u"plik wyjściowy %1 to plik wejściowy; podaj inną nazwę pliku PDF"_s.arg(output);
    }
    if (!S_ISREG(target.st_mode)) {
        return u"nie zapiszę w %1: to %2, a nie zwykły plik; podaj nazwę pliku PDF"_s.arg(
            output, kindOf(target));
    }
    return std::nullopt;
}

// The input and the output of a command that writes a page.
struct PageArgs {
    QString inputPath;
    QString outputPath;
};

void addPageOptions(CommandLine& line) {
    line.addValue({u"o"_s, u"output"_s}, u"po -o podaj nazwę pliku PDF"_s);
    line.addFlag({u"text-only"_s});
}

// Returns the exit code of a usage error, or nothing when the input and output are fine.
std::optional<int> readPageArgs(const CommandLine& line, PageArgs& out) {
    const QStringList inputs = line.arguments();
    if (inputs.size() > 1) {
        return fail(u"podaj jeden plik wejściowy"_s);
    }
    out.inputPath = inputs.value(0);
    out.outputPath = line.value(u"output"_s);
    if (out.outputPath.isEmpty()) {
        return fail(u"brak pliku wyjściowego: podaj -o WYJŚCIE.pdf"_s);
    }
    if (const std::optional<QString> problem = outputProblem(out.inputPath, out.outputPath)) {
        return fail(*problem);
    }
    return std::nullopt;
}

// The job the window would print for an input that renderProblems() passed.
PrintJob checkedJob(const RenderInput& input) {
    return buildPrintJob(TransferFormState(input.form), input.settings);
}

// The job the window would print for the input, checked as the window checks it. Returns
// nothing and fills `problems` when the transfer may not be printed.
std::optional<PrintJob> readCheckedJob(const QString& inputPath, QStringList& problems) {
    const RenderInput input = readRenderInput(readAll(inputPath));
    problems = renderProblems(input);
    if (!problems.isEmpty()) {
        return std::nullopt;
    }
    return checkedJob(input);
}

QString encodingChoices() {
    QStringList names;
    for (const text_encoding::Encoding e : text_encoding::all()) {
        names << text_encoding::optionName(e);
    }
    return names.join(u", "_s);
}

// The encoding "--kodowanie" names, if it is given. Returns the exit code of a usage error, or
// nothing when the name is known.
std::optional<int> readEncoding(const CommandLine& line,
                                std::optional<text_encoding::Encoding>& encoding) {
    if (!line.isSet(u"kodowanie"_s)) {
        return std::nullopt;
    }
    const QString value = line.value(u"kodowanie"_s);
    encoding = text_encoding::fromOptionName(value);
    if (!encoding) {
        return fail(u"nieznane kodowanie „%1” (znane: %2)"_s.arg(value, encodingChoices()));
    }
    return std::nullopt;
}

int runRender(const QStringList& args) {
    CommandLine line(u"render"_s);
    addPageOptions(line);
    line.addFlag({u"csv"_s});
    line.addFlag({u"no-qr"_s});
    line.addValue({u"kodowanie"_s}, u"po --kodowanie podaj kodowanie: "_s + encodingChoices());
    if (const std::optional<int> code = readArgs(line, args, kRenderHelp)) {
        return *code;
    }
    std::optional<text_encoding::Encoding> encoding;
    if (const std::optional<int> code = readEncoding(line, encoding)) {
        return *code;
    }
    PageArgs page;
    if (const std::optional<int> code = readPageArgs(line, page)) {
        return *code;
    }
    const bool csv = line.isSet(u"csv"_s);
    if (encoding && !csv) {
        // JSON is UTF-8 by its own definition.
        return fail(u"--kodowanie dotyczy tylko pliku CSV (--csv)"_s);
    }

    try {
        const std::string bytes = readAll(page.inputPath.isEmpty() ? u"-"_s : page.inputPath);
        const std::vector<RenderInput> batch =
            csv ? readRenderCsv(QByteArray::fromStdString(bytes), encoding)
                : readRenderBatch(bytes);
        // Every transfer is checked before any page is made, so a fault anywhere leaves no file.
        QStringList problems;
        for (const RenderInput& input : batch) {
            const QString where = input.origin.isEmpty() ? QString() : input.origin + u": "_s;
            for (const QString& p : renderProblems(input)) {
                problems << where + p;
            }
        }
        if (!problems.isEmpty()) {
            for (const QString& p : problems) {
                err(p + u'\n');
            }
            return kExitUsage;
        }
        std::vector<PrintJob> jobs;
        jobs.reserve(batch.size());
        for (const RenderInput& input : batch) {
            PrintJob& job = jobs.emplace_back(checkedJob(input));
            if (line.isSet(u"no-qr"_s)) {
                job.kodQr = false;
            }
            job.textOnly = line.isSet(u"text-only"_s);
        }
        writeOutput(page.outputPath, PdfGenerator().generate(jobs));
    } catch (const text_encoding::UnsureEncoding& e) {
        return fail(e.text() + u"; podaj kodowanie: --kodowanie "_s +
                    text_encoding::optionName(e.likely()) + u" (znane: "_s + encodingChoices() +
                    u')');
    } catch (const Error& e) {
        return fail(e.text());
    }
    return 0;
}

int runPrint(const QStringList& args) {
    const QString noPrinter = u"po -P podaj nazwę drukarki"_s;
    CommandLine line(u"print"_s);
    line.addValue({u"P"_s}, noPrinter);
    line.addValue({u"copies"_s}, u"po --copies podaj liczbę kopii"_s);
    line.addFlag({u"text-only"_s});
    if (const std::optional<int> code = readArgs(line, args, kPrintHelp)) {
        return *code;
    }
    const QStringList inputs = line.arguments();
    if (inputs.size() > 1) {
        return fail(u"podaj jeden plik wejściowy"_s);
    }
    const QString inputPath = inputs.value(0, u"-"_s);
    PrintRequest request;
    if (line.isSet(u"P"_s)) {
        request.printer = line.value(u"P"_s);
        if (request.printer.isEmpty()) {
            return fail(noPrinter);
        }
    }
    if (line.isSet(u"copies"_s)) {
        const QString value = line.value(u"copies"_s);
        bool ok = false;
        request.copies = value.toInt(&ok);
        if (!ok || request.copies < 1 || request.copies > PrintRequest::kMaxCopies) {
            return fail(
                u"liczba kopii musi być od 1 do %1, a jest „%2”"_s.arg(PrintRequest::kMaxCopies)
                    .arg(value));
        }
    }
    const bool textOnly = line.isSet(u"text-only"_s);

    QByteArray pdf;
    try {
        QStringList problems;
        std::optional<PrintJob> job = readCheckedJob(inputPath, problems);
        if (!job) {
            // One line, so that a script's log keeps the reason with the command.
            return fail(problems.join(u"; "_s));
        }
        job->textOnly = textOnly;
        pdf = PdfGenerator().generate(*job);
    } catch (const Error& e) {
        return fail(e.text());
    }
    try {
        request.title = u"Kwitomat"_s;
        CupsPrinter cups;
        const PrintedJob job = cups.print(pdf, request);
        out(u"Wysłano do drukarki %1 (zadanie %2, kopie: %3)\n"_s.arg(job.printer.name)
                .arg(job.id)
                .arg(request.copies));
    } catch (const Error& e) {
        return fail(u"Błąd druku: "_s + e.text());
    }
    return 0;
}

int runTestPage(const QStringList& args) {
    CommandLine line(u"test-page"_s);
    addPageOptions(line);
    if (const std::optional<int> code = readArgs(line, args, kTestPageHelp)) {
        return *code;
    }
    PageArgs page;
    if (const std::optional<int> code = readPageArgs(line, page)) {
        return *code;
    }
    try {
        // Without a file the defaults: reading a terminal that nobody types into would hang.
        const RenderInput input =
            page.inputPath.isEmpty() ? RenderInput{} : readRenderInput(readAll(page.inputPath));
        // Only the calibration of the job is printed; the transfer is not checked.
        PrintJob calibration = buildPrintJob(TransferFormState(input.form), input.settings);
        calibration.textOnly = line.isSet(u"text-only"_s);
        writeOutput(page.outputPath, PdfGenerator().generateTestPage(calibration));
    } catch (const Error& e) {
        return fail(e.text());
    }
    return 0;
}

int runSlownie(const QStringList& arguments) {
    CommandLine line(u"slownie"_s);
    // "-5" is refused as no amount in words of its own, not as an unknown option.
    line.takeNegativeNumbersAsArguments();
    if (const std::optional<int> code = readArgs(line, arguments, kSlownieHelp)) {
        return *code;
    }
    const QStringList args = line.arguments();
    if (args.size() != 1) {
        return fail(u"podaj jedną kwotę (zobacz: kwitomat slownie --help)"_s);
    }
    // The words of anything that is not an amount would be "zero złotych zero groszy": a
    // script must learn that its input was wrong, not print a wrong result.
    const ParsedAmount amount = ParsedAmount::parse(args.front());
    if (amount.failure() == ParsedAmount::Failure::NotANumber || amount.isNegative()) {
        return fail(u"„%1” nie jest kwotą (np. 123,45)"_s.arg(args.front()));
    }
    // The same limit as the form and "render": words for an amount no form can carry would
    // only mislead, and the rounding to grosze is checked, so 999999999,995 is past it too.
    if (amount.check() == AmountCheck::TooLarge) {
        return fail(kKwotaTooLargeMessage);
    }
    out(amount.words() + u'\n');
    return 0;
}

// Grouped by four as the help says, a leading "PL" (any case) kept in front as "PL": the
// form's own grouping leaves a number with the prefix as typed, which a reader of this
// command's output would take for a fault.
QString groupedKonto(const QString& number) {
    if (!IbanValidator::validate(number)) {
        return IbanValidator::format(number);
    }
    const QString digits = normalizeKonto(number);
    if (digits.size() == IbanValidator::withoutWhitespace(number).size()) {
        return IbanValidator::format(digits);
    }
    const QString withPrefix = u"PL"_s + digits;
    QStringList groups;
    for (qsizetype at = 0; at < withPrefix.size(); at += 4) {
        groups << withPrefix.mid(at, 4);
    }
    return groups.join(u' ');
}

int runIban(const QStringList& arguments) {
    CommandLine line(u"iban"_s);
    if (const std::optional<int> code = readArgs(line, arguments, kIbanHelp)) {
        return *code;
    }
    const QStringList args = line.arguments();
    if (args.isEmpty()) {
        return fail(u"podaj numer konta (zobacz: kwitomat iban --help)"_s);
    }
    // A number typed with spaces and without quotes arrives as several arguments.
    const QString number = args.join(u' ');
    const bool shapeOk = IbanValidator::validate(number);
    const bool digitsOk = shapeOk && IbanValidator::checkMod97(normalizeKonto(number));
    out(groupedKonto(number) + u'\n');
    out(u"postać: "_s + (shapeOk ? u"poprawna"_s : u"niepoprawna (26 cyfr, opcjonalnie PL)"_s) +
        u'\n');
    out(u"cyfry kontrolne: "_s +
        (!shapeOk   ? u"nie sprawdzono"_s
         : digitsOk ? u"poprawne"_s
                    : u"niepoprawne"_s) +
        u'\n');
    return digitsOk ? 0 : 1;
}

} // namespace

bool isCommand(int argc, char* argv[]) {
    if (argc < 2) {
        return false;
    }
    // Options (Qt's own such as -platform) belong to the window; a bare word is a command,
    // and an unknown one gets an error rather than silently opening the window.
    const char* first = argv[1];
    return first[0] != '-' || std::strcmp(first, "--help") == 0 || std::strcmp(first, "-h") == 0 ||
           std::strcmp(first, "--version") == 0;
}

int run(const QStringList& arguments, const Helpers& helpers) {
    CommandLine line{QString()};
    line.addFlag({u"version"_s});
    // What follows the command's name is the command's to read.
    line.stopAtFirstArgument();
    if (const std::optional<int> code = readArgs(line, arguments.mid(1), kProgramHelp)) {
        return *code;
    }
    if (line.isSet(u"version"_s)) {
        out(u"kwitomat "_s + QStringLiteral(KWITOMAT_VERSION) + u'\n');
        return 0;
    }
    const QStringList args = line.arguments();
    if (args.isEmpty() || args.front() == u"help"_s) {
        out(QString::fromUtf8(kProgramHelp));
        return 0;
    }
    const QString command = args.front();
    const QStringList rest = args.mid(1);
    if (command == u"render"_s) {
        return runRender(rest);
    }
    if (command == u"print"_s) {
        return runPrint(rest);
    }
    if (command == u"test-page"_s) {
        return runTestPage(rest);
    }
    if (command == u"slownie"_s) {
        return runSlownie(rest);
    }
    if (command == u"iban"_s) {
        return runIban(rest);
    }
    if (command == u"odczytaj"_s) {
        return runOdczytaj(rest, helpers.scanner);
    }
    return fail(u"nieznane polecenie "_s + command + u" (zobacz: kwitomat --help)"_s);
}

} // namespace kwitomat::cli
