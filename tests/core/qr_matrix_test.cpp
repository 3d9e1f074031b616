// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/qr/qr_matrix.h"
#include "core/utils/error.h"
#include "support/qr_codes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace kwitomat;

namespace {

// The symbol with its quiet zone as a plain PBM picture, `scale` pixels per module.
QByteArray pbm(const QrMatrix& matrix, int scale) {
    const int quiet = QrMatrix::kQuietZone;
    const int side = (matrix.size() + 2 * quiet) * scale;
    QByteArray out = "P1\n" + QByteArray::number(side) + ' ' + QByteArray::number(side) + '\n';
    for (int py = 0; py < side; ++py) {
        for (int px = 0; px < side; ++px) {
            const int x = px / scale - quiet;
            const int y = py / scale - quiet;
            const bool inside = x >= 0 && y >= 0 && x < matrix.size() && y < matrix.size();
            out += (inside && matrix.isDark(x, y)) ? '1' : '0';
        }
        out += '\n';
    }
    return out;
}

// What zbarimg reads from the picture.
QStringList decode(const QByteArray& picture) {
    QTemporaryDir dir;
    QFile file(dir.filePath(u"code.pbm"_s));
    if (!file.open(QIODevice::WriteOnly) || file.write(picture) != picture.size()) {
        ADD_FAILURE() << "cannot write the picture";
        return {};
    }
    file.close();
    const std::optional<QStringList> codes = test::readQrCodes(file.fileName());
    EXPECT_TRUE(codes.has_value()) << "zbarimg failed";
    return codes.value_or(QStringList());
}

TEST(QrMatrix, DecodesBackToTheBytesItWasGiven) {
    const QByteArray payloads[] = {
        "|PL|61109010140000071219812874|012345|Jan Kowalski|Czynsz|||",
        u"|PL|61109010140000071219812874|999999|Łukasz Żółć Śląsk|Opłata za śmieci, źródło ńą|||"_s
            .toUtf8(),
        // The longest payload the recommendation allows.
        QByteArray(160, 'A'),
    };
    for (const QByteArray& payload : payloads) {
        SCOPED_TRACE(payload.toStdString());
        const QrMatrix matrix = QrMatrix::encode(payload);
        ASSERT_EQ(matrix.size(), 17 + 4 * matrix.version());
        EXPECT_EQ(decode(pbm(matrix, 4)), QStringList{QString::fromUtf8(payload)});
    }
}

TEST(QrMatrix, ErrorCorrectionLevelLKeepsTheSymbolSmall) {
    // 106 bytes still fit version 5 at level L; level M would need version 6.
    EXPECT_EQ(QrMatrix::encode(QByteArray(106, 'x')).version(), 5);
    EXPECT_EQ(QrMatrix::encode(QByteArray(107, 'x')).version(), 6);
    // 160 bytes, the payload's ceiling, stay within version 8 (49 modules).
    EXPECT_EQ(QrMatrix::encode(QByteArray(160, 'x')).version(), 8);
}

TEST(QrMatrix, TooMuchDataIsAnErrorNotACrash) {
    EXPECT_THROW(QrMatrix::encode(QByteArray(3000, 'x')), Error);
}

} // namespace
