// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/pdf_test_support.h"
#include "core/utils/amount.h"
#include "support/amount_rule_cases.h"
#include "support/cli_run.h"
#include "support/fifo.h"
#include "support/legacy_text.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using kwitomat::testing::CliRun;
using kwitomat::testing::runKwitomat;

namespace {

// Checks the command-line program from outside, as a script would use it: arguments and input
// bytes go in, and the exit code, both output streams and the files left behind are compared. Runs
// go through runKwitomat, which hands back a CliRun, unless a test needs a real file as standard
// input, raw output bytes or another working directory and starts a QProcess itself. Pages that
// were written are read back with the pdftest helpers, so the checks rest on the glyphs and codes
// drawn. The transfer below is the accepted input that many tests pass as it is or vary by one
// member, so a refusal can be put down to that member.
const QByteArray kValidTransfer = R"({
  "odbiorca": "Spółdzielnia Mieszkaniowa", "konto": "PL61 1090 1014 0000 0712 1981 2874",
  "waluta": "pln", "kwota": "123,45", "tytul1": "Czynsz za grudzień",
  "nazwa": "Jan Kowalski", "adres": "ul. Polna 1, Łódź", "wplata_gotowkowa": true, "font_size": 11
})";

// The valid transfer with further members; a member it has already takes the new value (a
// key given twice is refused).
QByteArray withKeys(const QByteArray& members) {
    // Going through a parsed object rather than joining text is what replaces a member that is
    // already there. The result is compact JSON in the library's own key order, so it does not
    // keep the spelling or layout of the constant.
    nlohmann::json transfer = nlohmann::json::parse(kValidTransfer.toStdString());
    // The argument is the inside of an object without its braces: "shift_x": 2000 is parsed as
    // {"shift_x": 2000}. Text that is no valid member list throws here, in the test, before the
    // program is started.
    transfer.update(nlohmann::json::parse("{" + members.toStdString() + "}"));
    return QByteArray::fromStdString(transfer.dump());
}

} // namespace

TEST(CliRender, WritesAPdfFromStandardInput) {
    QTemporaryDir dir;
    const QString out = dir.filePath(u"przelew.pdf"_s);
    // The dash names standard input outright. Other tests leave the input argument out and feed
    // the transfer the same way, so both spellings are covered.
    const CliRun r = runKwitomat({u"render"_s, u"-"_s, u"-o"_s, out}, kValidTransfer);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile pdf(out);
    // An assertion that stops the test, because reading a file that did not open would add a
    // second, misleading failure.
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF-"));
}

// The title stands in its second line alone and the currency, stub and calibration are absent. The
// run must still succeed, so a title in either line is enough and the rest has defaults.
TEST(CliRender, ReadsAFileAndTakesDefaultsForMissingKeys) {
    QTemporaryDir dir;
    const QString in = dir.filePath(u"in.json"_s);
    QFile f(in);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        R"({"odbiorca":"ZUS","konto":"61109010140000071219812874","kwota":"7","tytul2":"składka"})");
    // Closing flushes the buffered bytes to disk before the child process opens the file.
    f.close();
    const QString out = dir.filePath(u"a.pdf"_s);
    const CliRun r = runKwitomat({u"render"_s, in, u"-o"_s, out});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(out));
}

// One refused input and a piece of the message it must cause. The text is searched for within
// standard error; entries that end in a line break also pin the end of the message. PrintTo makes
// a failure show the short name, since some inputs run to tens of thousands of bytes or a
// megabyte.
struct RejectCase {
    const char* name;
    QByteArray input;
    QString expectedInError;
    friend void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }
};

// Holds no state of its own: the parameter is all a run needs, and each test makes its own folder.
class CliRenderRejects : public ::testing::TestWithParam<RejectCase> {};

// The input argument is left out, so the case's bytes arrive on standard input. The folder is
// listed as well as checked for the PDF, so a partial or temporary file under another name also
// fails the test.
TEST_P(CliRenderRejects, ExitsTwoWithAMessageAndWritesNothing) {
    QTemporaryDir dir;
    const QString out = dir.filePath(u"x.pdf"_s);
    const CliRun r = runKwitomat({u"render"_s, u"-o"_s, out}, GetParam().input);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(GetParam().expectedInError)) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
}

// The rows fall into inputs that cannot be read as a transfer and transfers that are read but
// break a rule of the form. The cut-off text is 13 bytes long, so the syntax error is reported at
// byte 14, just past its end. The tax number 526-025-02-75 fails on its last digit: the weights 6,
// 5, 7, 2, 3, 4, 5, 6, 7 give the sum 169, which leaves 4 when divided by 11, not 5. The payer's
// name has 201 characters, one more than allowed.
INSTANTIATE_TEST_SUITE_P(
    Inputs, CliRenderRejects,
    ::testing::Values(
        RejectCase{"empty_form", "{}",
                   u"Brak nazwy odbiorcy\nBrak numeru konta\nNiepoprawna kwota (dodatnia liczba)\n"
                   u"Brak tytułu przelewu\n"_s},
        RejectCase{"amount_too_large_for_its_cells",
                   R"({"odbiorca":"A","konto":"61109010140000071219812874","kwota":"1000000000",
                       "tytul1":"t"})",
                   u"Kwota nie mieści się na blankiecie (najwyżej 999999999,99)\n"_s},
        RejectCase{
            "bad_control_digits",
            R"({"odbiorca":"A","konto":"05000000000000000000000000","kwota":"1","tytul1":"t"})",
            u"Cyfra kontrolna IBAN jest niepoprawna"_s},
        RejectCase{"malformed_json", "{\"odbiorca\": ", u"niepoprawny JSON"_s},
        RejectCase{"not_an_object", "[1,2]", u"obiektem JSON"_s},
        RejectCase{"number_as_text", R"({"kwota": 12.5})", u"\"kwota\""_s},
        RejectCase{"text_as_number", R"({"shift_x": "1"})", u"\"shift_x\""_s},
        RejectCase{"text_as_flag", R"({"wplata_gotowkowa": "tak"})", u"\"wplata_gotowkowa\""_s},
        RejectCase{"unknown_key", R"({"kwot": "1"})", u"nieznany klucz \"kwot\""_s},
        // Used to abort with SIGABRT: the JSON library's number overflow was not caught.
        RejectCase{"number_beyond_double", R"({"shift_x": 1e999})",
                   u"kwitomat: niepoprawny JSON: liczba 1e999 poza zakresem\n"_s},
        RejectCase{"overflow_under_unknown_key", R"({"zzz": [-1e400]})",
                   u"kwitomat: niepoprawny JSON: liczba -1e400 poza zakresem\n"_s},
        RejectCase{"deep_nesting", QByteArray(40000, '[') + QByteArray(40000, ']'),
                   u"kwitomat: niepoprawny JSON: zbyt głębokie zagnieżdżenie (limit: 32)\n"_s},
        RejectCase{"syntax_in_polish",
                   "{\"odbiorca\": ", u"kwitomat: niepoprawny JSON (błąd składni w bajcie 14)\n"_s},
        // A stub name that is none of the three printed a blank form.
        RejectCase{"unknown_stub", withKeys(R"("odcinek": "srodek")"),
                   u"kwitomat: klucz \"odcinek\" musi mieć wartość \"oba\", \"gorny\" albo "
                   u"\"dolny\"\n"_s},
        RejectCase{"nip_check_digit", withKeys(R"("nip": "526-025-02-75")"),
                   u"Niepoprawny NIP odbiorcy (10 cyfr z poprawną cyfrą kontrolną)"_s},
        // Calibration beyond the sliders put the text off the page or made it invisible.
        RejectCase{"shift_off_the_page", withKeys(R"("shift_x": 2000)"),
                   u"kwitomat: klucz \"shift_x\" musi być liczbą od -10 do 10\n"_s},
        RejectCase{"huge_font", withKeys(R"("font_size": 9999)"),
                   u"klucz \"font_size\" musi być liczbą od 6 do 20"_s},
        RejectCase{"invisible_font", withKeys(R"("font_size": 1e-300)"),
                   u"klucz \"font_size\" musi być liczbą od 6 do 20"_s},
        RejectCase{"cell_width_zero", withKeys(R"("cell_w": 0)"),
                   u"klucz \"cell_w\" musi być liczbą od 1 do 10"_s},
        RejectCase{"offset_below", withKeys(R"("offset_y": -10.01)"),
                   u"klucz \"offset_y\" musi być liczbą od -10 do 20"_s},
        // A field of 100 000 characters took seconds and 170 MB to render.
        RejectCase{"huge_title", withKeys(R"("tytul2": ")" + QByteArray(100000, 'x') + '"'),
                   u"Pole „Tytułem (linia 2)” jest za długie (najwyżej 200 znaków)\n"_s},
        RejectCase{"huge_payer_name", withKeys(R"("nazwa": ")" + QByteArray(201, 'x') + '"'),
                   u"Pole „Nazwa zleceniodawcy” jest za długie (najwyżej 200 znaków)\n"_s},
        RejectCase{"input_beyond_a_megabyte",
                   withKeys(R"("tytul2": ")" + QByteArray(1024 * 1024, 'x') + '"'),
                   u"kwitomat: dane wejściowe są za duże (ponad 1 MB)\n"_s}));

