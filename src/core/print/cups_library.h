// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cups/cups.h>

namespace kwitomat {

// The functions of libcups that printing calls, loaded when printing first needs them. libcups
// brings some thirty libraries (TLS, Kerberos, D-Bus, Avahi) that every `kwitomat render` and
// every window start would otherwise load for nothing.
struct CupsLibrary {
    decltype(&::cupsServer) cupsServer;
    decltype(&::ippPort) ippPort;
    decltype(&::cupsEncryption) cupsEncryption;
    decltype(&::httpConnect2) httpConnect2;
    decltype(&::httpClose) httpClose;
    decltype(&::cupsLastError) cupsLastError;
    decltype(&::cupsLastErrorString) cupsLastErrorString;
    decltype(&::cupsAddOption) cupsAddOption;
    decltype(&::cupsFreeOptions) cupsFreeOptions;
    decltype(&::cupsGetOption) cupsGetOption;
    decltype(&::cupsGetDests2) cupsGetDests2;
    decltype(&::cupsFreeDests) cupsFreeDests;
    decltype(&::cupsCreateJob) cupsCreateJob;
    decltype(&::cupsCancelJob2) cupsCancelJob2;
    decltype(&::cupsStartDocument) cupsStartDocument;
    decltype(&::cupsWriteRequestData) cupsWriteRequestData;
    decltype(&::cupsFinishDocument) cupsFinishDocument;

    // Loads the library once for the process and keeps it. Throws Error when it is missing or
    // lacks a function.
    static const CupsLibrary& get();
};

} // namespace kwitomat
