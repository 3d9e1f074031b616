// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A print service in memory: the printers it lists, and every job it was given.

#include "core/print/document_printer.h"
#include "core/utils/error.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <mutex>
#include <optional>

namespace kwitomat::test {

class RecordingPrinter : public DocumentPrinter {
public:
    QList<PrinterInfo> printers() override {
        const std::lock_guard lock(m_mutex);
        fail();
        return list;
    }

    PrintedJob print(const QByteArray& pdf, const PrintRequest& request) override {
        const std::lock_guard lock(m_mutex);
        fail();
        printed.append(pdf);
        requests.append(request);
        for (const PrinterInfo& p : std::as_const(list)) {
            if (p.name == request.printer || (request.printer.isEmpty() && p.isDefault)) {
                return {int(printed.size()), p};
            }
        }
        throw Error(QStringLiteral("drukarka nie istnieje (%1)").arg(request.printer));
    }

    // Set between runs, read after them; the lock covers the worker thread's calls.
    QList<PrinterInfo> list;
    std::optional<QString> failWith;
    // failWith as a service that does not answer at all rather than one that refuses.
    bool unreachable = false;
    QList<QByteArray> printed;
    QList<PrintRequest> requests;

private:
    void fail() const {
        if (failWith && unreachable) {
            throw PrintServiceUnreachable(*failWith);
        }
        if (failWith) {
            throw Error(*failWith);
        }
    }

    std::mutex m_mutex;
};

} // namespace kwitomat::test
