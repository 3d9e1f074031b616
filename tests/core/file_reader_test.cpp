// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/error.h"
#include "core/utils/file_reader.h"
#include "support/fifo.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using kwitomat::readRegularFile;

namespace {

// Checks that a file is read whole up to a size limit and that anything other than a regular file
// is refused with a message giving the path and the reason. The helper returns the error's text,
// or an empty string when reading succeeded, so an unexpected success fails the comparison with
// the expected message.
QString errorOf(const QString& path, qint64 maxBytes = 1024) {
    try {
        readRegularFile(path, maxBytes);
    } catch (const kwitomat::Error& e) {
        return e.text();
    }
    return {};
}

} // namespace

TEST(RegularFileReader, ReadsAWholeFileUpToTheLimit) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.json"_s);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1025, 'x'));
    // Closing flushes the buffered bytes; without it the reader could find a shorter file.
    f.close();
    // The limit is inclusive: 1025 bytes pass at 1025 and are refused at 1024.
    EXPECT_EQ(readRegularFile(path, 1025), QByteArray(1025, 'x'));
    EXPECT_EQ(errorOf(path, 1024),
              u"nie można odczytać pliku %1: plik jest za duży (ponad 1 kB)"_s.arg(path));
    // Large files are read in pieces; every byte arrives.
    const QByteArray big(300 * 1024 + 7, 'y');
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(big);
    f.close();
    EXPECT_EQ(readRegularFile(path, 1024 * 1024), big);
}

TEST(RegularFileReader, RefusesWhatIsNotARegularFile) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        QString path;
        QString reason;
    } cases[] = {
        {"missing", dir.filePath(u"brak.json"_s), u"plik nie istnieje"_s},
        {"folder", dir.path(), u"to folder, nie plik"_s},
        {"device", u"/dev/null"_s, u"to nie jest zwykły plik"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The two-argument arg() fills both places in one pass, so a percent sign in the path
        // cannot be taken for a placeholder.
        EXPECT_EQ(errorOf(c.path), u"nie można odczytać pliku %1: %2"_s.arg(c.path, c.reason));
    }
}

// A FIFO with no writer blocks a plain open() for ever; the reader must refuse it at once.
TEST(RegularFileReader, RefusesAFifoWithoutWaitingForAWriter) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(u"baza_adresowa.json"_s);
    // A fatal failure inside a helper ends only the helper, so this stops the test if the FIFO was
    // not made.
    ASSERT_NO_FATAL_FAILURE(kwitomat::testing::makeFifo(fifo));
    const auto error =
        kwitomat::testing::withoutBlockingOn(fifo, [&fifo] { return errorOf(fifo); });
    EXPECT_EQ(error, u"nie można odczytać pliku %1: to nie jest zwykły plik"_s.arg(fifo));
}
