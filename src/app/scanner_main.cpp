// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// `kwitomat-skaner`: finds the QR codes of a bill given on standard input (a picture or a PDF)
// and prints their texts as a JSON array of strings. `kwitomat odczytaj` runs it, so that the
// command line never loads Qt Gui, the image plug-ins or Qt PDF itself.
// Exit codes: 0 codes found, 2 none (one Polish line on standard error).
#include "app/code_scanner.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <cstdio>

int main(int argc, char* argv[]) {
    const QCoreApplication app(argc, argv);
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        std::fputs("kwitomat-skaner: nie można czytać standardowego wejścia\n", stderr);
        return 2;
    }
    const kwitomat::CodeScan scan = kwitomat::scanBill(in.readAll());
    if (scan.codes.isEmpty()) {
        std::fputs((scan.refusal + u'\n').toUtf8().constData(), stderr);
        return 2;
    }
    const QByteArray json =
        QJsonDocument(QJsonArray::fromStringList(scan.codes)).toJson(QJsonDocument::Compact);
    std::fwrite(json.constData(), 1, std::size_t(json.size()), stdout);
    return 0;
}
