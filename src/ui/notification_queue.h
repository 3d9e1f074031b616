#pragma once

#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QQuickItem>
#include <QString>
#include <QTimer>

namespace kwitomat {

// The one queue of notifications for the window (QML singleton "Notifications"). A request made
// while another notification is on screen waits until that one has gone.
class NotificationQueue : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool visible READ isVisible NOTIFY currentChanged)
    Q_PROPERTY(QString text READ text NOTIFY currentChanged)
    Q_PROPERTY(bool isError READ isError NOTIFY currentChanged)
    Q_PROPERTY(int durationMs READ durationMs NOTIFY currentChanged)
    Q_PROPERTY(int pending READ pending NOTIFY pendingChanged)
    // The item the notification on screen must not cover (the button that asked for it); null
    // when there is none or it has gone.
    Q_PROPERTY(QQuickItem* keepClear READ keepClear NOTIFY currentChanged)

public:
    static constexpr int kDefaultDurationMs = 4000;
    // Time between one notification leaving and the next appearing, for the exit animation.
    static constexpr int kDefaultGapMs = 200;

    explicit NotificationQueue(QObject* parent = nullptr);

    Q_INVOKABLE void show(const QString& text, int durationMs = kDefaultDurationMs,
                          bool isError = false);
    // The same, for a notification that must not cover `keepClear` (the button pressed).
    Q_INVOKABLE void showClearOf(QQuickItem* keepClear, const QString& text, int durationMs,
                                 bool isError);
    // Ends the notification on screen now (a tap on it); the next one follows after the gap.
    Q_INVOKABLE void dismiss();

    bool isVisible() const { return m_visible; }
    QString text() const { return m_current.text; }
    bool isError() const { return m_current.isError; }
    int durationMs() const { return m_current.durationMs; }
    int pending() const { return static_cast<int>(m_queue.size()); }
    QQuickItem* keepClear() const { return m_current.keepClear; }

    void setGapMs(int ms) { m_gapMs = ms; }

signals:
    void currentChanged();
    void pendingChanged();
    // Every notification as it appears: tests and screens may wait for a text.
    void shown(const QString& text, bool isError);

private:
    struct Request {
        QString text;
        int durationMs = kDefaultDurationMs;
        bool isError = false;
        QPointer<QQuickItem> keepClear;
    };

    void showNext();
    void hideCurrent();

    QQueue<Request> m_queue;
    Request m_current;
    bool m_visible = false;
    bool m_inGap = false;
    int m_gapMs = kDefaultGapMs;
    QTimer m_durationTimer;
    QTimer m_gapTimer;
};

} // namespace kwitomat