// The edges of the calibration ranges are the sliders' ends: accepted.
TEST(CliRender, AcceptsCalibrationAtTheSliderEnds) {
    QTemporaryDir dir;
    const QString out = dir.filePath(u"x.pdf"_s);
    // These values pair with the refused ones: offset_y -10 passes where -10.01 does not, and
    // cell_w 1 passes where 0 does not. shift_x and shift_y take opposite ends of the same range.
    // One run is enough, since a single value out of range would refuse the whole transfer.
    const CliRun r = runKwitomat(
        {u"render"_s, u"-o"_s, out},
        withKeys(R"("shift_x": -10, "shift_y": 10, "font_size": 20, "offset_y": -10, "cell_w": 1,
                    "odcinek": "dolny")"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(out));
}

// A FIFO given as the input would block the read for ever; a device would never end.
TEST(CliRender, RefusesAnInputThatIsNotARegularFile) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(u"wejscie.json"_s);
    // A fatal failure inside a helper leaves only the helper, so it is wrapped to stop this test
    // too. Without the FIFO the first case would merely report a missing file.
    ASSERT_NO_FATAL_FAILURE(kwitomat::testing::makeFifo(fifo));
    for (const QString& input : {fifo, u"/dev/zero"_s}) {
        const CliRun r = runKwitomat({u"render"_s, input, u"-o"_s, dir.filePath(u"x.pdf"_s)});
        EXPECT_EQ(r.exitCode, 2);
        // The message is compared whole, with the path as it was typed, so a refusal for another
        // reason does not pass.
        EXPECT_EQ(r.err,
                  u"kwitomat: nie można odczytać pliku %1: to nie jest zwykły plik\n"_s.arg(input));
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(u"x.pdf"_s)));
}

// The payment code is on the page unless --no-qr or "kod_qr": false leave it off; read back from
// a picture of the page, not taken on trust.
TEST(CliRender, PaymentCodeOnThePageUnlessLeftOff) {
    QByteArray switchedOff = kValidTransfer;
    switchedOff.replace("\"font_size\": 11", "\"font_size\": 11, \"kod_qr\": false");
    // replace() changes nothing when the text is not found. This catches a respelled constant,
    // which would otherwise turn the switched-off case into a second run of the default.
    ASSERT_NE(switchedOff, kValidTransfer);
    // The fields are separated by bars and the first is empty. The account loses its prefix and
    // spaces, 123,45 becomes 12345 grosze padded to six digits as 012345, and the payee is cut to
    // 20 characters: "Spółdzielnia" is 12, the space one and "Mieszka" seven. The title has 18
    // characters and stays whole. The last three fields are empty.
    const QString payload =
        u"|PL|61109010140000071219812874|012345|Spółdzielnia Mieszka|Czynsz za grudzień|||"_s;
    struct Case {
        const char* name;
        QStringList options;
        QByteArray input;
        QStringList codes;
    };
    // The last column lists the codes expected on the page: one payload, or none. The option and
    // the JSON member are tried separately, so each must be enough by itself to leave the code
    // off.
    const Case cases[] = {
        {"default", {}, kValidTransfer, {payload}},
        {"--no-qr", {u"--no-qr"_s}, kValidTransfer, {}},
        {"kod_qr false", {}, switchedOff, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString out = dir.filePath(u"przelew.pdf"_s);
        const CliRun r = runKwitomat(QStringList{u"render"_s, u"-o"_s, out} + c.options, c.input);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        QFile pdf(out);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        // Compared as a whole list, so a second code on the page fails just as a missing or
        // altered one does.
        EXPECT_EQ(pdftest::qrCodesOnPage(pdf.readAll()), c.codes);
    }
    EXPECT_EQ(runKwitomat({u"render"_s, u"-o"_s, u"/tmp/x.pdf"_s}, R"({"kod_qr": "nie"})").exitCode,
              2);
}

TEST(CliRender, UnwritableOutputIsAnErrorAndLeavesNoFile) {
    QTemporaryDir dir;
    // Only the temporary folder exists, not the two below it. The transfer is valid, so the
    // refusal comes from the output path, and it shows that the program does not create missing
    // folders.
    const QString out = dir.filePath(u"missing/sub/x.pdf"_s);
    const CliRun r = runKwitomat({u"render"_s, u"-o"_s, out}, kValidTransfer);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, u"kwitomat: Folder pliku nie istnieje: "_s + out + u'\n');
    EXPECT_FALSE(QFile::exists(out));
}

// A write replaces its target by a new file, so a target that must not be replaced is refused
// before anything is read or written: the input itself (by name, through a link, or fed on
// standard input) and whatever is not a regular file.
TEST(CliRender, RefusesAnOutputThatIsItsInputOrNoRegularFile) {
    QTemporaryDir dir;
    const QString in = dir.filePath(u"in.json"_s);
    {
        // The file lives in its own block so that its destructor closes it, with all bytes
        // written, before it is linked to and read by the program.
        QFile f(in);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kValidTransfer);
    }
    ASSERT_TRUE(QFile::link(in, dir.filePath(u"dowiazanie.json"_s)));
    ASSERT_NO_FATAL_FAILURE(kwitomat::testing::makeFifo(dir.filePath(u"potok"_s)));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(u"folder"_s)));
    // Making a device node needs root, so that case is added and checked only then.
    const bool root = ::geteuid() == 0;
    if (root) {
        // A device node of our own, like /dev/null: replacing it would break the system's.
        ASSERT_EQ(::mknod(QFile::encodeName(dir.filePath(u"null"_s)).constData(), S_IFCHR | 0666,
                          makedev(1, 3)),
                  0);
    }
    struct Case {
        const char* name;
        QStringList args;
        QString input; // on standard input, read from this file
        QString message;
    };
    const QString isInput = u"to plik wejściowy"_s;
    // The arguments lack the word render, which the loop puts in front; the test-page case brings
    // its own command. An empty input field means that standard input is not redirected. The
    // messages are fragments, one for each reason of refusal.
    std::vector<Case> cases = {
        {"itself", {in, u"-o"_s, in}, {}, isInput},
        {"through a link", {in, u"-o"_s, dir.filePath(u"dowiazanie.json"_s)}, {}, isInput},
        {"fed on standard input", {u"-"_s, u"-o"_s, in}, in, isInput},
        {"FIFO", {in, u"-o"_s, dir.filePath(u"potok"_s)}, {}, u"to potok (FIFO), a nie"_s},
        {"folder", {in, u"-o"_s, dir.filePath(u"folder"_s)}, {}, u"to folder, a nie"_s},
        {"test page onto its input", {u"test-page"_s, in, u"-o"_s, in}, {}, isInput},
    };
    if (root) {
        cases.push_back({"device", {in, u"-o"_s, dir.filePath(u"null"_s)}, {}, u"to urządzenie"_s});
    }
    // Taken once the link, FIFO and folder are in place and before the first run. Hidden and
    // System are asked for because a temporary file may start with a dot and because FIFOs and
    // devices are listed only with System.
    const QStringList before =
        QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess p;
        p.setProgram(QStringLiteral(KWITOMAT_BINARY));
        p.setArguments(c.args.first() == u"test-page"_s ? c.args
                                                        : QStringList{u"render"_s} + c.args);
        if (!c.input.isEmpty()) {
            // The process gets the file itself as standard input, not a copy of its bytes, since
            // the case is about recognising that the input stream and the output path are one
            // file.
            p.setStandardInputFile(c.input);
        }
        p.start();
        // The time limit turns a run that hangs, for instance on opening the FIFO, into a failure.
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 2);
        EXPECT_TRUE(err.contains(c.message)) << err.toStdString();
        EXPECT_EQ(err.count(u'\n'), 1) << "one line";
        QFile input(in);
        ASSERT_TRUE(input.open(QIODevice::ReadOnly));
        // The bytes are compared, not just the file's presence: a refusal that came after the
        // output was opened for writing could leave an empty input behind.
        EXPECT_EQ(input.readAll(), kValidTransfer);
        struct stat fifo {};
        ASSERT_EQ(::stat(QFile::encodeName(dir.filePath(u"potok"_s)).constData(), &fifo), 0);
        // A write that replaces its target would leave a regular file under this name, so the kind
        // of the file is checked and not only that it exists.
        EXPECT_TRUE(S_ISFIFO(fifo.st_mode));
        EXPECT_EQ(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            before);
    }
    if (root) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(dir.filePath(u"null"_s)).constData(), &info), 0);
        EXPECT_TRUE(S_ISCHR(info.st_mode)) << "the device was replaced";
    } else {
        // By now the other cases have run and been checked. The skip comes last so that it reports
        // the one case left out without dropping the rest.
        GTEST_SKIP() << "the device case needs root to make a device node";
    }
}

