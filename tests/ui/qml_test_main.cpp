// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/settings/data/history_entry.h"
#include "features/settings/data/settings_repository.h"
#include "features/settings/data/sqlite_database.h"
#include "features/settings/domain/history_list_notifier.h"
#include "features/settings/domain/settings_notifier.h"
#include "features/transfer/domain/document_hand_off.h"
#include "support/temporary_home.h"
#include "ui/app_container.h"
#include "ui/notification_queue.h"
#include "ui/qml_modules.h"
#include "ui/qt_translations.h"
#include "ui/theme/app_fonts.h"

#include <QAnimationDriver>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QVariantList>
#include <QWindow>
#include <QtQuickTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

// What a test sees of its throwaway world (QML singleton TestSupport in "KwitomatTest").
class TestSupport : public QObject, public DocumentHandOff {
    Q_OBJECT
    Q_PROPERTY(QString homeDir READ homeDir CONSTANT)
    Q_PROPERTY(QString documentsDir READ documentsDir CONSTANT)
    Q_PROPERTY(QVariantList titleBarCalls READ titleBarCalls NOTIFY titleBarCallsChanged)
    Q_PROPERTY(QStringList notificationTexts READ notificationTexts NOTIFY notificationTextsChanged)
    // Every saved PDF that would have been opened in the desktop's viewer.
    Q_PROPERTY(QStringList handedOff READ handedOff NOTIFY handedOffChanged)
    // The request lines that reached the local web server of listenForRequests, in order.
    Q_PROPERTY(QStringList requests READ requests NOTIFY requestsChanged)

public:
    explicit TestSupport(QString home, QObject* parent = nullptr)
        : QObject(parent), m_home(std::move(home)) {}

    QString homeDir() const { return m_home; }
    QString documentsDir() const { return m_home + u"/Documents"_s; }
    QVariantList titleBarCalls() const { return m_titleBarCalls; }
    QStringList notificationTexts() const { return m_notifications; }
    QStringList handedOff() const { return m_handedOff; }
    QStringList requests() const { return m_requests; }

