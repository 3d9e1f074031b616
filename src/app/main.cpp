// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// `kwitomat`: the command line, and the way into the window. Commands run here with Qt Core
// alone; without a command the process becomes the window program (window_main.cpp), so neither
// side loads the libraries of the other.
#include "app/program_finder.h"
#include "app/window_launcher.h"
#include "cli/cli.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    if (kwitomat::cli::isCommand(argc, argv)) {
        QCoreApplication app(argc, argv);
        kwitomat::cli::Helpers helpers;
#if defined(KWITOMAT_HAS_SCANNER)
        helpers.scanner = QString::fromStdString(
            kwitomat::findProgram(KWITOMAT_SCANNER_NAME, KWITOMAT_SCANNER_FROM_BINDIR));
#endif
        return kwitomat::cli::run(QCoreApplication::arguments(), helpers);
    }
#if defined(KWITOMAT_HAS_UI)
    return kwitomat::startWindow(argv);
#else
    return kwitomat::cli::run({QStringLiteral("kwitomat"), QStringLiteral("--help")});
#endif
}
