#pragma once

#include <QStringList>

namespace kwitomat::cli {

// True when the arguments name a command-line command (render, slownie, iban, --help),
// so no window is needed.
bool isCommand(int argc, char* argv[]);
// Runs a command; the first argument is the program name. Returns the exit code.
int run(const QStringList& arguments);

} // namespace kwitomat::cli
