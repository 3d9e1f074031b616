// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/pdf/pdf_writer_library.h"

#include "core/utils/error.h"

#include <cstring>
#include <dlfcn.h>
#include <unistd.h>
#include <variant>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat::pdf_writer_library {

namespace {

// Where the library is looked for, in order: a build tree's programs and tests use the one built
// beside them (never an older installed one), an installed program the one its package put in
// its private folder. A build made for installing leaves the build tree out.
constexpr const char* kPlaces[] = {
#ifdef KWITOMAT_PDF_WRITER_BUILT
    KWITOMAT_PDF_WRITER_BUILT,
#endif
    KWITOMAT_PDF_WRITER_INSTALLED,
};

QString failure(const QString& why) {
    return u"Nie udało się zapisać PDF: "_s + why;
}

// The write function, or why there is none.
std::variant<WriteFunction, QString> load() {
    const char* path = nullptr;
    for (const char* place : kPlaces) {
        if (access(place, R_OK) == 0) {
            path = place;
            break;
        }
    }
    if (path == nullptr) {
        return failure(u"brak biblioteki zapisu PDF (%1); zainstaluj program ponownie."_s.arg(
            QString::fromLocal8Bit(KWITOMAT_PDF_WRITER_INSTALLED)));
    }
    // Never closed: qpdf's own state lives as long as the process.
    void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return failure(u"nie można wczytać biblioteki zapisu PDF: %1"_s.arg(
            QString::fromLocal8Bit(dlerror())));
    }
    // NOLINTBEGIN(*-reinterpret-cast): how dlsym is used
    auto version = reinterpret_cast<VersionFunction>(dlsym(handle, kVersionSymbol));
    auto write = reinterpret_cast<WriteFunction>(dlsym(handle, kWriteSymbol));
    // NOLINTEND(*-reinterpret-cast)
    // The library reads this program's objects directly: any other build of it must not.
    if (version == nullptr || write == nullptr || std::strcmp(version(), KWITOMAT_VERSION) != 0) {
        return failure(u"biblioteka zapisu PDF (%1) nie pasuje do tej wersji programu (%2)."_s.arg(
            QString::fromLocal8Bit(path), QStringLiteral(KWITOMAT_VERSION)));
    }
    return write;
}

} // namespace

QByteArray write(const PdfDocument& document) {
    static const std::variant<WriteFunction, QString> library = load();
    if (const auto* why = std::get_if<QString>(&library)) {
        throw Error(*why);
    }
    QByteArray bytes;
    QString error;
    if (!std::get<WriteFunction>(library)(&document, &bytes, &error)) {
        throw Error(error);
    }
    return bytes;
}

} // namespace kwitomat::pdf_writer_library
