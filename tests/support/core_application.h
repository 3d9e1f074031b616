// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Tests that wait for signals need an event loop; the GoogleTest main does not create one.

#include <QCoreApplication>

namespace kwitomat::test {

inline void ensureCoreApplication() {
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "kwitomat_core_tests";
        static char* argv[] = {name, nullptr};
        // Lives until the process ends, as Qt expects of its application object.
        new QCoreApplication(argc, argv); // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks)
    }
}

} // namespace kwitomat::test
