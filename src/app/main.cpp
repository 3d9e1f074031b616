#include "cli/cli.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    if (kwitomat::cli::isCommand(argc, argv)) {
        QCoreApplication app(argc, argv);
        return kwitomat::cli::run(app.arguments());
    }
    return kwitomat::cli::run({QStringLiteral("kwitomat"), QStringLiteral("--help")});
}
