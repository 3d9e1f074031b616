// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture/capture.h"

#include "core/utils/error.h"
#include "features/settings/data/history_entry.h"
#include "features/settings/domain/settings_notifier.h"
#include "features/transfer/domain/transfer_notifier.h"
#include "ui/app_container.h"
#include "ui/router/router.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSaveFile>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat::capture {

namespace {

// Drives one screenshot from inside the application: the stores are seeded and the route pushed
// first, and the rest waits for the window's first frame. From that frame the named function of
// the screen is called, the named popup is opened, and a timer later grabs the picture. Faults in
// seeding or routing are thrown as Error for the caller to report, while faults in the event loop
// are printed and end the loop with exit code 1. A written picture ends it with 0.
void fail(const QString& message) {
    std::fprintf(stderr, "kwitomat_capture: %s\n", qPrintable(message));
    QCoreApplication::exit(1);
}

void applySeed(AppContainer& container, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error(u"cannot read %1"_s.arg(path));
    }
    QJsonParseError error{};
    // Text that does not parse gives an empty object here, so the error is checked before any part
    // of the seed is applied and a broken file changes no store.
    const QJsonObject seed = QJsonDocument::fromJson(file.readAll(), &error).object();
    if (error.error != QJsonParseError::NoError) {
        throw Error(u"%1: %2"_s.arg(path, error.errorString()));
    }
    SettingsNotifier& settings = *container.settingsStateProvider();
    if (seed.contains(u"settings"_s)) {
        settings.update(seed.value(u"settings"_s).toObject().toVariantMap());
    }
    const QJsonArray history = seed.value(u"history"_s).toArray();
    for (const QJsonValue& entry : history) {
        // The decoder takes JSON text, so each element is written back as compact JSON first.
        // Entries are added in the order of the file.
        settings.addHistoryEntry(HistoryEntry::decode(
            QString::fromUtf8(QJsonDocument(entry.toObject()).toJson(QJsonDocument::Compact))));
    }
    if (seed.contains(u"transfer"_s)) {
        const QJsonObject t = seed.value(u"transfer"_s).toObject();
        // Missing keys and values that are not text become empty fields, so an amount has to be
        // quoted: "12,50" fills the field, the bare number 12.5 leaves it empty. The currency
        // falls back to PLN and the stub to Oba, also for a stub word that odcinekFromText does
        // not know.
        TransferFormState::Fields fields;
        fields.odbiorca = t.value(u"odbiorca"_s).toString();
        fields.odbiorcaCd = t.value(u"odbiorcaCd"_s).toString();
        fields.konto = t.value(u"konto"_s).toString();
        fields.waluta = t.value(u"waluta"_s).toString(u"PLN"_s);
        fields.kwota = t.value(u"kwota"_s).toString();
        fields.tytul1 = t.value(u"tytul1"_s).toString();
        fields.tytul2 = t.value(u"tytul2"_s).toString();
        fields.odcinek =
            odcinekFromText(t.value(u"odcinek"_s).toString(u"oba"_s)).value_or(Odcinek::Oba);
        container.transferFormProvider()->loadFromHistory(fields);
    }
}

void writePng(QQuickWindow* window, const QString& path) {
    const QImage image = window->grabWindow();
    QSaveFile out(path);
    // An empty grab stops before the file is opened, and QSaveFile replaces the target only in
    // commit(), so a failure on the way leaves no half-written PNG there.
    if (image.isNull() || !out.open(QIODevice::WriteOnly) || !image.save(&out, "PNG") ||
        !out.commit()) {
        fail(u"cannot write %1"_s.arg(path));
        return;
    }
    QCoreApplication::exit(0);
}

void callOnScreen(QQuickWindow* window, const Request& request) {
    if (request.call.isEmpty()) {
        return;
    }
    QObject* stack = window->findChild<QObject*>(u"screenStack"_s);
    auto* screen = stack != nullptr ? stack->property("currentItem").value<QObject*>() : nullptr;
    // Read inside an array: a bare number or text is no JSON document of its own to Qt.
    const QByteArray json = '[' + request.callArgument.toUtf8() + ']';
    const QJsonArray read = QJsonDocument::fromJson(json).array();
    // An argument of 5 is read as [5] and passed as the number 5; an empty one is read as [] and
    // passed as an invalid QVariant.
    const QVariant arg = read.isEmpty() ? QVariant() : read.at(0).toVariant();
    QVariant result;
    if (screen == nullptr ||
        !QMetaObject::invokeMethod(screen, request.call.toUtf8().constData(),
                                   Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, arg))) {
        fail(u"the screen has no function %1"_s.arg(request.call));
    }
}

void openOnScreen(QQuickWindow* window, const Request& request) {
    if (request.open.isEmpty()) {
        return;
    }
    auto* target = window->findChild<QObject*>(request.open);
    // A combo box opens its list.
    if (auto* list = target != nullptr ? target->property("popup").value<QObject*>() : nullptr) {
        target = list;
    }
    // A name that matched no object and an object without an open() method end in the same
    // message.
    if (target == nullptr || !QMetaObject::invokeMethod(target, "open")) {
        fail(u"nothing named %1 opens"_s.arg(request.open));
    }
}

} // namespace

void prepare(AppContainer& container, const Request& request) {
    // Seeding comes before the push, so the stores are filled by the time the router moves.
    if (!request.seedFile.isEmpty()) {
        applySeed(container, request.seedFile);
    }
    if (request.route != u"/" && !container.routerProvider()->push(request.route)) {
        throw Error(u"unknown route %1"_s.arg(request.route));
    }
}

void start(QQmlApplicationEngine& engine, const Request& request) {
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (window == nullptr) {
        fail(u"no window"_s);
        return;
    }
    // Counted from the first frame, long enough for every animation to settle.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [=] {
        // With the threaded render loop a second frame may already be queued.
        if (!*connection) {
            return;
        }
        // The handle is shared because the lambda is created before connect() returns it. Emptying
        // it after the disconnect is what makes a call that was already queued stop at the check
        // above.
        QObject::disconnect(*connection);
        *connection = {};
        // The virtual display starts its pointer at the screen's centre, where it would hover a
        // control and leave its tooltip over the picture.
        if (QScreen* screen = window->screen()) {
            // bottomRight() is the last pixel still on the screen: (1279, 799) for a screen of
            // 1280 by 800 at the origin.
            QCursor::setPos(screen, screen->geometry().bottomRight());
        }
        callOnScreen(window, request);
        openOnScreen(window, request);
        // The lambda takes its own copies, since the caller's request and the closure running now
        // may both be gone when the timer fires. With the window as context, the timer is dropped
        // if the window is destroyed.
        QTimer::singleShot(800, window, [window, request] { writePng(window, request.output); });
    });
}

} // namespace kwitomat::capture
