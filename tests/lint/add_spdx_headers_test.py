#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
# SPDX-License-Identifier: GPL-3.0-or-later

"""scripts/add-spdx-headers, run over a small tree of its own: each kind of file gets the two
lines in its own comment syntax without losing what must stay first (a shebang, an XML
declaration) or gaining what changes its meaning (a blank line in a manual page); files named
in .reuse/dep5 and files that already have the lines are left byte for byte; a second run
changes nothing; a file of unknown syntax fails the run."""
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "scripts" / "add-spdx-headers"
C = "SPDX-" + "FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>"
L = "SPDX-" + "License-Identifier: GPL-3.0-or-later"

# name: (content before, content expected after)
CASES = {
    "src/a.cpp": ("#include <x>\n", f"// {C}\n// {L}\n\n#include <x>\n"),
    "src/Page.qml": ("import QtQuick\n", f"// {C}\n// {L}\n\nimport QtQuick\n"),
    "scripts/run": ("#!/usr/bin/env bash\n# Runs it.\n",
                    f"#!/usr/bin/env bash\n# {C}\n# {L}\n\n# Runs it.\n"),
    "CMakeLists.txt": ("project(x)\n", f"# {C}\n# {L}\n\nproject(x)\n"),
    "docs/Notes.md": ("# Notes\n", f"<!-- {C} -->\n<!-- {L} -->\n\n# Notes\n"),
    "app.metainfo.xml": ('<?xml version="1.0"?>\n<component/>\n',
                         f'<?xml version="1.0"?>\n<!-- {C} -->\n<!-- {L} -->\n\n<component/>\n'),
    "kwitomat.1": (".TH KWITOMAT 1\n", f'.\\" {C}\n.\\" {L}\n.TH KWITOMAT 1\n'),
    "windows.h": ("#pragma once\r\nint x;\r\n",
                  f"// {C}\r\n// {L}\r\n\r\n#pragma once\r\nint x;\r\n"),
    "done.h": (f"// {C}\n// {L}\n#pragma once\n", None),
    "data/book.json": ("{}\n", None),
    "tests/fixture.qml": ("Item {}\n", None),
}
DEP5 = """Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/

Files: *.json
 tests/fixture.qml
Copyright: 2026 Zespół Kwitomat
License: GPL-3.0-or-later
"""


def run(tree):
    return subprocess.run([sys.executable, str(tree / "scripts" / "add-spdx-headers")],
                          capture_output=True, text=True)


failures = []
with tempfile.TemporaryDirectory() as tmp:
    tree = pathlib.Path(tmp)
    (tree / "scripts").mkdir()
    shutil.copy(SCRIPT, tree / "scripts" / "add-spdx-headers")
    (tree / ".reuse").mkdir()
    (tree / ".reuse" / "dep5").write_text(DEP5, encoding="utf-8")
    for name, (before, _) in CASES.items():
        (tree / name).parent.mkdir(parents=True, exist_ok=True)
        (tree / name).write_bytes(before.encode("utf-8"))
    (tree / "scripts" / "run").chmod(0o755)
    subprocess.run(["git", "init", "-q", str(tree)], check=True)

    first = run(tree)
    if first.returncode != 0:
        failures.append(f"first run: exit {first.returncode}\n{first.stdout}{first.stderr}")
    for name, (before, after) in CASES.items():
        got = (tree / name).read_bytes().decode("utf-8")
        want = before if after is None else after
        if got != want:
            failures.append(f"{name}:\n  got  {got!r}\n  want {want!r}")
    if not (tree / "scripts" / "run").stat().st_mode & 0o100:
        failures.append("scripts/run lost its executable bit")

    headed = {name: (tree / name).read_bytes() for name in CASES}
    second = run(tree)
    if second.returncode != 0 or any((tree / n).read_bytes() != b for n, b in headed.items()):
        failures.append("a second run changed the tree")

    (tree / "notes.unknown").write_text("text\n", encoding="utf-8")
    unknown = run(tree)
    if unknown.returncode != 1 or "notes.unknown" not in unknown.stderr:
        failures.append(f"unknown syntax: exit {unknown.returncode}\n{unknown.stderr}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("add-spdx-headers: every kind of file as expected")
