// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/utils/notice_board.h"

#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QQuickItem>
#include <QString>
#include <QTimer>

namespace kwitomat {

// The one queue of notifications for the window (QML singleton "Notifications"): the board that
// every screen, controller and the pipeline post to. A notice posted while another is on
// screen waits until that one has gone.
// The base is named in full: the QML tools match a base class only by its qualified name.
class NotificationQueue : public kwitomat::NoticeBoard {
    Q_OBJECT
    Q_PROPERTY(bool visible READ isVisible NOTIFY currentChanged)
    Q_PROPERTY(QString text READ text NOTIFY currentChanged)
    Q_PROPERTY(bool isError READ isError NOTIFY currentChanged)
    Q_PROPERTY(int durationMs READ durationMs NOTIFY currentChanged)
    Q_PROPERTY(int pending READ pending NOTIFY pendingChanged)
    // The item the notification on screen must not cover (the button that asked for it); null
    // when there is none or it has gone.
    Q_PROPERTY(QQuickItem* keepClear READ keepClear NOTIFY currentChanged)
    // The button whose action is running: a notice posted meanwhile keeps clear of it.
    Q_PROPERTY(QQuickItem* asking READ asking WRITE setAsking NOTIFY askingChanged)

public:
    // Time between one notification leaving and the next appearing, for the exit animation.
    static constexpr int kDefaultGapMs = 200;

    explicit NotificationQueue(QObject* parent = nullptr);

    Q_INVOKABLE void show(const QString& text, int durationMs = kStandardMs, bool isError = false);
    // Ends the notification on screen now (a tap on it); the next one follows after the gap.
    Q_INVOKABLE void dismiss();

    bool isVisible() const { return m_visible; }
    QString text() const { return m_current.text; }
    bool isError() const { return m_current.isError; }
    int durationMs() const { return m_current.durationMs; }
    int pending() const { return static_cast<int>(m_queue.size()); }
    QQuickItem* keepClear() const { return m_current.keepClear; }
    QQuickItem* asking() const { return m_asking; }
    void setAsking(QQuickItem* item);

    void setGapMs(int ms) { m_gapMs = ms; }

signals:
    void currentChanged();
    void pendingChanged();
    void askingChanged();
    // Every notification as it appears: tests and screens may wait for a text.
    void shown(const QString& text, bool isError);

private:
    struct Request {
        QString text;
        int durationMs = kStandardMs;
        bool isError = false;
        QPointer<QQuickItem> keepClear;
    };

    void enqueue(const QString& text, int durationMs, bool isError);
    void showNext();
    void hideCurrent();

    QQueue<Request> m_queue;
    Request m_current;
    QPointer<QQuickItem> m_asking;
    bool m_visible = false;
    bool m_inGap = false;
    int m_gapMs = kDefaultGapMs;
    QTimer m_durationTimer;
    QTimer m_gapTimer;
};

} // namespace kwitomat
