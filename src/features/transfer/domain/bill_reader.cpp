// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/transfer/domain/bill_reader.h"

#include "core/invoice/bill_input.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

BillReader::BillReader(QString scanner, QObject* parent)
    : QObject(parent), m_scanner(std::move(scanner)) {
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(kScannerTimeoutMs);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        answer(BillReading::refused(u"Odczyt kodu QR trwał zbyt długo i został przerwany"_s));
    });
}

BillReader::~BillReader() {
    cancel();
}

void BillReader::cancel() {
    m_done = nullptr;
    ++m_reading;
    m_timeout.stop();
    if (m_process) {
        QProcess* process = m_process.release();
        process->disconnect(this);
        if (process->state() != QProcess::NotRunning) {
            // A scanner still at work is stopped at once; SIGKILL makes the wait short.
            process->kill();
            process->waitForFinished(1000);
        }
        // This may run inside one of the process's own signals, so it goes later; as a child it
        // also goes with this reader when no event loop runs any more.
        process->setParent(this);
        process->deleteLater();
        emit busyChanged();
    }
}

void BillReader::answer(const BillReading& reading) {
    Done done = std::move(m_done);
    cancel();
    if (done) {
        done(reading);
    }
}

void BillReader::read(const QByteArray& bytes, Done done) {
    cancel();
    m_done = std::move(done);
    // Answered on the next turn of the event loop, and only if no other reading (or a cancel)
    // came in between: that one's `done` is not this one's.
    const auto later = [this, current = m_reading](BillReading reading) {
        QMetaObject::invokeMethod(
            this,
            [this, current, reading = std::move(reading)] {
                if (current == m_reading) {
                    answer(reading);
                }
            },
            Qt::QueuedConnection);
    };
    if (bytes.trimmed().isEmpty()) {
        later(BillReading::refused(u"Plik jest pusty"_s));
        return;
    }
    if (bytes.size() > kMaxBillBytes) {
        later(BillReading::refused(u"Plik jest za duży (ponad 64 MB)"_s));
        return;
    }
    if (std::optional<BillReading> reading = readTextBill(bytes)) {
        later(std::move(*reading));
        return;
    }
    if (m_scanner.isEmpty()) {
        later(BillReading::refused(
            u"Brak programu kwitomat-skaner, który odczytuje kody QR z obrazów i plików PDF"_s));
        return;
    }
    m_process = std::make_unique<QProcess>();
    m_process->setProgram(m_scanner);
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    connect(m_process.get(), &QProcess::finished, this, &BillReader::finishScan);
    // Without a pipe or a fork, start() itself says so, before it returns: the answer waits
    // for the next turn like the others.
    connect(m_process.get(), &QProcess::errorOccurred, this,
            [this, later](QProcess::ProcessError e) {
                if (e == QProcess::FailedToStart) {
                    later(BillReading::refused(u"Nie można uruchomić programu %1: %2"_s.arg(
                        m_scanner, m_process->errorString())));
                }
            });
    m_process->start(QIODevice::ReadWrite);
    if (m_process->state() != QProcess::NotRunning) {
        m_process->write(bytes);
        m_process->closeWriteChannel();
    }
    m_timeout.start();
    emit busyChanged();
}

void BillReader::finishScan() {
    QProcess& process = *m_process;
    const QByteArray out = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        QString why = QString::fromUtf8(process.readAllStandardError()).trimmed();
        if (why.isEmpty()) {
            why = u"Nie udało się odczytać kodu QR z pliku"_s;
        }
        // The scanner speaks in the command line's lower-case lines; a message starts upper.
        why[0] = why[0].toUpper();
        answer(BillReading::refused(why));
        return;
    }
    QStringList codes;
    for (const QJsonValue& code : QJsonDocument::fromJson(out).array()) {
        codes.append(code.toString());
    }
    answer(readScannedCodes(codes));
}

} // namespace kwitomat