// "-o -" sends the PDF down a pipe.
TEST(CliRender, ADashForOutputWritesThePdfToStandardOutput) {
    for (const QString& command : {u"render"_s, u"test-page"_s}) {
        SCOPED_TRACE(command.toStdString());
        QProcess p;
        p.setProgram(QStringLiteral(KWITOMAT_BINARY));
        p.setArguments({command, u"-o"_s, u"-"_s});
        p.start();
        if (command == u"render"_s) {
            p.write(kValidTransfer);
        }
        // Closing the channel gives the program its end of input; render reads until then and
        // would otherwise wait. The test page is given no transfer, as it needs none.
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        // Read as raw bytes, because a PDF is binary and decoding it as text would damage it.
        const QByteArray pdf = p.readAllStandardOutput();
        EXPECT_TRUE(pdf.startsWith("%PDF-"));
        // The end marker shows that the whole document came through the pipe, not just its start.
        // It is compared after trimming because a line break may follow it.
        EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
        // A program that took the dash for a file name would leave such a file in the working
        // directory.
        EXPECT_FALSE(QFile::exists(u"-"_s));
    }
}

TEST(CliRender, RequiresAnOutputAndAReadableInput) {
    // The transfer is valid, so the refusal is about the missing output: there is no default file
    // name.
    EXPECT_EQ(runKwitomat({u"render"_s}, kValidTransfer).exitCode, 2);
    const CliRun r =
        runKwitomat({u"render"_s, u"/nonexistent/in.json"_s, u"-o"_s, u"/tmp/x.pdf"_s});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(u"/nonexistent/in.json"_s));
}

// A file that cannot be opened gives an empty array instead of a failure. Callers check the exit
// code of the run first, so that its error message is what a failing test shows.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Text only: the same glyphs at the same places as the full page, with neither the form's
// picture nor the payment code (whose caption would add glyphs the blank has no room for).
TEST(CliRender, TextOnlyKeepsEveryGlyphOfTheFullPageAndDropsFormAndCode) {
    QTemporaryDir dir;
    const QString fullPath = dir.filePath(u"full.pdf"_s);
    const QString textPath = dir.filePath(u"text.pdf"_s);
    // The full page is made without the payment code, so that its caption does not enter the glyph
    // list and both lists can match one to one.
    ASSERT_EQ(runKwitomat({u"render"_s, u"-o"_s, fullPath, u"--no-qr"_s}, kValidTransfer).exitCode,
              0);
    const CliRun r =
        runKwitomat({u"render"_s, u"--text-only"_s, u"-o"_s, textPath}, kValidTransfer);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    pdftest::ParsedPdf full(readFile(fullPath));
    pdftest::ParsedPdf text(readFile(textPath));
    // Pictures are named in the page's XObject resources. The check on the full page shows that
    // the key is there when a picture is, which gives its absence on the other page a meaning.
    EXPECT_TRUE(full.page().getKey("/Resources").hasKey("/XObject"));
    EXPECT_FALSE(text.page().getKey("/Resources").hasKey("/XObject"));
    EXPECT_TRUE(pdftest::qrCodesOnPage(readFile(textPath)).isEmpty());
    const auto fullGlyphs = full.glyphs();
    const auto textGlyphs = text.glyphs();
    // Two empty lists would be equal as well, so this makes sure there is text to compare.
    ASSERT_GT(fullGlyphs.size(), 100U);
    // The equal length is a condition for the loop, which uses one index for both lists.
    ASSERT_EQ(textGlyphs.size(), fullGlyphs.size());
    for (std::size_t i = 0; i < fullGlyphs.size(); ++i) {
        // Compared exactly, with no tolerance: leaving the picture out must not change how the
        // text is laid out.
        EXPECT_EQ(textGlyphs[i].x, fullGlyphs[i].x) << i;
        EXPECT_EQ(textGlyphs[i].y, fullGlyphs[i].y) << i;
        EXPECT_EQ(textGlyphs[i].size, fullGlyphs[i].size) << i;
    }
}

// The characters a page draws, in drawing order (spaces are not drawn).
QString pageText(pdftest::ParsedPdf& parsed, std::size_t page) {
    // A glyph carries the font's code, not a character, so the page's own code table is needed to
    // get text back.
    const std::map<unsigned, char16_t> unicode = parsed.toUnicode(page);
    QString text;
    for (const pdftest::DrawnGlyph& glyph : parsed.glyphs(page)) {
        const auto found = unicode.find(glyph.code);
        // A code without an entry becomes a question mark instead of vanishing, so a gap in the
        // table breaks the comparison where it happens. As spaces are not drawn, expected texts
        // are written without them: "Klub Żagiel" is looked for as "KlubŻagiel".
        text += found != unicode.end() ? QChar(found->second) : QChar(u'?');
    }
    return text;
}

// Two members with a different payee each, so a page that repeats another's transfer or comes
// out of order shows.
const QByteArray kBatchJson = R"([
  {"odbiorca": "Wspólnota Łąka", "konto": "61109010140000071219812874", "kwota": "100",
   "tytul1": "Składka styczeń"},
  {"odbiorca": "Klub Żagiel", "konto": "61109010140000071219812874", "kwota": "2,50",
   "tytul1": "Składka luty", "odcinek": "gorny", "shift_x": 1.5}
])";

// The same payments as the JSON batch in the shape a spreadsheet saves: a byte-order mark,
// semicolons and CRLF line ends. The second payee holds a semicolon and doubled quotes, so the
// cell reads as Klub Żagiel; sekcja "A". The first row leaves the stub and shift_x empty, and both
// then take their defaults.
const QByteArray kBatchCsv =
    "\xEF\xBB\xBF"
    "odbiorca;konto;kwota;tytul1;odcinek;shift_x\r\n"
    "Wspólnota Łąka;61109010140000071219812874;100;Składka styczeń;;\r\n"
    "\"Klub Żagiel; sekcja \"\"A\"\"\";61109010140000071219812874;2,50;Składka luty;gorny;1,5\r\n";

