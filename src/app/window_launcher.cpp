#include "app/window_launcher.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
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

int startWindow(char* argv[]) {
    const std::string folder = ownFolder();
    // Beside this program in a build tree; where the install put it otherwise.
    for (const char* relative : {KWITOMAT_WINDOW_NAME, KWITOMAT_WINDOW_FROM_BINDIR}) {
        const std::string candidate = folder + relative;
        if (access(candidate.c_str(), X_OK) == 0) {
            execv(candidate.c_str(), argv);
            std::fprintf(stderr, "kwitomat: nie można uruchomić okna programu (%s): %s\n",
                         candidate.c_str(), std::strerror(errno));
            return 1;
        }
    }
    std::fprintf(stderr, "kwitomat: brak programu okna %s obok %s\n", KWITOMAT_WINDOW_NAME,
                 folder.c_str());
    return 1;
}

} // namespace kwitomat
