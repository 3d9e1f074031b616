// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/print/cups_printer.h"

#include "core/print/cups_library.h"
#include "core/utils/error.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

// How long a connection to the server may take to open; the server is local or on the LAN.
constexpr int kConnectTimeoutMs = 15000;

// The deleter reaches httpClose through the loaded function table, so it carries a pointer to it.
// That pointer stays valid because CupsLibrary::get() hands out a reference to a static object.
// unique_ptr skips the deleter for a null connection.
struct HttpClose {
    const CupsLibrary* cups;
    void operator()(http_t* http) const { cups->httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

QString serverName(const CupsLibrary& cups) {
    return QString::fromLocal8Bit(cups.cupsServer());
}

// Host, port and encryption all come from libcups' own settings. With no address list and
// AF_UNSPEC the host is looked up here, as IPv4 or IPv6; the 1 asks for a blocking connection.
Connection connectToServer(const CupsLibrary& cups) {
    http_t* http = cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC,
                                     cups.cupsEncryption(), 1, kConnectTimeoutMs, nullptr);
    if (http == nullptr) {
        throw PrintServiceUnreachable(
            u"nie można połączyć się z serwerem wydruku CUPS (%1)"_s.arg(serverName(cups)));
    }
    return Connection(http, HttpClose{&cups});
}

// The last request's failure in words for the user, with the server's own text where ours
// would say less.
QString lastFailure(const CupsLibrary& cups) {
    // Reads libcups' last error, so it has to run before another request replaces that state.
    const QString detail = QString::fromUtf8(cups.cupsLastErrorString());
    switch (cups.cupsLastError()) {
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return u"serwer wydruku CUPS (%1) nie odpowiada"_s.arg(serverName(cups));
    case IPP_STATUS_ERROR_NOT_FOUND:
        return u"drukarka nie istnieje (%1)"_s.arg(detail);
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return u"drukarka nie przyjmuje zadań (%1)"_s.arg(detail);
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
        return u"brak uprawnień do drukowania (%1)"_s.arg(detail);
    default:
        return u"serwer wydruku odrzucił zadanie (%1)"_s.arg(detail);
    }
}

// Owns an option list that libcups allocates. count and list describe it together and are freed
// together; copying is deleted because two owners would free the same list.
struct Options {
    const CupsLibrary& cups;
    int count = 0;
    cups_option_t* list = nullptr;
    explicit Options(const CupsLibrary& library) : cups(library) {}
    Options(const Options&) = delete;
    Options& operator=(const Options&) = delete;
    ~Options() { cups.cupsFreeOptions(count, list); }
    // cupsAddOption may move the array, hence &list, and returns the new length. It copies the
    // strings, so a temporary value such as QByteArray::number() may go away after the call.
    void add(const char* name, const QByteArray& value) {
        count = cups.cupsAddOption(name, value.constData(), count, &list);
    }
};

} // namespace

QList<PrinterInfo> CupsPrinter::printers() {
    const CupsLibrary& cups = CupsLibrary::get();
    const Connection http = connectToServer(cups);
    cups_dest_t* dests = nullptr;
    // A count of 0 means either no queues or a failed request; only the last error tells them
    // apart.
    const int count = cups.cupsGetDests2(http.get(), &dests);
    // A server without queues answers "not found"; anything else worse is a failure.
    if (count == 0 && cups.cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE &&
        cups.cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) {
        cups.cupsFreeDests(count, dests);
        throw Error(lastFailure(cups));
    }
    QList<PrinterInfo> list;
    for (int i = 0; i < count; ++i) {
        const cups_dest_t& dest = dests[i];
        // Instances (name/instance) carry saved option sets of the same queue; the queue is
        // listed once.
        if (dest.instance != nullptr) {
            continue;
        }
        PrinterInfo info;
        info.name = QString::fromUtf8(dest.name);
        // A queue without printer-info yields a null pointer, which becomes an empty QString and
        // so falls back to the name below.
        info.description =
            QString::fromUtf8(cups.cupsGetOption("printer-info", dest.num_options, dest.options));
        if (info.description.trimmed().isEmpty()) {
            info.description = info.name;
        }
        info.isDefault = dest.is_default != 0;
        list.append(info);
    }
    // The list holds QString copies, so nothing in it points into the freed array.
    cups.cupsFreeDests(count, dests);
    return list;
}

// A given name must match exactly, case included; an unknown one throws even when a default
// exists, so a job never lands on another printer unasked.
PrinterInfo CupsPrinter::choose(const QList<PrinterInfo>& printers, const QString& name) {
    for (const PrinterInfo& printer : printers) {
        if (name.isEmpty() ? printer.isDefault : printer.name == name) {
            return printer;
        }
    }
    if (!name.isEmpty()) {
        throw Error(u"drukarka „%1” nie istnieje w CUPS"_s.arg(name));
    }
    if (printers.isEmpty()) {
        throw Error(u"CUPS nie ma żadnej drukarki"_s);
    }
    throw Error(u"nie wybrano drukarki, a CUPS nie ma drukarki domyślnej"_s);
}

PrintedJob CupsPrinter::print(const QByteArray& pdf, const PrintRequest& request) {
    if (request.copies < 1 || request.copies > PrintRequest::kMaxCopies) {
        throw Error(u"liczba kopii musi być od 1 do %1"_s.arg(PrintRequest::kMaxCopies));
    }
    // printers() opens and closes a connection of its own; the job below uses a second one.
    const PrinterInfo printer = choose(printers(), request.printer);
    const QByteArray queue = printer.name.toUtf8();
    const QByteArray title = request.title.isEmpty() ? "Kwitomat" : request.title.toUtf8();

    const CupsLibrary& cups = CupsLibrary::get();
    Options options(cups);
    options.add("copies", QByteArray::number(request.copies));
    options.add("media", "iso_a4_210x297mm");
    options.add("print-scaling", "none");
    options.add("fit-to-page", "false");

    const Connection http = connectToServer(cups);
    // Job id 0 means nothing was created, so there is nothing to cancel yet. From here on every
    // failure goes through abandon().
    const int job = cups.cupsCreateJob(http.get(), queue.constData(), title.constData(),
                                       options.count, options.list);
    if (job == 0) {
        throw Error(lastFailure(cups));
    }
    // The error text is taken first, because the cancel is a request too and would overwrite it.
    const auto abandon = [&] {
        const QString why = lastFailure(cups);
        cups.cupsCancelJob2(http.get(), queue.constData(), job, 0);
        return Error(why);
    };
    // The final 1 marks this as the job's last document.
    if (cups.cupsStartDocument(http.get(), queue.constData(), job, title.constData(),
                               CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE) {
        throw abandon();
    }
    if (cups.cupsWriteRequestData(http.get(), pdf.constData(), std::size_t(pdf.size())) !=
        HTTP_STATUS_CONTINUE) {
        // Ends the document request still open on this connection before abandon() sends the
        // cancel over it.
        cups.cupsFinishDocument(http.get(), queue.constData());
        throw abandon();
    }
    // Statuses up to IPP_STATUS_OK_EVENTS_COMPLETE are successes, some with remarks; only higher
    // ones count as a refusal.
    if (cups.cupsFinishDocument(http.get(), queue.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        throw abandon();
    }
    return {job, printer};
}

} // namespace kwitomat
