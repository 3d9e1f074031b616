// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/program_finder.h"

#include <array>
#include <climits>
#include <unistd.h>

namespace kwitomat {

namespace {

// The folder of this executable, found through the kernel rather than argv[0], which a shell
// may have resolved through PATH or a link.
std::string ownFolder() {
    std::array<char, PATH_MAX> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) {
        return {};
    }
    std::string self(path.data(), std::size_t(length));
    return self.substr(0, self.rfind('/') + 1);
}

} // namespace

std::string findProgram(const char* name, const char* fromBindir) {
    const std::string folder = ownFolder();
    for (const char* relative : {name, fromBindir}) {
        const std::string candidate = folder + relative;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

} // namespace kwitomat
