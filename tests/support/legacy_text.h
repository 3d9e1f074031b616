// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>
#include <iconv.h>

namespace kwitomat::testing {

// The text in a legacy encoding ("WINDOWS-1250", "ISO-8859-2"), as a spreadsheet saves it,
// encoded by glibc independently of the program's own reading.
inline QByteArray legacyBytes(const QString& text, const char* encoding) {
    const iconv_t cd = ::iconv_open(encoding, "UTF-8");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << encoding;
    QByteArray in = text.toUtf8();
    QByteArray out(in.size() + 1, '\0');
    char* inAt = in.data();
    std::size_t inLeft = std::size_t(in.size());
    char* outAt = out.data();
    std::size_t outLeft = std::size_t(out.size());
    EXPECT_NE(::iconv(cd, &inAt, &inLeft, &outAt, &outLeft), std::size_t(-1))
        << text.toStdString() << " in " << encoding;
    ::iconv_close(cd);
    out.truncate(out.size() - qsizetype(outLeft));
    return out;
}

} // namespace kwitomat::testing
