// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

namespace kwitomat::cli {

// True when the arguments name a command-line command (render, slownie, iban, --help),
// so no window is needed.
bool isCommand(int argc, char* argv[]);
// Programs beside the command line that a command hands work to, each a path; empty where the
// build has none.
struct Helpers {
    // Finds QR codes in a picture or a PDF (kwitomat odczytaj), so that the command line itself
    // never loads the picture and PDF libraries.
    QString scanner;
};

// Runs a command; the first argument is the program name. Returns the exit code.
int run(const QStringList& arguments, const Helpers& helpers = {});

} // namespace kwitomat::cli
