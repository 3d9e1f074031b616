// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Shorthands for the qpdf objects the PDF writer library builds most (core/pdf/font_subset.cpp,
// core/pdf/pdf_document_writer.cpp); only the library includes qpdf.

#include <qpdf/QPDFObjectHandle.hh>

namespace kwitomat::qpdf_objects {

inline QPDFObjectHandle name(const char* value) {
    return QPDFObjectHandle::newName(value);
}

inline QPDFObjectHandle integer(long long value) {
    return QPDFObjectHandle::newInteger(value);
}

} // namespace kwitomat::qpdf_objects