    // Starts a web server on 127.0.0.1 that answers every request with 404 and remembers its
    // request line: a screen that fetches what a text points at is caught by it. Returns the
    // port; the server lives as long as the test file's process.
    Q_INVOKABLE int listenForRequests() {
        if (m_server == nullptr) {
            m_server = new QTcpServer(this);
            connect(m_server, &QTcpServer::newConnection, this, [this] {
                while (QTcpSocket* socket = m_server->nextPendingConnection()) {
                    connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                        if (!socket->canReadLine()) {
                            return;
                        }
                        m_requests.append(QString::fromLatin1(socket->readLine()).trimmed());
                        emit requestsChanged();
                        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n"
                                      "Connection: close\r\n\r\n");
                        socket->disconnectFromHost();
                    });
                    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                }
            });
            if (!m_server->listen(QHostAddress::LocalHost)) {
                return -1;
            }
        }
        return m_server->serverPort();
    }
    // A variable of the test's environment (the private print server's, for one).
    Q_INVOKABLE static QString environment(const QString& name) {
        return qEnvironmentVariable(name.toLocal8Bit().constData());
    }
    // The files in a folder, by name.
    Q_INVOKABLE static QStringList filesIn(const QString& dir) {
        return QDir(dir).entryList(QDir::Files, QDir::Name);
    }
    // The files in the Documents folder, by name.
    Q_INVOKABLE QStringList documentsFiles() const {
        return QDir(documentsDir()).entryList(QDir::Files, QDir::Name);
    }

    void handOff(const QString& path, const QByteArray& /*bytes*/,
                 const QString& /*fileName*/) override {
        m_handedOff.append(path);
        emit handedOffChanged();
    }

    void recordTitleBar(bool isDark) {
        m_titleBarCalls.append(isDark);
        emit titleBarCallsChanged();
    }
    void recordNotification(const QString& text) {
        m_notifications.append(text);
        emit notificationTextsChanged();
    }

    void setContainer(AppContainer* container) { m_container = container; }

    // Writes settings straight into the store, as a previous run would have left them. Only
    // meaningful before anything has asked for the settings holder.
    Q_INVOKABLE void storeSettings(const QVariantMap& map) {
        m_container->settingsRepositoryProvider().save(map);
    }

    // Empties the preferences store (settings and history) as the settings page's reset does.
    Q_INVOKABLE void clearStore() { m_container->settingsStateProvider()->clearAll(); }

    // Records a generated transfer the way the generation does (newest first), members in the
    // order given.
    Q_INVOKABLE void addHistoryEntry(const QVariantMap& fields, const QStringList& order) {
        HistoryEntry entry;
        for (const QString& key : order) {
            entry.fields.append({key, fields.value(key).toString()});
        }
        m_container->settingsStateProvider()->addHistoryEntry(entry);
    }

    // A file of the Documents folder as UTF-8 text; empty when it cannot be read.
    Q_INVOKABLE QString readDocument(const QString& name) const {
        QFile file(documentsDir() + u'/' + name);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // A file of the Documents folder as it is on disk (a saved PDF, for a page picture); empty
    // when it cannot be read.
    Q_INVOKABLE QByteArray documentBytes(const QString& name) const {
        QFile file(documentsDir() + u'/' + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Lays a file into the Documents folder, as a previous run or the user would have.
    Q_INVOKABLE bool writeDocument(const QString& name, const QString& text) const {
        QFile file(documentsDir() + u'/' + name);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(text.toUtf8()) == text.toUtf8().size();
    }

    // The same for a file that is not UTF-8: each character of the text is one byte (0 to 255),
    // so a test writes a Windows-1250 file as "\u00d3\u00a3" for the bytes of "ÓŁ".
    Q_INVOKABLE bool writeDocumentBytes(const QString& name, const QString& bytes) const {
        QFile file(documentsDir() + u'/' + name);
        const QByteArray raw = bytes.toLatin1();
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(raw) == raw.size();
    }

    // The clipboard as a file manager leaves it after "Kopiuj" on files, or a text editor
    // after copying text.
    Q_INVOKABLE static void copyFiles(const QStringList& urls) {
        auto* data = new QMimeData;
        data->setUrls(QUrl::fromStringList(urls));
        QGuiApplication::clipboard()->setMimeData(data);
    }
    Q_INVOKABLE static void copyText(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
    }
    // Drops files on the window at a point, as a file manager's drag ends there: enter, move
    // and drop, the events the window gets from the desktop. Returns whether the drop was taken.
    Q_INVOKABLE static bool dropFiles(QWindow* window, qreal x, qreal y, const QStringList& urls) {
        QMimeData data;
        data.setUrls(QUrl::fromStringList(urls));
        const QPoint at = QPointF(x, y).toPoint();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
        QGuiApplication::sendEvent(window, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
        QGuiApplication::sendEvent(window, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
        QGuiApplication::sendEvent(window, &drop);
        return drop.isAccepted();
    }

    // Puts history entries (stored texts, newest first) into the store as earlier runs would
    // have; the history list follows at once. Texts that are not JSON objects are read as
    // "data|odbiorca|konto|kwota", the same as when they are read back.
    Q_INVOKABLE void storeHistory(const QStringList& texts) {
        if (texts.isEmpty()) {
            return;
        }
        SettingsNotifier* settings = m_container->settingsStateProvider();
        // All but the newest straight into the store: one refresh of the list, not one per entry.
        for (qsizetype i = texts.size() - 1; i > 0; --i) {
            m_container->settingsRepositoryProvider().addHistoryEntry(
                HistoryEntry::decode(texts[i]));
        }
        settings->addHistoryEntry(HistoryEntry::decode(texts.first()));
    }

    // The history as the window holds it, newest first, each entry a map of its stored keys.
    Q_INVOKABLE QVariantList historyEntries() const {
        QVariantList list;
        for (const HistoryEntry& entry : m_container->historyListProvider()->entries()) {
            list.append(entry.toVariantMap());
        }
        return list;
    }

    // Leaves the stored history as another program might: a list that is not a list of texts.
    // The history list reads it again at the next settings publication.
    Q_INVOKABLE void damageHistory() {
        sqlite::Database db(homeDir() + u"/settings.sqlite"_s);
        db.exec("INSERT OR REPLACE INTO settings (key, kind, value) "
                "VALUES ('historia', 'list', '{\"a\":1}')");
    }

signals:
    void titleBarCallsChanged();
    void notificationTextsChanged();
    void handedOffChanged();
    void requestsChanged();

private:
    QString m_home;
    AppContainer* m_container = nullptr;
    QVariantList m_titleBarCalls;
    QStringList m_notifications;
    QStringList m_handedOff;
    QTcpServer* m_server = nullptr;
    QStringList m_requests;
};

// Advances animations by the wall clock. The scene graph's own driver advances them one frame
// interval per rendered frame; on a loaded machine, where a frame of the software renderer takes
// a tenth of a second, a 150 ms fade then lasts seconds, and waits that are ample on an idle
// machine run out. With this driver installed first (there can be only one), every transition
// takes its own duration whatever the frame rate, as it does for a user.
class WallClockAnimationDriver : public QAnimationDriver {
public:
    explicit WallClockAnimationDriver(QObject* parent = nullptr) : QAnimationDriver(parent) {
        m_clock.start();
        m_tick.setTimerType(Qt::PreciseTimer);
        m_tick.setInterval(16);
        connect(&m_tick, &QTimer::timeout, this, [this] { advance(); });
    }
    qint64 elapsed() const override { return m_clock.elapsed(); }

protected:
    void start() override {
        QAnimationDriver::start();
        m_tick.start();
    }
    void stop() override {
        m_tick.stop();
        QAnimationDriver::stop();
    }

private:
    QElapsedTimer m_clock;
    QTimer m_tick;
};

// Every test file runs in its own process with a fresh container over a throwaway home.
class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() {
        QQuickStyle::setStyle(u"Material"_s);
        AppFonts::registerBundledFonts();
        installQtTranslations(*qApp);
        (new WallClockAnimationDriver(qApp))->install();
    }

    void qmlEngineAvailable(QQmlEngine* engine) {
        m_home = std::make_unique<QTemporaryDir>();
        const QString home = m_home->path();
        kwitomat::testing::useAsHome(home);
        QStandardPaths::setTestModeEnabled(true);
        // Printing reaches a private server only (tests/print/with_cups sets CUPS_SERVER to
        // one), never the machine's own: elsewhere it meets a socket that is not there.
        if (!qEnvironmentVariableIsSet("CUPS_SERVER")) {
            qputenv("CUPS_SERVER", (home + u"/no-cups.sock"_s).toUtf8());
        }

        // The container owns the support object: the title bar and the hand-off call it until
        // the container's last holder is gone, and the engine deletes its children in the
        // order they were made, so a support object of its own would go first.
        auto support = std::make_shared<TestSupport>(home);
        auto* container = new AppContainer(
            AppContainer::Options{
                .settingsDatabasePath = home + u"/settings.sqlite"_s,
                .documentsDir = [docs = support->documentsDir()] { return docs; },
                .titleBarBackend =
                    [raw = support.get()](QWindow*, bool isDark) { raw->recordTitleBar(isDark); },
                .documentHandOff = support,
            },
            engine);
        support->setContainer(container);
        container->attachTo(*engine);
        connect(container->notifications(), &NotificationQueue::shown, support.get(),
                &TestSupport::recordNotification);
        qmlRegisterSingletonInstance("KwitomatTest", 1, 0, "TestSupport", support.get());
        // The page picture's plugin, which the preview loads, in the build tree.
        engine->addImportPath(QStringLiteral(KWITOMAT_QML_DIR));
        engine->addImportPath(u"qrc:/"_s);
    }

private:
    std::unique_ptr<QTemporaryDir> m_home;
};

} // namespace kwitomat

QUICK_TEST_MAIN_WITH_SETUP(kwitomat_qml, kwitomat::Setup)

#include "qml_test_main.moc"
