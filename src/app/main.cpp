// `kwitomat`: the command line, and the way into the window. Commands run here with Qt Core
// alone; without a command the process becomes the window program (window_main.cpp), so neither
// side loads the libraries of the other.
#include "app/window_launcher.h"
#include "cli/cli.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    if (kwitomat::cli::isCommand(argc, argv)) {
        QCoreApplication app(argc, argv);
        return kwitomat::cli::run(QCoreApplication::arguments());
    }
#if defined(KWITOMAT_HAS_UI)
    return kwitomat::startWindow(argv);
#else
    return kwitomat::cli::run({QStringLiteral("kwitomat"), QStringLiteral("--help")});
#endif
}
