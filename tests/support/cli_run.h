// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace kwitomat::testing {

// What one run of the `kwitomat` command line left behind.
struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the program users run (KWITOMAT_BINARY of the test target) as a whole process with
// `input` on its standard input, so its arguments, streams and exit code are tested as a shell
// sees them.
inline CliRun
runKwitomat(const QStringList& args, const QByteArray& input = {},
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(environment);
    p.setProgram(QStringLiteral(KWITOMAT_BINARY));
    p.setArguments(args);
    p.start();
    p.write(input);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace kwitomat::testing
