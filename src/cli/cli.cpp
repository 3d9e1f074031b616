#include "cli/cli.h"

#include <cstring>

namespace kwitomat::cli {

bool isCommand(int argc, char* argv[]) {
    if (argc < 2) {
        return false;
    }
    for (const char* name : {"render", "slownie", "iban", "--help", "-h"}) {
        if (std::strcmp(argv[1], name) == 0) {
            return true;
        }
    }
    return false;
}

int run(const QStringList& /*arguments*/) { return 0; }

} // namespace kwitomat::cli
