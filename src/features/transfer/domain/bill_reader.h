// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/invoice/found_transfer.h"

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

namespace kwitomat {

// Reads the transfer a bill asks for: an e-invoice's XML or a payment code's text at once, a
// picture or a PDF through the code scanner program (kwitomat-skaner), which runs as a child
// process so that neither the window's thread waits for it nor the window loads ZXing. One
// reading at a time; a new one ends the one before, whose answer is then never given.
class BillReader : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    using Done = std::function<void(const BillReading&)>;

    // `scanner` is the path of kwitomat-skaner; empty when it was not found, and then
    // pictures and PDFs are refused with a message saying so.
    explicit BillReader(QString scanner, QObject* parent = nullptr);
    ~BillReader() override;

    [[nodiscard]] bool busy() const { return m_process != nullptr; }
    [[nodiscard]] const QString& scanner() const { return m_scanner; }

    // `done` runs once with the reading, on this object's thread and never before read()
    // has returned.
    void read(const QByteArray& bytes, Done done);
    // Ends a running reading; its `done` is not called.
    void cancel();

signals:
    void busyChanged();

private:
    void finishScan();
    void answer(const BillReading& reading);

    QString m_scanner;
    // Owned while it runs; handed to deleteLater when done.
    std::unique_ptr<QProcess> m_process;
    QTimer m_timeout;
    Done m_done;
    // Counts the readings begun and ended, so that a queued answer knows whether it is still due.
    quint64 m_reading = 0;
};

} // namespace kwitomat