// A batch, from a JSON array or a CSV table, is one PDF with a page per transfer in order; the
// CSV's decimal comma, empty cells and quoted separators read as the JSON's values.
TEST(CliRenderBatch, OnePagePerTransferInOrderFromJsonAndCsv) {
    struct Case {
        const char* name;
        QStringList options;
        QByteArray input;
        QString secondPayee;
    };
    // With commas as separators the amount has to be quoted, "2,50", and the shift is written 1.5.
    // The same transfer must result, so the separator is told from the file and both decimal signs
    // are read.
    const Case cases[] = {
        {"json array", {}, kBatchJson, u"KlubŻagiel"_s},
        {"csv", {u"--csv"_s}, kBatchCsv, u"KlubŻagiel;sekcja\"A\""_s},
        {"csv, comma separated",
         {u"--csv"_s},
         "odbiorca,konto,kwota,tytul1,odcinek,shift_x\n"
         "Wspólnota Łąka,61109010140000071219812874,100,Składka styczeń,,\n"
         "Klub Żagiel,61109010140000071219812874,\"2,50\",Składka luty,gorny,1.5\n",
         u"KlubŻagiel"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString out = dir.filePath(u"partia.pdf"_s);
        const CliRun r = runKwitomat(QStringList{u"render"_s, u"-o"_s, out} + c.options, c.input);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        pdftest::ParsedPdf parsed(readFile(out));
        ASSERT_EQ(parsed.pdf().getAllPages().size(), 2U);
        const QString first = pageText(parsed, 0);
        const QString second = pageText(parsed, 1);
        // The pieces are drawn one after another, so payee, account, currency and amount form one
        // unbroken run. The currency is PLN by default, and the amount given as 100 is printed as
        // 100,00. Finding the whole run ties the amount to its payee, which separate searches
        // would not.
        EXPECT_TRUE(first.contains(u"WspólnotaŁąka61109010140000071219812874PLN100,00"_s))
            << first.toStdString();
        EXPECT_TRUE(second.contains(c.secondPayee + u"61109010140000071219812874PLN2,50"_s))
            << second.toStdString();
        // Neither page may carry the other's payee. This catches fields left over from the
        // transfer laid out before.
        EXPECT_FALSE(second.contains(u"Łąka"_s));
        EXPECT_FALSE(first.contains(u"Żagiel"_s));
        EXPECT_EQ(pdftest::qrCodesOnPage(readFile(out)).size(), 1)
            << "the code of the first page (qrCodesOnPage reads the first page)";
    }
}

// The glyphs of a batch's page sit where a single render of the same transfer puts them: the
// calibration of the row (shift_x 1,5 from the CSV) reaches its page.
TEST(CliRenderBatch, APageOfABatchIsTheSinglePageOfItsTransfer) {
    QTemporaryDir dir;
    const QString batchPath = dir.filePath(u"partia.pdf"_s);
    const QString singlePath = dir.filePath(u"jeden.pdf"_s);
    ASSERT_EQ(runKwitomat({u"render"_s, u"--csv"_s, u"-o"_s, batchPath}, kBatchCsv).exitCode, 0);
    // The second CSV row written as JSON: the doubled quotes become escaped ones and 1,5 becomes
    // the number 1.5.
    const QByteArray single =
        R"({"odbiorca": "Klub Żagiel; sekcja \"A\"", "konto": "61109010140000071219812874",
            "kwota": "2,50", "tytul1": "Składka luty", "odcinek": "gorny", "shift_x": 1.5})";
    ASSERT_EQ(runKwitomat({u"render"_s, u"-o"_s, singlePath}, single).exitCode, 0);
    pdftest::ParsedPdf batch(readFile(batchPath));
    pdftest::ParsedPdf alone(readFile(singlePath));
    // Pages are counted from 0, so this is the batch's second page, set against the first page of
    // the single render.
    const auto batchGlyphs = batch.glyphs(1);
    const auto aloneGlyphs = alone.glyphs(0);
    ASSERT_EQ(batchGlyphs.size(), aloneGlyphs.size());
    for (std::size_t i = 0; i < aloneGlyphs.size(); ++i) {
        EXPECT_EQ(batchGlyphs[i].x, aloneGlyphs[i].x) << i;
        EXPECT_EQ(batchGlyphs[i].y, aloneGlyphs[i].y) << i;
    }
    // Equal positions could still belong to different letters, so the characters are compared too.
    EXPECT_EQ(pageText(batch, 1), pageText(alone, 0));
}

// A RejectCase with options, for batches that need --csv or an encoding. The error is again a
// fragment that standard error must contain.
struct BatchRejectCase {
    const char* name;
    QStringList options;
    QByteArray input;
    QString expectedError;
};

// A fault anywhere in a batch, even after good transfers, names its element or line and the
// field, and writes nothing at all.
TEST(CliRenderBatch, AFaultNamesItsElementOrLineAndWritesNothing) {
    const QByteArray good =
        R"({"odbiorca": "A", "konto": "61109010140000071219812874", "kwota": "1", "tytul1": "t"})";
    const QByteArray csvHeader = "odbiorca;konto;kwota;tytul1;shift_x;kod_qr\n";
    const QByteArray csvGood = "A;61109010140000071219812874;1;t;;\n";
    // Some cases pin how far checking goes: with two faulty elements the problems of both are
    // listed, element 3 with two of its own. The row for surplus fields has seven cells, A, the
    // account, 1, t, two empty ones and x, against six columns. The bytes A3 F3 E6 cannot be
    // UTF-8, as A3 never starts a character there. The repeated key matters because a JSON reader
    // may quietly keep one of the two amounts.
    const BatchRejectCase cases[] = {
        {"json: bad account in the middle",
         {},
         "[" + good + R"(, {"odbiorca": "B", "konto": "05000000000000000000000000", "kwota": "1",
              "tytul1": "t"}, )" +
             good + "]",
         u"element 2: Cyfra kontrolna IBAN jest niepoprawna\n"_s},
        {"json: every problem of every element",
         {},
         "[" + good + R"(, {"odbiorca": "B", "konto": "61109010140000071219812874",
              "tytul1": "t"}, {"konto": "61109010140000071219812874", "kwota": "1"}])",
         u"element 2: Niepoprawna kwota (dodatnia liczba)\n"
         u"element 3: Brak nazwy odbiorcy\nelement 3: Brak tytułu przelewu\n"_s},
        {"json: unknown key",
         {},
         "[" + good + R"(, {"kwot": "1"}])",
         u"kwitomat: element 2: nieznany klucz \"kwot\"\n"_s},
        {"json: not an object",
         {},
         "[" + good + ", 7]",
         u"kwitomat: element 2: element musi być obiektem JSON\n"_s},
        {"json: empty array", {}, "[]", u"kwitomat: brak przelewów: lista jest pusta\n"_s},
        {"json: neither object nor array",
         {},
         "\"przelew\"",
         u"kwitomat: dane muszą być obiektem JSON albo tablicą takich obiektów\n"_s},
        {"csv: bad amount on line 3",
         {u"--csv"_s},
         csvHeader + csvGood + "B;61109010140000071219812874;-5;t;;\n" + csvGood,
         u"wiersz 3: Niepoprawna kwota (dodatnia liczba)\n"_s},
        {"csv: calibration that is no number",
         {u"--csv"_s},
         csvHeader + csvGood + "A;61109010140000071219812874;1;t;dużo;\n",
         u"kwitomat: wiersz 3: klucz \"shift_x\" musi być liczbą od -10 do 10\n"_s},
        {"csv: calibration beyond its slider",
         {u"--csv"_s},
         csvHeader + "A;61109010140000071219812874;1;t;10,5;\n",
         u"kwitomat: wiersz 2: klucz \"shift_x\" musi być liczbą od -10 do 10\n"_s},
        {"csv: a switch that is neither",
         {u"--csv"_s},
         csvHeader + "A;61109010140000071219812874;1;t;;tak\n",
         u"kwitomat: wiersz 2: klucz \"kod_qr\" musi być wartością true albo false\n"_s},
        // The quoted title spans two file lines, so the next row starts on line 4.
        {"csv: line numbers count quoted line breaks",
         {u"--csv"_s},
         csvHeader + "A;61109010140000071219812874;1;\"t\nt\";;\nA;;1;t;;\n",
         u"wiersz 4: Brak numeru konta\n"_s},
        {"csv: more fields than columns",
         {u"--csv"_s},
         csvHeader + "A;61109010140000071219812874;1;t;;;x\n",
         u"kwitomat: wiersz 2: więcej pól (7) niż kolumn w nagłówku (6)\n"_s},
        {"csv: unknown column even when empty",
         {u"--csv"_s},
         "odbiorca;kwot\nA;\n",
         u"kwitomat: wiersz 1: nieznana kolumna „kwot”\n"_s},
        {"csv: repeated column",
         {u"--csv"_s},
         "kwota;kwota\n1;2\n",
         u"kwitomat: wiersz 1: kolumna „kwota” powtarza się\n"_s},
        {"csv: header only",
         {u"--csv"_s},
         csvHeader,
         u"kwitomat: brak przelewów: lista jest pusta\n"_s},
        {"csv: a quote that never ends", {u"--csv"_s}, csvHeader + "\"A;", u"wiersz 2"_s},
        {"csv: not UTF-8",
         {u"--csv"_s},
         csvHeader + "\xA3\xF3\xE6;\n",
         u"kwitomat: nie wiadomo, w jakim kodowaniu jest plik: jako UTF-8 nie daje samych "
         u"liter polskiego alfabetu łacińskiego; najpewniej to Windows-1250; podaj kodowanie: "
         u"--kodowanie windows-1250 (znane: utf-8, windows-1250, iso-8859-2)\n"_s},
        {"csv: UTF-8 in another script asks too, naming UTF-8",
         {u"--csv"_s},
         "odbiorca;konto;kwota;tytul1\n王伟 Wang;61109010140000071219812874;1;t\n",
         u"najpewniej to UTF-8; podaj kodowanie: --kodowanie utf-8 "_s},
        {"csv: an encoding the file is not in",
         {u"--csv"_s, u"--kodowanie"_s, u"utf-8"_s},
         csvHeader + "\xA3\xF3\xE6;\n",
         u"kwitomat: plik nie jest tekstem w kodowaniu UTF-8\n"_s},
        {"csv: an encoding there is no such",
         {u"--csv"_s, u"--kodowanie=cp852"_s},
         csvHeader + csvGood,
         u"kwitomat: nieznane kodowanie „cp852” (znane: utf-8, windows-1250, iso-8859-2)\n"_s},
        {"json: an encoding is for CSV alone",
         {u"--kodowanie"_s, u"utf-8"_s},
         good,
         u"kwitomat: --kodowanie dotyczy tylko pliku CSV (--csv)\n"_s},
        {"json: a key given twice",
         {},
         R"({"odbiorca": "A", "konto": "61109010140000071219812874", "kwota": "1,00",
             "tytul1": "t", "kwota": "9999,99"})",
         u"kwitomat: klucz \"kwota\" powtarza się\n"_s},
        {"json: a key given twice in an element",
         {},
         "[" + good + R"(, {"odbiorca": "B", "odbiorca": "C"}])",
         u"kwitomat: element 2: klucz \"odbiorca\" powtarza się\n"_s},
        {"csv: an empty column in the middle of the header",
         {u"--csv"_s},
         "odbiorca;;kwota\nA;;1\n",
         u"kwitomat: wiersz 1: nieznana kolumna „”\n"_s},
        {"csv: characters the print font lacks",
         {u"--csv"_s, u"--kodowanie"_s, u"utf-8"_s},
         "odbiorca;konto;kwota;tytul1\n王伟 Wang;61109010140000071219812874;1;t\n",
         u"wiersz 2: Odbiorca (linia 1): tych znaków nie da się wydrukować (brak ich w czcionce "
         u"wydruku): „王”, „伟”\n"_s},
    };
    for (const BatchRejectCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString out = dir.filePath(u"x.pdf"_s);
        // The input comes on standard input for CSV too, so the format is chosen by the option and
        // not by a file name.
        const CliRun r = runKwitomat(QStringList{u"render"_s, u"-o"_s, out} + c.options, c.input);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(c.expectedError)) << r.err.toStdString();
        // The whole folder must be empty. A batch that wrote its good pages before meeting the
        // fault would show here.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                  QStringList{});
    }
}

