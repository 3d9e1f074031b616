// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <optional>

namespace kwitomat {

namespace stubs {
Q_NAMESPACE

// Which stubs of the paper form carry the text: both, the upper one only, the lower one only.
// C++ and QML (as Odcinek.Oba, Odcinek.Gorny, Odcinek.Dolny) hold the choice as this type; its
// texts exist only where it is stored or read (the JSON job, the history, the command line).
enum class Odcinek { Oba, Gorny, Dolny };
Q_ENUM_NS(Odcinek)

} // namespace stubs

using stubs::Odcinek;

// "oba", "gorny" or "dolny": the choice as the stored files and the JSON job write it.
QString odcinekText(Odcinek odcinek);
// The choice a stored text names; nothing for any other text.
std::optional<Odcinek> odcinekFromText(const QString& text);

// Whether the upper or the lower stub carries the text.
constexpr bool printsUpperStub(Odcinek odcinek) {
    return odcinek != Odcinek::Dolny;
}
constexpr bool printsLowerStub(Odcinek odcinek) {
    return odcinek != Odcinek::Gorny;
}

} // namespace kwitomat
