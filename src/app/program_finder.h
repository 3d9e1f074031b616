// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace kwitomat {

// The path of a program that belongs to this one: beside it in a build tree, else where the
// install put it (`fromBindir`, relative to this program's folder). Empty when it is in
// neither place or cannot be run.
std::string findProgram(const char* name, const char* fromBindir);

} // namespace kwitomat