// A spreadsheet saved in a legacy encoding prints its own letters once the encoding is named,
// and is refused without it, even where its bytes pass for UTF-8; a header after blank lines,
// or ending in a separator, reads like any other.
TEST(CliRenderCsv, EveryEncodingAndHeaderShapePrintsTheLettersOfTheFile) {
    using kwitomat::testing::legacyBytes;
    // These capitals are the hard case. In both legacy encodings Ó is D3, Ł is A3, Ż is AF and Ę
    // is CA, so ÓŁ, ÓŻ and ĘŻ become D3 A3, D3 AF and CA AF. Each pair is a valid two-byte UTF-8
    // character, though not a Polish letter, so a check for valid UTF-8 alone would accept the
    // file and print wrong letters.
    const QString capitals = u"odbiorca;konto;kwota;tytul1\r\n"
                             u"SPÓŁDZIELNIA PRÓŻNIA;61109010140000071219812874;5,00;MĘŻYK\r\n"_s;
    // These letters tell the two legacy encodings apart: Ś is 8C in Windows-1250 and A6 in
    // ISO-8859-2, and ą is B9 in one and B1 in the other. Reading the file in the wrong one of the
    // two would not print the expected payee.
    const QString mixed = u"odbiorca;konto;kwota;tytul1\r\n"
                          u"Świetlik Źródło;61109010140000071219812874;5,00;Mężyk ą\r\n"_s;
    struct Case {
        const char* name;
        QByteArray bytes;
        QString option; // empty: without --kodowanie, which refuses legacy files
        QString printed;
    };
    const QString capitalsPrinted = u"SPÓŁDZIELNIAPRÓŻNIA61109010140000071219812874"_s;
    const QString mixedPrinted = u"ŚwietlikŹródło61109010140000071219812874"_s;
    // The legacy rows name their encoding, and the loop first runs them without it. The last two
    // rows vary the header, with blank lines before it in one and a separator after its last
    // column in the other, and use the same payee, so they share the expected text.
    const Case cases[] = {
        {"capitals in Windows-1250", legacyBytes(capitals, "WINDOWS-1250"), u"windows-1250"_s,
         capitalsPrinted},
        {"capitals in ISO-8859-2", legacyBytes(capitals, "ISO-8859-2"), u"iso-8859-2"_s,
         capitalsPrinted},
        {"mixed case in Windows-1250", legacyBytes(mixed, "WINDOWS-1250"), u"windows-1250"_s,
         mixedPrinted},
        {"mixed case in ISO-8859-2", legacyBytes(mixed, "ISO-8859-2"), u"iso-8859-2"_s,
         mixedPrinted},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + capitals.toUtf8(), {}, capitalsPrinted},
        {"UTF-8 without one", mixed.toUtf8(), {}, mixedPrinted},
        {"UTF-8 named", mixed.toUtf8(), u"utf-8"_s, mixedPrinted},
        {"blank lines before a comma header",
         "\n\r\n"
         "odbiorca,konto,kwota,tytul1\n"
         "Świetlik Źródło,61109010140000071219812874,\"5,00\",Mężyk\n",
         {},
         mixedPrinted},
        {"a separator after the header's last column",
         "odbiorca;konto;kwota;tytul1;\n"
         "Świetlik Źródło;61109010140000071219812874;5,00;Mężyk;\n",
         {},
         mixedPrinted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString out = dir.filePath(u"w.pdf"_s);
        const QString in = dir.filePath(u"w.csv"_s);
        QFile file(in);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        // Files in UTF-8 are read without the option, so only the legacy ones must be refused when
        // it is missing. This run comes first because it uses the same output path, which must
        // still be free of a file afterwards.
        if (!c.option.isEmpty() && c.option != u"utf-8"_s) {
            const CliRun refused = runKwitomat({u"render"_s, u"--csv"_s, in, u"-o"_s, out});
            EXPECT_EQ(refused.exitCode, 2);
            // The refusal must name the option, so that the user learns how to go on.
            EXPECT_TRUE(refused.err.contains(u"--kodowanie "_s)) << refused.err.toStdString();
            EXPECT_FALSE(QFile::exists(out));
        }
        QStringList args{u"render"_s, u"--csv"_s, in, u"-o"_s, out};
        if (!c.option.isEmpty()) {
            args << u"--kodowanie"_s << c.option;
        }
        const CliRun r = runKwitomat(args);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        pdftest::ParsedPdf parsed(readFile(out));
        const QString text = pageText(parsed, 0);
        // Payee and account are searched for in the drawn text. A success code alone would not
        // show a file decoded into the wrong letters.
        EXPECT_TRUE(text.contains(c.printed)) << text.toStdString();
    }
}

