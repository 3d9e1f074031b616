#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
# SPDX-License-Identifier: GPL-3.0-or-later

"""scripts/check-cmake-lists names exactly the files of a small tree that no CMake file lists,
and its globs, whichever way a list writes a name; on the product itself it finds nothing."""
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
CHECK = ROOT / "scripts" / "check-cmake-lists"

TREE = {
    "CMakeLists.txt": "add_subdirectory(src)\nadd_subdirectory(tests)\n",
    "src/CMakeLists.txt": (
        "add_library(core STATIC\n"
        "    core/listed.cpp core/listed.h\n"
        "    ${CMAKE_CURRENT_SOURCE_DIR}/core/current.cpp\n"
        "    # core/commented.cpp is only mentioned\n"
        "    ${PROJECT_SOURCE_DIR}/src/core/from_root.h)\n"
        "file(GLOB extra CONFIGURE_DEPENDS ui/*.qml)\n"),
    "src/cmake/more.cmake": "set(more ${KWITOMAT_SRC}/core/from_module.cpp)\n",
    "src/core/listed.cpp": "", "src/core/listed.h": "", "src/core/current.cpp": "",
    "src/core/from_root.h": "", "src/core/from_module.cpp": "",
    "src/core/commented.cpp": "", "src/core/forgotten.h": "", "src/ui/Globbed.qml": "",
    # Another folder's name for it is not this one's.
    "tests/CMakeLists.txt": "add_executable(t listed_test.cpp)\nset(q tst_screen.qml)\n",
    "tests/listed_test.cpp": "", "tests/ui/tst_screen.qml": "",
    "tests/ui/UiTestCase.qml": "",
    "src/core/notes.txt": "",
}
EXPECTED = [
    "src/CMakeLists.txt:6: a glob; list the files by name",
    "src/core/commented.cpp: in no CMake list, so never built",
    "src/core/forgotten.h: in no CMake list, so never built",
    "src/ui/Globbed.qml: in no CMake list, so never built",
    "tests/ui/tst_screen.qml: in no CMake list, so never built",
]

failures = []
with tempfile.TemporaryDirectory() as folder:
    tree = pathlib.Path(folder)
    for name, text in TREE.items():
        (tree / name).parent.mkdir(parents=True, exist_ok=True)
        (tree / name).write_text(text)
    run = subprocess.run([sys.executable, str(CHECK), str(tree)], capture_output=True, text=True)
    if run.returncode != 1:
        failures.append(f"exit {run.returncode} on the small tree, expected 1")
    if run.stdout.splitlines() != EXPECTED:
        failures.append("found:\n  " + "\n  ".join(run.stdout.splitlines()) +
                        "\nexpected:\n  " + "\n  ".join(EXPECTED))

clean = subprocess.run([sys.executable, str(CHECK)], capture_output=True, text=True)
if clean.returncode != 0:
    failures.append("the product:\n" + clean.stdout)

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("check-cmake-lists: small tree and product as expected")
