// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/print/cups_library.h"

#include "core/utils/error.h"

#include <QString>
#include <dlfcn.h>
#include <mutex>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

// The soname of the ABI the headers describe; libcups2 has kept it since CUPS 1.2.
constexpr const char* kSoname = "libcups.so.2";

template <typename Function> void resolve(void* handle, const char* name, Function& slot) {
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr) {
        throw Error(u"biblioteka CUPS (%1) nie ma funkcji %2"_s.arg(QString::fromLatin1(kSoname),
                                                                    QString::fromLatin1(name)));
    }
    slot = reinterpret_cast<Function>(symbol); // NOLINT(*-reinterpret-cast): how dlsym is used
}

CupsLibrary load() {
    // Never closed: the library's own state (its connection cache) lives as long as the process.
    void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        throw Error(u"nie można wczytać biblioteki CUPS (%1): %2"_s.arg(
            QString::fromLatin1(kSoname), QString::fromLocal8Bit(dlerror())));
    }
    CupsLibrary cups{};
#define KWITOMAT_RESOLVE(name) resolve(handle, #name, cups.name)
    KWITOMAT_RESOLVE(cupsServer);
    KWITOMAT_RESOLVE(ippPort);
    KWITOMAT_RESOLVE(cupsEncryption);
    KWITOMAT_RESOLVE(httpConnect2);
    KWITOMAT_RESOLVE(httpClose);
    KWITOMAT_RESOLVE(cupsLastError);
    KWITOMAT_RESOLVE(cupsLastErrorString);
    KWITOMAT_RESOLVE(cupsAddOption);
    KWITOMAT_RESOLVE(cupsFreeOptions);
    KWITOMAT_RESOLVE(cupsGetOption);
    KWITOMAT_RESOLVE(cupsGetDests2);
    KWITOMAT_RESOLVE(cupsFreeDests);
    KWITOMAT_RESOLVE(cupsCreateJob);
    KWITOMAT_RESOLVE(cupsCancelJob2);
    KWITOMAT_RESOLVE(cupsStartDocument);
    KWITOMAT_RESOLVE(cupsWriteRequestData);
    KWITOMAT_RESOLVE(cupsFinishDocument);
#undef KWITOMAT_RESOLVE
    return cups;
}

} // namespace

const CupsLibrary& CupsLibrary::get() {
    static std::mutex mutex;
    static std::optional<CupsLibrary> loaded;
    const std::lock_guard lock(mutex);
    // A failed load is tried again next time: the user may install libcups meanwhile.
    if (!loaded) {
        loaded = load();
    }
    return *loaded;
}

} // namespace kwitomat
