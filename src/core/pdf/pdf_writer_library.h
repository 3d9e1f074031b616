// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

namespace kwitomat {

class PdfDocument;

// qpdf, which writes the documents, links GnuTLS and its kin: nine libraries that every start of
// the window and every command that writes no PDF would load for nothing. So the writing lives in
// a library of its own, libkwitomat-pdf-writer.so (core/pdf/pdf_document_writer.cpp), opened when
// the first document is written and kept for the life of the process.
namespace pdf_writer_library {

// The library's entry points, with C names: false with the message set when writing failed.
using WriteFunction = bool (*)(const PdfDocument* document, QByteArray* bytes, QString* error);
using VersionFunction = const char* (*)();
inline constexpr const char* kWriteSymbol = "kwitomat_write_pdf";
inline constexpr const char* kVersionSymbol = "kwitomat_pdf_writer_version";

// Writes the document through the library. Throws Error when the library cannot be opened, is
// of another version than this program, or fails to write.
QByteArray write(const PdfDocument& document);

} // namespace pdf_writer_library

} // namespace kwitomat
