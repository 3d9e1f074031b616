// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QQmlApplicationEngine;

// The one measuring aid in the shipped program, and it only reads: with
// KWITOMAT_STARTUP_PROBE=1 it prints the time from KWITOMAT_LAUNCH_NS (launch, in ns since the
// epoch) to the first frame as first_frame_ms=, and one second later the resident memory as
// rss_kb=, then quits. scripts/measure-startup reads both. Without the variable nothing runs.
namespace kwitomat::startup_probe {

void startIfAsked(QQmlApplicationEngine& engine);

} // namespace kwitomat::startup_probe