// A character the print font lacks would leave its cell empty while the payment code still
// carried it: the job is refused with the characters named, whichever text holds them.
TEST(CliRender, RefusesCharactersThePrintFontLacks) {
    const std::pair<QByteArray, QString> cases[] = {
        {R"("odbiorca": "王伟 Wang")",
         u"Odbiorca (linia 1): tych znaków nie da się wydrukować (brak ich w czcionce wydruku): "
         u"„王”, „伟”"_s},
        {R"("tytul2": "Czynsz 🏠🏠")",
         u"Tytułem (linia 2): tych znaków nie da się wydrukować (brak ich w czcionce wydruku): "
         u"„🏠”"_s},
        {R"("odbiorcaCd": "شركة Kowalski")", u"Odbiorca (linia 2): "_s},
        {R"("adres": "ul. Polna\u00071")",
         u"Adres zleceniodawcy: tych znaków nie da się wydrukować (brak ich w czcionce "
         u"wydruku): U+0007"_s},
    };
    for (const auto& [member, message] : cases) {
        SCOPED_TRACE(member.toStdString());
        QTemporaryDir dir;
        const QString out = dir.filePath(u"x.pdf"_s);
        const CliRun r = runKwitomat({u"render"_s, u"-o"_s, out}, withKeys(member));
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(message)) << r.err.toStdString();
        // One line break means one message: the field is not reported again by a second check.
        EXPECT_EQ(r.err.count(u'\n'), 1) << "one message: " << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
}

// Past the limit the batch is refused before anything is laid out.
TEST(CliRenderBatch, RefusesMoreTransfersThanTheLimit) {
    // A valid row of 33 bytes. A thousand and one of them make about 33 kB, far below the input
    // limit of one megabyte, so the refusal can only come from the number of transfers.
    const QByteArray row = "A;61109010140000071219812874;1;t\n";
    QByteArray csv = "odbiorca;konto;kwota;tytul1\n";
    for (int i = 0; i < 1001; ++i) {
        csv += row;
    }
    QTemporaryDir dir;
    const QString out = dir.filePath(u"x.pdf"_s);
    const CliRun r = runKwitomat({u"render"_s, u"--csv"_s, u"-o"_s, out}, csv);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, u"kwitomat: za dużo przelewów naraz: 1001 (najwyżej 1000)\n"_s);
    EXPECT_FALSE(QFile::exists(out));
}

// The test page follows the calibration it is given: moving shift_x by 10 template units moves
// every mark and no ruler tick, so the line-drawing operators differ only in the marks.
TEST(CliTestPage, WritesThePageWithTheGivenCalibration) {
    QTemporaryDir dir;
    const QString defaults = dir.filePath(u"a.pdf"_s);
    const QString shifted = dir.filePath(u"b.pdf"_s);
    const QString textOnly = dir.filePath(u"c.pdf"_s);
    CliRun r = runKwitomat({u"test-page"_s, u"-o"_s, defaults});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // A calibration alone is enough as input: no payee, account or amount is asked for. The value
    // 8 lies within the allowed -10 to 10.
    r = runKwitomat({u"test-page"_s, u"-"_s, u"-o"_s, shifted}, R"({"shift_x": 8})");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = runKwitomat({u"test-page"_s, u"-o"_s, textOnly, u"--text-only"_s});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    pdftest::ParsedPdf a(readFile(defaults));
    pdftest::ParsedPdf b(readFile(shifted));
    pdftest::ParsedPdf c(readFile(textOnly));
    EXPECT_TRUE(a.page().getKey("/Resources").hasKey("/XObject"));
    EXPECT_FALSE(c.page().getKey("/Resources").hasKey("/XObject"));
    // Proof that the calibration reached the page. Without it, a program that ignored shift_x
    // would pass the check on the unmoved numbers below.
    EXPECT_NE(a.contentStream(), b.contentStream());
    // The ruler numbers do not move with the calibration.
    const auto numbersA = a.glyphs();
    const auto numbersB = b.glyphs();
    ASSERT_EQ(numbersA.size(), numbersB.size());
    // Only x is compared, since shift_x is a horizontal move.
    for (std::size_t i = 0; i < numbersA.size(); ++i) {
        EXPECT_EQ(numbersA[i].x, numbersB[i].x);
    }
}

TEST(CliTestPage, RefusesBadCalibrationAndWritesNothing) {
    QTemporaryDir dir;
    const QString out = dir.filePath(u"t.pdf"_s);
    // Three ways to be wrong: a number just past the range, a number written as text, and JSON
    // that breaks off.
    for (const QByteArray& input :
         {QByteArray(R"({"shift_x": 11})"), QByteArray(R"({"shift_x": "2"})"), QByteArray("{")}) {
        const CliRun r = runKwitomat({u"test-page"_s, u"-"_s, u"-o"_s, out}, input);
        EXPECT_EQ(r.exitCode, 2) << input.toStdString();
        EXPECT_TRUE(r.err.startsWith(u"kwitomat: "_s)) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
    // The test page has no default output either, and --fit is refused for this command.
    EXPECT_EQ(runKwitomat({u"test-page"_s}).exitCode, 2);
    EXPECT_EQ(runKwitomat({u"test-page"_s, u"-o"_s, out, u"--fit"_s}).exitCode, 2);
}

TEST(CliSlownie, PrintsTheWords) {
    const CliRun r = runKwitomat({u"slownie"_s, u"1234,56"_s});
    EXPECT_EQ(r.exitCode, 0);
    // The noun follows the number: 1234 ends in 4 and takes "złote", 56 takes "groszy". The line
    // is compared whole, line break included, as a script would receive it.
    EXPECT_EQ(r.out, u"tysiąc dwieście trzydzieści cztery złote pięćdziesiąt sześć groszy\n"_s);
    EXPECT_EQ(runKwitomat({u"slownie"_s}).exitCode, 2);
    // Zero counts as an amount here and has words; it is not treated like text that could not be
    // read.
    EXPECT_EQ(runKwitomat({u"slownie"_s, u"0"_s}).out, u"zero złotych zero groszy\n"_s);
}

// These printed "zero złotych zero groszy" and exited 0, so a script took them for a result.
TEST(CliSlownie, RefusesWhatIsNotAnAmount) {
    // The amount 1 000 is refused for its space, and the empty argument is an argument all the
    // same, so it is quoted back as empty instead of being reported as missing.
    for (const QString& text : {u"abc"_s, u"-5"_s, u"1 000"_s, u""_s}) {
        const CliRun r = runKwitomat({u"slownie"_s, text});
        EXPECT_EQ(r.exitCode, 2) << text.toStdString();
        // Standard output stays empty on a refusal, so a script that captures it never receives
        // text that looks like a result.
        EXPECT_EQ(r.out, QString());
        EXPECT_EQ(r.err, u"kwitomat: „%1” nie jest kwotą (np. 123,45)\n"_s.arg(text));
    }
}

// The words stop where the form does: what no form can carry is refused as the form refuses
// it, however it is written, and rounding to grosze cannot carry an amount past the limit.
TEST(CliSlownie, StopsAtTheFormsLimit) {
    // The limit is applied to the rounded amount: 999999999,994 rounds down to 999999999,99 and
    // still has words.
    const std::pair<QString, QString> within[] = {
        {u"999999999,99"_s, u"dziewięćset dziewięćdziesiąt dziewięć milionów dziewięćset "
                            u"dziewięćdziesiąt dziewięć tysięcy dziewięćset dziewięćdziesiąt "
                            u"dziewięć złotych dziewięćdziesiąt dziewięć groszy\n"_s},
        {u"999999999,994"_s, u"dziewięćset dziewięćdziesiąt dziewięć milionów dziewięćset "
                             u"dziewięćdziesiąt dziewięć tysięcy dziewięćset dziewięćdziesiąt "
                             u"dziewięć złotych dziewięćdziesiąt dziewięć groszy\n"_s},
    };
    for (const auto& [amount, words] : within) {
        const CliRun r = runKwitomat({u"slownie"_s, amount});
        EXPECT_EQ(r.exitCode, 0) << amount.toStdString();
        EXPECT_EQ(r.out, words);
    }
    // The first value is half a grosz above the limit and rounds up to 1000000000,00. The exponent
    // forms are read as numbers and refused for their size, even 1e999, which no double can hold,
    // so the message is the one about the form and not the one about text that is no amount.
    for (const QString& amount :
         {u"999999999,995"_s, u"1000000000"_s, u"1234567890123,45"_s, u"1e9"_s, u"1e999"_s}) {
        const CliRun r = runKwitomat({u"slownie"_s, amount});
        EXPECT_EQ(r.exitCode, 2) << amount.toStdString();
        EXPECT_EQ(r.out, QString());
        EXPECT_EQ(r.err,
                  u"kwitomat: Kwota nie mieści się na blankiecie (najwyżej 999999999,99)\n"_s);
    }
}

// An amount past the form's limit has no words here; the command says so instead of printing
// words for what the form refuses.
TEST(CliSlownie, RoundsLikeTheFormAndThePreview) {
    for (const kwitomat::fixtures::AmountRuleCase& c : kwitomat::fixtures::amountRuleCases()) {
        const CliRun r = runKwitomat({u"slownie"_s, c.typed});
        // The project's own parser decides which outcome is expected, and the program must agree
        // with it. The table therefore needs no extra column for amounts past the limit; for those
        // only the refusal is checked.
        if (kwitomat::ParsedAmount::parse(c.typed).check() != kwitomat::AmountCheck::TooLarge) {
            EXPECT_EQ(r.out, c.words + u'\n') << c.typed.toStdString();
        } else {
            EXPECT_EQ(r.exitCode, 2) << c.typed.toStdString();
        }
    }
}

TEST(CliIban, GroupsAndJudgesTheNumber) {
    CliRun ok = runKwitomat({u"iban"_s, u"PL61 1090 1014 0000 0712 1981 2874"_s});
    EXPECT_EQ(ok.exitCode, 0);
    EXPECT_TRUE(ok.out.contains(u"postać: poprawna"_s));
    EXPECT_TRUE(ok.out.contains(u"cyfry kontrolne: poprawne"_s));

    // Grouped by four as the help says, with or without the country prefix in any case.
    const std::pair<QStringList, QString> grouped[] = {
        {{u"PL61 1090 1014 0000 0712 1981 2874"_s}, u"PL61 1090 1014 0000 0712 1981 2874\n"_s},
        {{u"PL61109010140000071219812874"_s}, u"PL61 1090 1014 0000 0712 1981 2874\n"_s},
        {{u"pl61109010140000071219812874"_s}, u"PL61 1090 1014 0000 0712 1981 2874\n"_s},
        {{u"61109010140000071219812874"_s}, u"6110 9010 1400 0007 1219 8128 74\n"_s},
        {{u" 6110 9010 14000007 12198128 74 "_s}, u"6110 9010 1400 0007 1219 8128 74\n"_s},
    };
    for (const auto& [args, line] : grouped) {
        const CliRun r = runKwitomat(QStringList{u"iban"_s} + args);
        EXPECT_EQ(r.exitCode, 0) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.out.startsWith(line)) << r.out.toStdString();
    }
    EXPECT_TRUE(runKwitomat({u"iban"_s, u"--help"_s}).out.contains(u"PL61 1090 1014 …"_s));

    // A number typed with spaces and no quotes reaches the program as several arguments. They are
    // joined before they are judged.
    CliRun split = runKwitomat({u"iban"_s, u"6110"_s, u"9010140000071219812874"_s});
    EXPECT_EQ(split.exitCode, 0);
    EXPECT_TRUE(split.out.startsWith(u"6110 9010 1400 0007 1219 8128 74\n"_s))
        << split.out.toStdString();

    // The right length with wrong check digits. Moving the prefix and check digits to the end,
    // with P as 25 and L as 21, leaves 252105 after the zeros; divided by 97 it gives the
    // remainder 2, where a valid number gives 1. The digits 04 would be right.
    CliRun badDigits = runKwitomat({u"iban"_s, u"05000000000000000000000000"_s});
    EXPECT_NE(badDigits.exitCode, 0);
    // The verdict goes to standard output even when it is negative, and the exit code tells a
    // script the same.
    EXPECT_TRUE(badDigits.out.contains(u"cyfry kontrolne: niepoprawne"_s));

    CliRun badShape = runKwitomat({u"iban"_s, u"123"_s});
    EXPECT_NE(badShape.exitCode, 0);
    EXPECT_TRUE(badShape.out.contains(u"postać: niepoprawna"_s));
}

