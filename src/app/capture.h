#pragma once

class QQmlApplicationEngine;

namespace kwitomat {
class AppContainer;
}

// Modes for the project's scripts, chosen by environment variables; without them nothing runs.
//   KWITOMAT_CAPTURE_SEED=file.json  settings, history entries and a transfer laid into the
//                                    (throwaway) stores before the window opens
//   KWITOMAT_SCREENSHOT=out.png      opens KWITOMAT_ROUTE (default "/"), waits for the
//                                    transitions, writes the window's picture and quits
//   KWITOMAT_CAPTURE_CALL=name       with KWITOMAT_SCREENSHOT: runs that function of the open
//                                    screen first (KWITOMAT_CAPTURE_ARG: its JSON argument)
//   KWITOMAT_STARTUP_PROBE=1         prints the time from KWITOMAT_LAUNCH_NS (launch, in ns
//                                    since the epoch) to the first frame and the resident
//                                    memory, then quits
namespace kwitomat::capture {

void prepare(AppContainer& container);
void start(QQmlApplicationEngine& engine);

} // namespace kwitomat::capture
