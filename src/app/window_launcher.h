// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace kwitomat {

// Replaces this process with the window program, handing it the same arguments (Qt's own
// options such as -platform among them) and environment. Returns only when that fails, with the
// exit code after printing why.
int startWindow(char* argv[]);

} // namespace kwitomat