TEST(CliHelp, EveryCommandExplainsItself) {
    for (const QStringList& args :
         {QStringList{u"--help"_s}, QStringList{u"render"_s, u"--help"_s},
          QStringList{u"test-page"_s, u"--help"_s}, QStringList{u"slownie"_s, u"--help"_s},
          QStringList{u"iban"_s, u"--help"_s}}) {
        const CliRun r = runKwitomat(args);
        EXPECT_EQ(r.exitCode, 0) << args.join(u' ').toStdString();
        // Help that was asked for goes to standard output with exit code 0; an unknown command is
        // an error instead.
        EXPECT_TRUE(r.out.startsWith(u"Użycie: kwitomat"_s)) << r.out.toStdString();
    }
    EXPECT_EQ(runKwitomat({u"nonsense"_s}).exitCode, 2);
}

// A script asking for the version gets one line, also where no window could open.
TEST(CliHelp, VersionIsOneLineWithoutTheWindow) {
    QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
    // With both display variables gone and the xcb platform forced, starting a window application
    // would fail. The version can then be printed only if it is answered before that. The changes
    // are made to a copy of the environment and touch this run alone.
    noDisplay.remove(u"DISPLAY"_s);
    noDisplay.remove(u"WAYLAND_DISPLAY"_s);
    noDisplay.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    const CliRun r = runKwitomat({u"--version"_s}, {}, noDisplay);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u"kwitomat "_s + QStringLiteral(KWITOMAT_VERSION) + u'\n');
    // Warnings from a library about the missing display would show here even if the version line
    // itself were right.
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

// Help comes however it is asked for, also beside a mistake in the same arguments.
TEST(CliHelp, EveryCommandGivesItsHelpHoweverAsked) {
    for (const QString& command :
         {u"render"_s, u"print"_s, u"test-page"_s, u"slownie"_s, u"iban"_s, u"odczytaj"_s}) {
        // The third form puts --fit in front of the help request. For a command that does not know
        // that option, the help has to win over the error.
        for (const QStringList& asked : {QStringList{u"-h"_s}, QStringList{u"--help"_s},
                                         QStringList{u"--fit"_s, u"--help"_s}}) {
            const CliRun r = runKwitomat(QStringList{command} + asked);
            EXPECT_EQ(r.exitCode, 0)
                << command.toStdString() << ' ' << asked.join(u' ').toStdString();
            // The command's name is part of the expected text, so the general help in its place
            // does not pass.
            EXPECT_TRUE(r.out.startsWith(u"Użycie: kwitomat "_s + command + u' '))
                << r.out.toStdString();
            EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        }
    }
    // The bare word is accepted like the option, and both give the general usage, with the command
    // still open.
    for (const QString& asked : {u"help"_s, u"-h"_s}) {
        const CliRun r = runKwitomat({asked});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.out.startsWith(u"Użycie: kwitomat [POLECENIE]"_s)) << r.out.toStdString();
    }
}

// The options a command's help shows are the options it reads: one of them refused as unknown
// means the help and the parser went apart.
TEST(CliHelp, EveryOptionTheHelpShowsIsKnown) {
    // The usage lines and the option list (lines that start with the option).
    const QRegularExpression option(u"(?<![\\w-])--?[A-Za-z][\\w-]*"_s);
    QProcessEnvironment noPrinter = QProcessEnvironment::systemEnvironment();
    // Points the printing system at a socket that does not exist, so that trying out the options
    // of the print command cannot reach a real printer.
    noPrinter.insert(u"CUPS_SERVER"_s, u"/nonexistent/cups.sock"_s);
    QStringList everyShown;
    for (const QString& command :
         {u"render"_s, u"print"_s, u"test-page"_s, u"slownie"_s, u"iban"_s, u"odczytaj"_s}) {
        const QString help = runKwitomat({command, u"--help"_s}).out;
        const QStringList lines = help.split(u'\n');
        QStringList shown;
        bool usage = true;
        for (const QString& line : lines) {
            // True up to the first empty line and false from then on, because a false value can
            // never become true again. After the usage block only lines that begin with an option
            // are read, so an option mentioned in running text is not picked up. The pattern also
            // skips a dash inside a word, as in test-page.
            usage = usage && !line.isEmpty();
            if (usage || line.startsWith(u"  -"_s)) {
                for (const QRegularExpressionMatch& m : option.globalMatch(line)) {
                    shown << m.captured();
                }
            }
        }
        shown.removeDuplicates();
        everyShown += shown;
        for (const QString& name : shown) {
            // The option is passed alone, without the value or input it may need. The run may well
            // fail for that reason; what counts is that the message is not the one for an unknown
            // option.
            const CliRun r = runKwitomat({command, name}, {}, noPrinter);
            EXPECT_FALSE(r.err.contains(u"nieznana opcja"_s))
                << command.toStdString() << ' ' << r.err.toStdString();
        }
    }
    // The options are found at all, in the usage lines and in the option lists.
    for (const QString& name : {u"--output"_s, u"--kodowanie"_s, u"-P"_s, u"--zaplacona"_s}) {
        EXPECT_TRUE(everyShown.contains(name)) << name.toStdString();
    }
}

