// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/window_launcher.h"

#include "app/program_finder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace kwitomat {

int startWindow(char* argv[]) {
    const std::string program = findProgram(KWITOMAT_WINDOW_NAME, KWITOMAT_WINDOW_FROM_BINDIR);
    if (program.empty()) {
        std::fprintf(stderr, "kwitomat: brak programu okna %s obok tego programu\n",
                     KWITOMAT_WINDOW_NAME);
        return 1;
    }
    // On success execv() does not come back, so the lines below need no check of its result and
    // can read errno directly. argv is passed on whole, so argv[0] still holds the name this
    // program was started by.
    execv(program.c_str(), argv);
    std::fprintf(stderr, "kwitomat: nie można uruchomić okna programu (%s): %s\n", program.c_str(),
                 std::strerror(errno));
    return 1;
}

} // namespace kwitomat
