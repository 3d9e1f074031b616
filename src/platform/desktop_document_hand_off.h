// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "features/transfer/domain/document_hand_off.h"

namespace kwitomat {

// Opens the saved PDF in the desktop's default viewer, from where the user prints or shares it.
class DesktopDocumentHandOff : public DocumentHandOff {
public:
    void handOff(const QString& path, const QByteArray& bytes, const QString& fileName) override;
};

} // namespace kwitomat
