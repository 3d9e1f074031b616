#include "core/pdf_test_support.h"
#include "support/amount_rule_cases.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

CliRun runKwitomat(const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    p.setProgram(QStringLiteral(KWITOMAT_BINARY));
    p.setArguments(args);
    p.start();
    p.write(input);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

const QByteArray kValidTransfer = R"({
  "odbiorca": "Spółdzielnia Mieszkaniowa", "konto": "PL61 1090 1014 0000 0712 1981 2874",
  "waluta": "pln", "kwota": "123,45", "tytul1": "Czynsz za grudzień",
  "nazwa": "Jan Kowalski", "adres": "ul. Polna 1, Łódź", "wplata_gotowkowa": true, "font_size": 11
})";

} // namespace

TEST(CliRender, WritesAPdfFromStandardInput) {
    QTemporaryDir dir;
    const QString out = dir.filePath(u"przelew.pdf"_s);
    const CliRun r = runKwitomat({u"render"_s, u"-"_s, u"-o"_s, out}, kValidTransfer);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile pdf(out);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF-"));
}

TEST(CliRender, ReadsAFileAndTakesDefaultsForMissingKeys) {
    QTemporaryDir dir;
    const QString in = dir.filePath(u"in.json"_s);
    QFile f(in);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"odbiorca":"ZUS","konto":"61109010140000071219812874","kwota":"7","tytul2":"składka"})");
    f.close();
    const QString out = dir.filePath(u"a.pdf"_s);
    const CliRun r = runKwitomat({u"render"_s, in, u"-o"_s, out});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(out));
}

struct RejectCase {
    const char* name;
    QByteArray input;
    QString expectedInError;
    friend void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }
};

class CliRenderRejects : public ::testing::TestWithParam<RejectCase> {};

TEST_P(CliRenderRejects, ExitsTwoWithAMessageAndWritesNothing) {
    QTemporaryDir dir;
    const QString out = dir.filePath(u"x.pdf"_s);
    const CliRun r = runKwitomat({u"render"_s, u"-o"_s, out}, GetParam().input);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(GetParam().expectedInError)) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
}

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
        RejectCase{"bad_control_digits",
                   R"({"odbiorca":"A","konto":"05000000000000000000000000","kwota":"1","tytul1":"t"})",
                   u"Cyfra kontrolna IBAN jest niepoprawna"_s},
        RejectCase{"malformed_json", "{\"odbiorca\": ", u"niepoprawny JSON"_s},
        RejectCase{"not_an_object", "[1,2]", u"obiektem JSON"_s},
        RejectCase{"number_as_text", R"({"kwota": 12.5})", u"\"kwota\""_s},
        RejectCase{"text_as_number", R"({"shift_x": "1"})", u"\"shift_x\""_s},
        RejectCase{"text_as_flag", R"({"wplata_gotowkowa": "tak"})", u"\"wplata_gotowkowa\""_s},
        RejectCase{"unknown_key", R"({"kwot": "1"})", u"nieznany klucz \"kwot\""_s}));

// The payment code is on the page unless --no-qr or "kod_qr": false leave it off; read back from
// a picture of the page, not taken on trust.
TEST(CliRender, PaymentCodeOnThePageUnlessLeftOff) {
    QByteArray switchedOff = kValidTransfer;
    switchedOff.replace("\"font_size\": 11", "\"font_size\": 11, \"kod_qr\": false");
    ASSERT_NE(switchedOff, kValidTransfer);
    const QString payload =
        u"|PL|61109010140000071219812874|012345|Spółdzielnia Mieszka|Czynsz za grudzień|||"_s;
    struct Case {
        const char* name;
        QStringList options;
        QByteArray input;
        QStringList codes;
    };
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
        EXPECT_EQ(pdftest::qrCodesOnPage(pdf.readAll()), c.codes);
    }
    EXPECT_EQ(runKwitomat({u"render"_s, u"-o"_s, u"/tmp/x.pdf"_s}, R"({"kod_qr": "nie"})").exitCode,
              2);
}

TEST(CliRender, UnwritableOutputIsAnErrorAndLeavesNoFile) {
    QTemporaryDir dir;
    const QString out = dir.filePath(u"missing/sub/x.pdf"_s);
    const CliRun r = runKwitomat({u"render"_s, u"-o"_s, out}, kValidTransfer);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(u"nie można zapisać"_s)) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

TEST(CliRender, RequiresAnOutputAndAReadableInput) {
    EXPECT_EQ(runKwitomat({u"render"_s}, kValidTransfer).exitCode, 2);
    const CliRun r = runKwitomat({u"render"_s, u"/nonexistent/in.json"_s, u"-o"_s, u"/tmp/x.pdf"_s});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(u"/nonexistent/in.json"_s));
}

TEST(CliSlownie, PrintsTheWords) {
    const CliRun r = runKwitomat({u"slownie"_s, u"1234,56"_s});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, u"tysiąc dwieście trzydzieści cztery złote pięćdziesiąt sześć groszy\n"_s);
    EXPECT_EQ(runKwitomat({u"slownie"_s}).exitCode, 2);
}

TEST(CliSlownie, RoundsLikeTheFormAndThePreview) {
    for (const kwitomat::fixtures::AmountRuleCase& c : kwitomat::fixtures::amountRuleCases()) {
        EXPECT_EQ(runKwitomat({u"slownie"_s, c.typed}).out, c.words + u'\n')
            << c.typed.toStdString();
    }
}

TEST(CliIban, GroupsAndJudgesTheNumber) {
    CliRun ok = runKwitomat({u"iban"_s, u"PL61 1090 1014 0000 0712 1981 2874"_s});
    EXPECT_EQ(ok.exitCode, 0);
    EXPECT_TRUE(ok.out.contains(u"postać: poprawna"_s));
    EXPECT_TRUE(ok.out.contains(u"cyfry kontrolne: poprawne"_s));

    CliRun split = runKwitomat({u"iban"_s, u"6110"_s, u"9010140000071219812874"_s});
    EXPECT_EQ(split.exitCode, 0);
    EXPECT_TRUE(split.out.startsWith(u"6110 9010 1400 0007 1219 8128 74\n"_s)) << split.out.toStdString();

    CliRun badDigits = runKwitomat({u"iban"_s, u"05000000000000000000000000"_s});
    EXPECT_NE(badDigits.exitCode, 0);
    EXPECT_TRUE(badDigits.out.contains(u"cyfry kontrolne: niepoprawne"_s));

    CliRun badShape = runKwitomat({u"iban"_s, u"123"_s});
    EXPECT_NE(badShape.exitCode, 0);
    EXPECT_TRUE(badShape.out.contains(u"postać: niepoprawna"_s));
}

TEST(CliHelp, EveryCommandExplainsItself) {
    for (const QStringList& args : {QStringList{u"--help"_s}, QStringList{u"render"_s, u"--help"_s},
                                    QStringList{u"slownie"_s, u"--help"_s},
                                    QStringList{u"iban"_s, u"--help"_s}}) {
        const CliRun r = runKwitomat(args);
        EXPECT_EQ(r.exitCode, 0) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.out.startsWith(u"Użycie: kwitomat"_s)) << r.out.toStdString();
    }
    EXPECT_EQ(runKwitomat({u"nonsense"_s}).exitCode, 2);
}
