/*
 * Drives the window from environment variables: lays a JSON seed into the container's stores,
 * opens a route, then saves a picture or prints timing figures and ends the process. prepare()
 * works on the container and start() on the engine's root window, so prepare() has to run first
 * for its data to be in the first frame. In start() both modes wait for a swapped frame and go on
 * through single-shot timers, so they need a running event loop. A bad seed, route or screen call
 * is only reported on stderr.
 */
#include "app/capture.h"

#include "ui/router/router.h"
#include "core/utils/error.h"
#include "features/settings/data/history_entry.h"
#include "features/settings/domain/settings_notifier.h"
#include "features/transfer/domain/transfer_notifier.h"
#include "ui/app_container.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSaveFile>
#include <QTimer>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat::capture {

namespace {

QString env(const char* name) {
    return qEnvironmentVariable(name);
}

void fail(const QString& message) {
    std::fprintf(stderr, "kwitomat: %s\n", qPrintable(message));
    QCoreApplication::exit(1);
}

void applySeed(AppContainer& container, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error(u"cannot read %1"_s.arg(path));
    }
    QJsonParseError error{};
    // Parsed before any store is touched, so malformed text changes nothing. Valid JSON with an
    // array at the top gives an empty object and seeds nothing, without an error.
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
        settings.addHistoryEntry(HistoryEntry::decode(
            QString::fromUtf8(QJsonDocument(entry.toObject()).toJson(QJsonDocument::Compact))));
    }
    if (seed.contains(u"transfer"_s)) {
        const QJsonObject t = seed.value(u"transfer"_s).toObject();
        // toString() converts no numbers: "kwota": 100 gives an empty text, "kwota": "100" gives
        // 100. The defaults of waluta and odcinek also stand in for a value of another type.
        TransferFormState::Fields fields;
        fields.odbiorca = t.value(u"odbiorca"_s).toString();
        fields.odbiorcaCd = t.value(u"odbiorcaCd"_s).toString();
        fields.konto = t.value(u"konto"_s).toString();
        fields.waluta = t.value(u"waluta"_s).toString(u"PLN"_s);
        fields.kwota = t.value(u"kwota"_s).toString();
        fields.tytul1 = t.value(u"tytul1"_s).toString();
        fields.tytul2 = t.value(u"tytul2"_s).toString();
        fields.odcinek = t.value(u"odcinek"_s).toString(u"oba"_s);
        container.transferFormProvider()->loadFromHistory(fields);
    }
}

long residentKb() {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            // "VmRSS:" is 6 characters long: "VmRSS:   51234 kB" is cut to "51234 kB" and gives
            // 51234.
            return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

void writePng(QQuickWindow* window, const QString& path) {
    const QImage image = window->grabWindow();
    QSaveFile out(path);
    // The chain stops at the first failure, and QSaveFile replaces the target only in commit(), so
    // a failed picture leaves an earlier file as it was.
    if (image.isNull() || !out.open(QIODevice::WriteOnly) || !image.save(&out, "PNG") ||
        !out.commit()) {
        fail(u"cannot write %1"_s.arg(path));
        // exit() comes back to its caller, so without this return the exit(0) below would
        // overwrite the failure code.
        return;
    }
    QCoreApplication::exit(0);
}

// KWITOMAT_CAPTURE_CALL names a function of the open screen to run before the picture (a
// sheet or a dialog), with KWITOMAT_CAPTURE_ARG as its one argument (JSON, null when unset).
void callOnScreen(QQuickWindow* window) {
    const QString call = env("KWITOMAT_CAPTURE_CALL");
    if (call.isEmpty()) {
        return;
    }
    QObject* stack = window->findChild<QObject*>(u"screenStack"_s);
    auto* screen = stack != nullptr ? stack->property("currentItem").value<QObject*>() : nullptr;
    // A QJsonDocument holds only an object or an array, so a bare value such as 5 reaches the
    // function as null, like malformed text.
    const QVariant arg = QJsonDocument::fromJson(env("KWITOMAT_CAPTURE_ARG").toUtf8()).toVariant();
    QVariant result;
    // QML functions take and return QVariant, so this matches a function with one parameter. A
    // miss is printed and the picture is still taken.
    if (screen == nullptr ||
        !QMetaObject::invokeMethod(screen, call.toUtf8().constData(),
                                   Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, arg))) {
        std::fprintf(stderr, "kwitomat: the screen has no function %s\n", qPrintable(call));
    }
}

} // namespace

void prepare(AppContainer& container) {
    const QString seed = env("KWITOMAT_CAPTURE_SEED");
    if (!seed.isEmpty()) {
        try {
            applySeed(container, seed);
        } catch (const Error& e) {
            std::fprintf(stderr, "kwitomat: seed: %s\n", qPrintable(e.text()));
        }
    }
    const QString route = env("KWITOMAT_ROUTE");
    if (!env("KWITOMAT_SCREENSHOT").isEmpty() && !route.isEmpty() && route != u"/" &&
        !container.routerProvider()->push(route)) {
        std::fprintf(stderr, "kwitomat: unknown route %s\n", qPrintable(route));
    }
}

void start(QQmlApplicationEngine& engine) {
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (window == nullptr) {
        return;
    }
    if (env("KWITOMAT_STARTUP_PROBE") == u"1") {
        const qint64 launchNs = env("KWITOMAT_LAUNCH_NS").toLongLong();
        // connect() returns the handle after the lambda has copied its captures, so both reach it
        // through a shared pointer. With window as the context the lambda runs in the window's
        // thread, though the render thread may emit frameSwapped.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [=] {
            // With the threaded render loop a second frame may already be queued.
            if (!*connection) {
                return;
            }
            QObject::disconnect(*connection);
            *connection = {};
            // Wall clock in millisecond steps, scaled to the unit of launchNs: a launch at
            // 5000000000 and a frame at 5420000000 print 420.0. Without a launch time the result
            // is -1.0.
            const qint64 nowNs = QDateTime::currentMSecsSinceEpoch() * 1000000;
            std::printf("first_frame_ms=%.1f\n",
                        launchNs > 0 ? static_cast<double>(nowNs - launchNs) / 1e6 : -1.0);
            // Flushed at once: a child the graphics stack forks must not inherit the buffer.
            std::fflush(stdout);
            // Resident memory once the first screen has settled.
            QTimer::singleShot(1000, window, [] {
                std::printf("rss_kb=%ld\n", residentKb());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        });
    }
    const QString screenshot = env("KWITOMAT_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        // Counted from the first frame, long enough for every animation to settle.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [=] {
            // With the threaded render loop a second frame may already be queued.
            if (!*connection) {
                return;
            }
            QObject::disconnect(*connection);
            *connection = {};
            // Called before the timer starts, so that whatever it opens has the 800 ms to settle
            // too.
            callOnScreen(window);
            QTimer::singleShot(800, window, [window, screenshot] { writePng(window, screenshot); });
        });
    }
}

} // namespace kwitomat::capture
