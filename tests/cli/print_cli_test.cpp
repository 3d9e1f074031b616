// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// "kwitomat print" where it cannot print: one line on standard error, exit code 2, and no job.
// Printing itself is tested against a real server in tests/print.

#include "support/cli_run.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using kwitomat::testing::CliRun;
using kwitomat::testing::runKwitomat;

namespace {

// The server libcups is pointed at does not exist, so a job that got as far as the printer
// would fail with the connection message rather than print anywhere.
CliRun runPrint(const QStringList& args, const QByteArray& input, const QString& cupsServer) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"CUPS_SERVER"_s, cupsServer);
    return runKwitomat(QStringList{u"print"_s} + args, input, env);
}

const QByteArray kTransfer =
    R"({"odbiorca":"ZUS","konto":"61109010140000071219812874","kwota":"7","tytul1":"składka"})";

} // namespace

TEST(CliPrint, ExplainsEveryReasonItCannotPrintInOneLine) {
    QTemporaryDir dir;
    const QString socket = dir.filePath(u"brak.sock"_s);
    const struct {
        const char* name;
        QStringList args;
        QByteArray input;
        QString says;
    } cases[] = {
        {"no server",
         {},
         kTransfer,
         u"kwitomat: Błąd druku: nie można połączyć się z serwerem wydruku CUPS (%1)"_s.arg(
             socket)},
        {"no server, named printer",
         {u"-P"_s, u"biuro"_s, u"--copies"_s, u"2"_s},
         kTransfer,
         u"Błąd druku: nie można połączyć się"_s},
        // The printer glued to -P and the copies after "=" reach the printing, as spaced ones do.
        {"no server, glued printer and copies after =",
         {u"-Pbiuro"_s, u"--copies=2"_s},
         kTransfer,
         u"Błąd druku: nie można połączyć się"_s},
        {"copies zero", {u"--copies"_s, u"0"_s}, kTransfer, u"liczba kopii musi być od 1 do 99"_s},
        {"copies empty after =", {u"--copies="_s}, kTransfer, u"a jest „”"_s},
        {"printer empty", {u"-P"_s, u""_s}, kTransfer, u"po -P podaj nazwę drukarki"_s},
        {"switch given a value",
         {u"--text-only=tak"_s},
         kTransfer,
         u"kwitomat: opcja --text-only nie przyjmuje wartości (zobacz: kwitomat print --help)"_s},
        {"two inputs", {u"a.json"_s, u"b.json"_s}, kTransfer, u"podaj jeden plik wejściowy"_s},
        {"copies not a number", {u"--copies=dwie"_s}, kTransfer, u"„dwie”"_s},
        {"copies missing", {u"--copies"_s}, kTransfer, u"po --copies podaj liczbę kopii"_s},
        {"printer missing", {u"-P"_s}, kTransfer, u"po -P podaj nazwę drukarki"_s},
        {"unknown option", {u"--fit"_s}, kTransfer, u"nieznana opcja --fit"_s},
        {"invalid transfer",
         {},
         R"({"kwota":"7"})",
         u"Brak nazwy odbiorcy; Brak numeru konta; Brak tytułu przelewu"_s},
        {"not JSON", {}, "{", u"niepoprawny JSON"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = runPrint(c.args, c.input, socket);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
        EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST(CliPrint, ExplainsItself) {
    const CliRun r = runPrint({u"--help"_s}, {}, {});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.startsWith(u"Użycie: kwitomat print"_s));
    EXPECT_TRUE(r.out.contains(u"--text-only"_s));
}
