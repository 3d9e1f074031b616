#include "cli/cli.h"

#include "cli/render_input.h"
#include "core/pdf/pdf_generator.h"
#include "core/utils/amount.h"
#include "core/utils/error.h"
#include "core/utils/file_reader.h"
#include "core/utils/iban_validator.h"
#include "core/utils/kwota_slownie.h"
#include "features/transfer/domain/print_values.h"

#include <QSaveFile>
#include <QTextStream>
#include <array>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace kwitomat::cli {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kExitUsage = 2;
// One transfer is a few hundred bytes; a megabyte is plenty and keeps a stray file harmless.
constexpr std::size_t kMaxInputBytes = 1024 * 1024;

const char* const kProgramHelp = R"(Użycie: kwitomat [POLECENIE] [ARGUMENTY]

Bez polecenia otwiera okno programu.

Polecenia:
  render [PLIK|-] -o WYJŚCIE.pdf [--no-qr]
                                   zapisuje wypełniony blankiet przelewu jako PDF
  slownie KWOTA                    wypisuje kwotę słownie
  iban NUMER                       grupuje numer konta i sprawdza go
  --help                           ta pomoc; "kwitomat POLECENIE --help" opisuje polecenie
)";

const char* const kRenderHelp = R"(Użycie: kwitomat render [PLIK|-] -o WYJŚCIE.pdf [--no-qr]

Czyta jeden obiekt JSON (z PLIKU albo, gdy go brak lub jest "-", ze standardowego wejścia)
i zapisuje blankiet jako jednostronicowy PDF A4.

Klucze (każdy opcjonalny; brakujący przyjmuje wartość domyślną):
  odbiorca, odbiorcaCd, konto, waluta ("PLN"), kwota, tytul1, tytul2   teksty
  odcinek                       "oba" (domyślnie), "gorny" albo "dolny"
  nazwa, adres, konto_zleceniodawcy                                    teksty zleceniodawcy
  wplata_gotowkowa              true (domyślnie: kwota słownie) albo false (konto zleceniodawcy)
  shift_x (-2), shift_y (-1), font_size (11), offset_y (3.5), cell_w (5)   kalibracja, liczby
                                w zakresach suwaków: shift_x i shift_y od -10 do 10,
                                font_size od 6 do 20, offset_y od -10 do 20, cell_w od 1 do 10
  kod_qr                        true (domyślnie) albo false: kod QR płatności pod odcinkami

Pod odcinkami stoi kod QR do zapłaty telefonem (przelew w PLN do 9 999,99 zł); --no-qr go pomija.

Teksty mają najwyżej 200 znaków, a całe dane najwyżej 1 MB.
Najpierw sprawdza przelew jak formularz programu; błędy wypisuje wszystkie naraz.
Kody wyjścia: 0 zapisano, 2 błędne dane lub nie udało się zapisać (wtedy nie powstaje żaden plik).
)";

const char* const kSlownieHelp = R"(Użycie: kwitomat slownie KWOTA

Wypisuje kwotę słownie, np. "kwitomat slownie 123,45".
)";

const char* const kIbanHelp = R"(Użycie: kwitomat iban NUMER

Wypisuje numer konta pogrupowany po cztery znaki oraz ocenę jego postaci (26 cyfr, opcjonalnie
"PL" na początku) i cyfr kontrolnych. Kod wyjścia 0 tylko wtedy, gdy oba są poprawne.
Numer ze spacjami podaj w cudzysłowie.
)";

void out(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
}
void err(const QString& text) {
    std::fputs(text.toUtf8().constData(), stderr);
}

bool wantsHelp(const QStringList& args) {
    return args.contains(u"--help"_s) || args.contains(u"-h"_s);
}

int fail(const QString& message) {
    err(u"kwitomat: "_s + message + u'\n');
    return kExitUsage;
}

std::string readAll(const QString& path) {
    if (path != u"-"_s) {
        return readRegularFile(path, kMaxInputBytes).toStdString();
    }
    std::string bytes;
    std::array<char, 64 * 1024> chunk{};
    while (std::cin.read(chunk.data(), chunk.size()) || std::cin.gcount() > 0) {
        bytes.append(chunk.data(), static_cast<std::size_t>(std::cin.gcount()));
        if (bytes.size() > kMaxInputBytes) {
            throw Error(u"dane wejściowe są za duże (ponad 1 MB)"_s);
        }
    }
    return bytes;
}

void writeAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw Error(u"nie można zapisać pliku "_s + path + u": "_s + file.errorString());
    }
}

int runRender(const QStringList& args) {
    if (wantsHelp(args)) {
        out(QString::fromUtf8(kRenderHelp));
        return 0;
    }
    QString inputPath = u"-"_s;
    QString outputPath;
    bool haveInput = false;
    bool noQr = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"-o"_s || a == u"--output"_s) {
            if (i + 1 >= args.size()) {
                return fail(u"po -o podaj nazwę pliku PDF"_s);
            }
            outputPath = args[++i];
        } else if (a == u"--no-qr"_s) {
            noQr = true;
        } else if (a.startsWith(u"-o"_s) && a.size() > 2) {
            outputPath = a.mid(2);
        } else if (a.startsWith(u'-') && a != u"-"_s) {
            return fail(u"nieznana opcja "_s + a + u" (zobacz: kwitomat render --help)"_s);
        } else if (haveInput) {
            return fail(u"podaj jeden plik wejściowy"_s);
        } else {
            inputPath = a;
            haveInput = true;
        }
    }
    if (outputPath.isEmpty()) {
        return fail(u"brak pliku wyjściowego: podaj -o WYJŚCIE.pdf"_s);
    }

    try {
        const RenderInput input = readRenderInput(readAll(inputPath));
        const TransferFormState form(input.form);
        const QStringList problems = renderProblems(input);
        if (!problems.isEmpty()) {
            for (const QString& p : problems) {
                err(p + u'\n');
            }
            return kExitUsage;
        }
        const QString words = kwotaSlownie(formatAmountWithPoint(form.kwota()));
        PrintJob job = buildPrintJob(form, input.settings, words);
        if (noQr) {
            job.kodQr = false;
        }
        const QByteArray pdf = PdfGenerator().generate(job);
        writeAtomically(outputPath, pdf);
    } catch (const Error& e) {
        return fail(e.text());
    }
    return 0;
}

int runSlownie(const QStringList& args) {
    if (wantsHelp(args)) {
        out(QString::fromUtf8(kSlownieHelp));
        return 0;
    }
    if (args.size() != 1) {
        return fail(u"podaj jedną kwotę (zobacz: kwitomat slownie --help)"_s);
    }
    // The words of anything that is not an amount would be "zero złotych zero groszy": a
    // script must learn that its input was wrong, not print a wrong result.
    const std::optional<Amount> amount = readAmount(args.front());
    if (!amount || amount->negative) {
        return fail(u"„%1” nie jest kwotą (np. 123,45)"_s.arg(args.front()));
    }
    if (!amount->grosze) {
        return fail(u"kwota „%1” jest za duża, by ją zapisać słownie"_s.arg(args.front()));
    }
    out(kwotaSlownie(args.front()) + u'\n');
    return 0;
}

int runIban(const QStringList& args) {
    if (wantsHelp(args)) {
        out(QString::fromUtf8(kIbanHelp));
        return 0;
    }
    if (args.isEmpty()) {
        return fail(u"podaj numer konta (zobacz: kwitomat iban --help)"_s);
    }
    // A number typed with spaces and without quotes arrives as several arguments.
    const QString number = args.join(u' ');
    const bool shapeOk = IbanValidator::validate(number);
    const bool digitsOk = shapeOk && IbanValidator::checkMod97(normalizeKonto(number));
    out(IbanValidator::format(number) + u'\n');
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
    return first[0] != '-' || std::strcmp(first, "--help") == 0 || std::strcmp(first, "-h") == 0;
}

int run(const QStringList& arguments) {
    const QStringList args = arguments.mid(1);
    if (args.isEmpty() || args.front() == u"--help"_s || args.front() == u"-h"_s ||
        args.front() == u"help"_s) {
        out(QString::fromUtf8(kProgramHelp));
        return 0;
    }
    const QString command = args.front();
    const QStringList rest = args.mid(1);
    if (command == u"render"_s) {
        return runRender(rest);
    }
    if (command == u"slownie"_s) {
        return runSlownie(rest);
    }
    if (command == u"iban"_s) {
        return runIban(rest);
    }
    return fail(u"nieznane polecenie "_s + command + u" (zobacz: kwitomat --help)"_s);
}

} // namespace kwitomat::cli
