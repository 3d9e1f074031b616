// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reads QR codes from a picture file with zbarimg, the way a phone reads a print or a screen:
// the tests decode what was drawn instead of trusting the drawing.

#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <optional>

namespace kwitomat::test {

// The codes found: one entry, the symbol's bytes read as UTF-8, when the picture holds one
// code; an empty list when it holds none; nothing when zbarimg cannot run or fails. The bytes of
// several codes come back run together in the first entry, the list as long as there are codes.
inline std::optional<QStringList> readQrCodes(const QString& picturePath) {
    QProcess zbar;
    // -Sbinary hands over the symbol's bytes as they are: without it zbar guesses a text
    // encoding and takes a short UTF-8 run such as "ół" for Shift JIS. The bytes then carry no
    // separator, so the count comes from the summary on standard error.
    zbar.start(QStringLiteral("zbarimg"),
               {QStringLiteral("--raw"), QStringLiteral("-Sbinary"), picturePath});
    // zbarimg exits with 4 when it finds no code.
    if (!zbar.waitForFinished(60000) || zbar.exitStatus() != QProcess::NormalExit ||
        (zbar.exitCode() != 0 && zbar.exitCode() != 4)) {
        return std::nullopt;
    }
    const QRegularExpression summary(QStringLiteral("scanned (\\d+) barcode symbols"));
    const QRegularExpressionMatch count =
        summary.match(QString::fromUtf8(zbar.readAllStandardError()));
    if (!count.hasMatch()) {
        return std::nullopt;
    }
    QByteArray bytes = zbar.readAllStandardOutput();
    if (bytes.endsWith('\n')) {
        bytes.chop(1);
    }
    QStringList codes(count.captured(1).toInt());
    if (!codes.isEmpty()) {
        codes.first() = QString::fromUtf8(bytes);
    }
    return codes;
}

} // namespace kwitomat::test
