// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/qr/qr_matrix.h"

#include "core/utils/error.h"

#include <memory>
#include <mutex>
#include <qrencode.h>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

QrMatrix QrMatrix::encode(const QByteArray& data) {
    // libqrencode keeps shared tables that are only safe across threads when it was built with
    // pthreads; documents are made on worker threads while the preview draws on the UI thread.
    static std::mutex encoderMutex;
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(nullptr, &QRcode_free);
    {
        const std::lock_guard lock(encoderMutex);
        code.reset(QRcode_encodeData(int(data.size()),
                                     reinterpret_cast<const unsigned char*>(data.constData()), 0,
                                     QR_ECLEVEL_L));
    }
    if (!code) {
        throw Error(u"Nie udało się utworzyć kodu QR."_s);
    }

    QrMatrix matrix;
    matrix.m_size = code->width;
    matrix.m_version = code->version;
    const auto count = std::size_t(code->width) * std::size_t(code->width);
    matrix.m_modules.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        matrix.m_modules[i] = code->data[i] & 1U; // the other bits say what the module is for
    }
    return matrix;
}

} // namespace kwitomat
