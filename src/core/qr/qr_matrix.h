// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <vector>

namespace kwitomat {

// The modules of one QR code symbol, encoded by libqrencode in byte mode with error correction
// level L (the payment recommendation's choice: the most data per module). The matrix holds the
// symbol alone; whoever draws it leaves kQuietZone light modules on every side.
class QrMatrix {
public:
    static constexpr int kQuietZone = 4;

    // The smallest symbol that holds the bytes. Throws Error when they do not fit any version.
    static QrMatrix encode(const QByteArray& data);

    // Modules per side, without the quiet zone.
    [[nodiscard]] int size() const { return m_size; }
    [[nodiscard]] int version() const { return m_version; }
    [[nodiscard]] bool isDark(int x, int y) const {
        return m_modules[std::size_t(y) * std::size_t(m_size) + std::size_t(x)] != 0;
    }

    // Modules per side with the quiet zone on both sides.
    [[nodiscard]] int sizeWithQuietZone() const { return m_size + 2 * kQuietZone; }

private:
    int m_size = 0;
    int m_version = 0;
    std::vector<unsigned char> m_modules; // row by row, 1 for dark
};

} // namespace kwitomat
