// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/print/cups_printer.h"
#include "core/utils/error.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <cups/cups.h>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using kwitomat::CupsPrinter;
using kwitomat::PrinterInfo;

namespace {

// Checks how a print queue is picked from a list and what is reported when the CUPS server cannot
// be reached. Failures come as exceptions, which this helper turns into their text so that they
// can be compared as strings; an action that does not throw gives a marker that matches none of
// the expected messages. No test here needs a printer or a running server.
QString errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const kwitomat::Error& e) {
        return e.text();
    }
    return u"(no error)"_s;
}

} // namespace

TEST(CupsPrinterChoice, TakesTheNamedQueueOrElseTheDefault) {
    // The last field marks the default queue, here "dom", which stands second so that taking
    // simply the first one would fail.
    const QList<PrinterInfo> both{{u"biuro"_s, u"Biuro"_s, false}, {u"dom"_s, u"Dom"_s, true}};
    const QList<PrinterInfo> noDefault{{u"biuro"_s, u"Biuro"_s, false}};
    const struct {
        QList<PrinterInfo> printers;
        QString name;
        QString chosen; // empty: an error containing `says`
        QString says;
    } cases[] = {
        {both, {}, u"dom"_s, {}},
        {both, u"biuro"_s, u"biuro"_s, {}},
        {both, u"Biuro"_s, {}, u"drukarka „Biuro” nie istnieje"_s}, // names, not descriptions
        {noDefault, {}, {}, u"nie ma drukarki domyślnej"_s},
        {{}, {}, {}, u"nie ma żadnej drukarki"_s},
        {{}, u"dom"_s, {}, u"drukarka „dom” nie istnieje"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        if (c.chosen.isEmpty()) {
            EXPECT_TRUE(errorOf([&] { CupsPrinter::choose(c.printers, c.name); }).contains(c.says));
        } else {
            EXPECT_EQ(CupsPrinter::choose(c.printers, c.name).name, c.chosen);
        }
    }
}

// No server at the address libcups is given: both calls fail at once with the address in the
// message, and nothing is printed anywhere.
TEST(CupsPrinterWithoutServer, SaysWhichServerItCouldNotReach) {
    QTemporaryDir dir;
    // The directory is new and empty, so nothing can be listening at this path. libcups takes a
    // server name that starts with a slash as a local socket.
    const QByteArray socket = (dir.path() + u"/brak.sock"_s).toUtf8();
    cupsSetServer(socket.constData());
    CupsPrinter cups;
    const QString listing = errorOf([&] { cups.printers(); });
    const QString printing = errorOf([&] { cups.print("%PDF-1.7", {}); });
    // The server is a setting of libcups, not of this object, so it is put back before the checks;
    // otherwise later tests on this thread would still point at the missing socket.
    cupsSetServer(nullptr);
    for (const QString& text : {listing, printing}) {
        EXPECT_TRUE(text.startsWith(u"nie można połączyć się z serwerem wydruku CUPS"_s))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(socket))) << text.toStdString();
    }
}
