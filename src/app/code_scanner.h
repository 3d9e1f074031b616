// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace kwitomat {

// The texts of the QR codes on a bill, or why there are none.
struct CodeScan {
    QStringList codes;
    QString refusal; // one Polish sentence; empty when codes were found
};

// Finds the QR codes in a picture (PNG, JPEG, or any other format Qt reads) or on the pages of
// a PDF, each page drawn with Qt PDF first. A code's bytes are read as UTF-8, as the banks'
// recommendation has them; a code that is not UTF-8 is read as ZXing guesses.
CodeScan scanBill(const QByteArray& bytes);

// The QR codes in one picture, in the order ZXing finds them.
QStringList qrCodesIn(const QImage& image);

// The most pages of a PDF searched: a bill's code is on its first pages.
inline constexpr int kMaxScannedPages = 10;

} // namespace kwitomat
