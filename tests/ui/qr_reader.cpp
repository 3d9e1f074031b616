// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// QML singleton QrReader in "KwitomatTest": reads QR codes from pictures with zbarimg, so a
// screen test can check that what the window shows decodes, instead of trusting the drawing.

#include "../support/qr_codes.h"

#include <QCoreApplication>
#include <QObject>
#include <QQmlEngine>

namespace {

class QrReader : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Every code zbarimg finds in the picture, as UTF-8 text; empty when none is found or the
    // tool cannot run.
    Q_INVOKABLE QStringList read(const QString& picturePath) const {
        return kwitomat::test::readQrCodes(picturePath).value_or(QStringList());
    }
};

void registerQrReader() {
    qmlRegisterSingletonType<QrReader>(
        "KwitomatTest", 1, 0, "QrReader",
        [](QQmlEngine* engine, QJSEngine*) -> QObject* { return new QrReader(engine); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerQrReader)

#include "qr_reader.moc"