// Every spelling of an option's value writes the same page: after a space, after "=", glued to
// the short option.
TEST(CliOptions, AValueReachesTheCommandHoweverItIsWritten) {
    QTemporaryDir dir;
    const QString out = dir.filePath(u"przelew.pdf"_s);
    // The long and the short name, each with the value as a separate argument and joined to it.
    // The path starts with a slash, so the last form reads like -o/folder/przelew.pdf.
    const QList<QStringList> spellings = {
        {u"-o"_s, out}, {u"--output"_s, out}, {u"--output="_s + out}, {u"-o"_s + out}};
    QByteArray first;
    for (const QStringList& spelling : spellings) {
        SCOPED_TRACE(spelling.join(u' ').toStdString());
        // Each spelling must produce the file itself; the result of the round before would hide
        // one that did nothing.
        QFile::remove(out);
        const CliRun r = runKwitomat(QStringList{u"render"_s} + spelling, kValidTransfer);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QByteArray pdf = readFile(out);
        EXPECT_TRUE(pdf.startsWith("%PDF-"));
        if (first.isEmpty()) {
            first = pdf;
        }
        // The first round stores its bytes and the others are compared with them. This holds only
        // while nothing that varies between runs, such as a time or a random identifier, goes into
        // the PDF.
        EXPECT_EQ(pdf, first) << "the same transfer gives the same bytes";
    }
    // The file starts its row with a byte that UTF-8 does not allow there, so success shows that
    // the value after the equals sign was understood. Without an encoding such a file is refused.
    const CliRun encoded =
        runKwitomat({u"render"_s, u"--csv"_s, u"--kodowanie=windows-1250"_s, u"-o"_s, out},
                    kwitomat::testing::legacyBytes(
                        u"odbiorca;konto;kwota;tytul1\nŁąka;61109010140000071219812874;1;t\n"_s,
                        "WINDOWS-1250"));
    EXPECT_EQ(encoded.exitCode, 0) << encoded.err.toStdString();
}

// A usage error is one line naming the option and the command's help, exit code 2, and no file.
TEST(CliOptions, AUsageErrorNamesTheOptionAndWritesNothing) {
    QTemporaryDir dir;
    const QString out = dir.filePath(u"x.pdf"_s);
    // An option at the end with nothing after it lacks its value, also when the same option was
    // given properly before. Written as --output= it has a value, but an empty one, and is
    // reported as a missing output file. Messages about a value speak of -o even when the long
    // name was typed. In the last case an option that the program knows by itself is unknown to
    // the command.
    const std::pair<QStringList, QString> cases[] = {
        {{u"render"_s, u"--csv=tak"_s, u"-o"_s, out},
         u"opcja --csv nie przyjmuje wartości (zobacz: kwitomat render --help)"_s},
        {{u"render"_s, u"-x"_s, u"-o"_s, out},
         u"nieznana opcja -x (zobacz: kwitomat render --help)"_s},
        // Read as the short options n and o, the word as typed says more than "-n".
        {{u"render"_s, u"-no-qr"_s, u"-o"_s, out},
         u"nieznana opcja -no-qr (zobacz: kwitomat render --help)"_s},
        {{u"render"_s, u"--output"_s}, u"po -o podaj nazwę pliku PDF"_s},
        {{u"render"_s, u"-o"_s, out, u"-o"_s}, u"po -o podaj nazwę pliku PDF"_s},
        {{u"render"_s, u"--csv"_s, u"-o"_s, out, u"--kodowanie"_s},
         u"po --kodowanie podaj kodowanie: utf-8, windows-1250, iso-8859-2"_s},
        {{u"render"_s, u"--output="_s}, u"brak pliku wyjściowego: podaj -o WYJŚCIE.pdf"_s},
        {{u"render"_s, u"a.json"_s, u"b.json"_s, u"-o"_s, out}, u"podaj jeden plik wejściowy"_s},
        {{u"test-page"_s, u"--text-only=1"_s, u"-o"_s, out},
         u"opcja --text-only nie przyjmuje wartości (zobacz: kwitomat test-page --help)"_s},
        {{u"slownie"_s, u"--fit"_s, u"5"_s},
         u"nieznana opcja --fit (zobacz: kwitomat slownie --help)"_s},
        {{u"iban"_s, u"--x"_s, u"61109010140000071219812874"_s},
         u"nieznana opcja --x (zobacz: kwitomat iban --help)"_s},
        {{u"odczytaj"_s, u"--zaplacona=tak"_s, u"-"_s},
         u"opcja --zaplacona nie przyjmuje wartości (zobacz: kwitomat odczytaj --help)"_s},
        {{u"odczytaj"_s, u"a.xml"_s, u"b.xml"_s}, u"podaj jeden plik"_s},
        {{u"render"_s, u"-o"_s, out, u"--version"_s},
         u"nieznana opcja --version (zobacz: kwitomat render --help)"_s},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        // A valid transfer is supplied, so the arguments are the one thing that can be wrong.
        const CliRun r = runKwitomat(args, kValidTransfer);
        EXPECT_EQ(r.exitCode, 2);
        // The exact comparison also proves that a single mistake is reported, with no usage text
        // after it.
        EXPECT_EQ(r.err, u"kwitomat: "_s + message + u'\n');
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
}

// After "--" nothing is an option, so a file whose name starts with a dash can be read.
TEST(CliOptions, AfterTwoDashesADashedNameIsAFile) {
    QTemporaryDir dir;
    {
        // The block closes the file before the program reads it.
        QFile f(dir.filePath(u"-dane.json"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kValidTransfer);
    }
    // Runs the program inside the temporary folder, because the name has to begin with the dash:
    // an absolute path would start with a slash and never look like an option. The exit code and
    // the error text are returned together.
    const auto render = [&](const QStringList& args) {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.setProgram(QStringLiteral(KWITOMAT_BINARY));
        p.setArguments(QStringList{u"render"_s, u"-o"_s, u"przelew.pdf"_s} + args);
        p.start();
        // Nothing is sent. The closed channel makes sure that a program which ignored the file
        // name and read standard input would meet its end and not wait.
        p.closeWriteChannel();
        // A check that does not stop the test, because the stopping kind returns no value and
        // cannot be used in a lambda that has a result.
        EXPECT_TRUE(p.waitForFinished(30000));
        return std::pair{p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
    };
    // The refused run goes first, while the folder holds no PDF, so the check for a missing file
    // means something.
    const auto [refused, why] = render({u"-dane.json"_s});
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(why, u"kwitomat: nieznana opcja -dane.json (zobacz: kwitomat render --help)\n"_s);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"przelew.pdf"_s)));

    const auto [read, error] = render({u"--"_s, u"-dane.json"_s});
    EXPECT_EQ(read, 0) << error.toStdString();
    EXPECT_TRUE(readFile(dir.filePath(u"przelew.pdf"_s)).startsWith("%PDF-"));
}

// The program users run can neither seed its stores nor call into its screens: that machinery
// is in the screenshot tool (tests/capture). Only the read-only start-up probe is left.
// Both shipped programs: the command line and the window it starts.
TEST(ShippedBinary, CarriesNoTestHooks) {
    QByteArray shipped;
    for (const char* path : {KWITOMAT_BINARY, KWITOMAT_WINDOW_BINARY}) {
        QFile binary(QString::fromUtf8(path));
        ASSERT_TRUE(binary.open(QIODevice::ReadOnly)) << path;
        // The bytes of both programs are joined, so the searches below cover them together.
        shipped += binary.readAll();
    }
    for (const char* hook : {"KWITOMAT_SCREENSHOT", "KWITOMAT_CAPTURE", "KWITOMAT_ROUTE"}) {
        EXPECT_FALSE(shipped.contains(hook)) << hook;
    }
    // The name that is still expected also proves the method: it shows that such names can be
    // found in the bytes, so the missing ones are missing for real.
    EXPECT_TRUE(shipped.contains("KWITOMAT_STARTUP_PROBE"));
}
