#include "cli/cli.h"
namespace kwitomat::cli {
bool isCommand(int, char*[]) { return false; }
int run(const QStringList&) { return 0; }
}
