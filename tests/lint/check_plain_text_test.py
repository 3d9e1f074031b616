#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
# SPDX-License-Identifier: GPL-3.0-or-later

"""scripts/check-plain-text finds exactly the texts of the fixture that Qt would guess as rich
text, by file and line, and fails; on the product's own QML it finds nothing."""
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
CHECK = ROOT / "scripts" / "check-plain-text"
FIXTURE = ROOT / "tests" / "lint" / "plain_text_fixture.qml"

run = subprocess.run([sys.executable, str(CHECK), str(FIXTURE)], capture_output=True, text=True)
found = [line.split(": ", 1)[0] for line in run.stdout.splitlines()]
expected = [f"tests/lint/plain_text_fixture.qml:{n}" for n in (6, 7, 13, 26, 33)]
failures = []
if run.returncode != 1:
    failures.append(f"exit {run.returncode} on the fixture, expected 1")
if sorted(found) != sorted(expected):
    failures.append("found:\n  " + "\n  ".join(run.stdout.splitlines()) +
                    "\nexpected lines: " + ", ".join(expected))

clean = subprocess.run([sys.executable, str(CHECK)], capture_output=True, text=True)
if clean.returncode != 0:
    failures.append("the product's QML:\n" + clean.stdout)

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("check-plain-text: fixture and product as expected")
