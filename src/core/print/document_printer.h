// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/utils/error.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

namespace kwitomat {

// One print queue as the print service lists it.
struct PrinterInfo {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(bool isDefault MEMBER isDefault CONSTANT)

public:
    QString name;        // the queue's name, what a job is sent to
    QString description; // what the user reads; the name when the queue has no description
    bool isDefault = false;
    bool operator==(const PrinterInfo&) const = default;
};

struct PrintRequest {
    static constexpr int kMaxCopies = 99;

    QString printer; // empty: the service's default printer
    int copies = 1;  // 1 to kMaxCopies
    QString title;   // the job's name in the printer's queue
};

struct PrintedJob {
    int id = 0;
    PrinterInfo printer; // where it went: the one asked for, or the default
};

// The print service could not be reached at all (not running, not installed, no network): no
// printer is known, and nothing was sent. Its text is the technical one; the window words it
// for the user.
class PrintServiceUnreachable : public Error {
public:
    using Error::Error;
};

// Sends finished PDF documents to a printer at their true size: A4, never scaled or fitted to the
// printer's margins, so every character stays in its cell. Behind an interface so the pipeline's
// tests record jobs instead of printing them. Calls block; callers keep them off the UI thread.
class DocumentPrinter {
public:
    virtual ~DocumentPrinter() = default;

    // The printers there are, the default one marked. Throws PrintServiceUnreachable when the
    // print service cannot be reached, Error when it answers with a failure.
    virtual QList<PrinterInfo> printers() = 0;
    // Sends the bytes as one job and returns once the service has accepted it. Throws
    // PrintServiceUnreachable when the service cannot be reached, Error (its text says why) when
    // the service refused the job.
    virtual PrintedJob print(const QByteArray& pdf, const PrintRequest& request) = 0;
};

} // namespace kwitomat
