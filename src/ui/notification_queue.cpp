// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/notification_queue.h"

namespace kwitomat {

NotificationQueue::NotificationQueue(QObject* parent) : NoticeBoard(parent) {
    connect(this, &NoticeBoard::posted, this, &NotificationQueue::enqueue);
    m_durationTimer.setSingleShot(true);
    m_gapTimer.setSingleShot(true);
    // Coarse timers may fire up to 5 % early, which cut a message short of its promised time
    // and let the next one follow before the gap was over.
    m_durationTimer.setTimerType(Qt::PreciseTimer);
    m_gapTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_durationTimer, &QTimer::timeout, this, &NotificationQueue::hideCurrent);
    connect(&m_gapTimer, &QTimer::timeout, this, [this] {
        m_inGap = false;
        showNext();
    });
}

void NotificationQueue::show(const QString& text, int durationMs, bool isError) {
    emit posted(text, durationMs, isError);
}

void NotificationQueue::setAsking(QQuickItem* item) {
    if (m_asking != item) {
        m_asking = item;
        emit askingChanged();
    }
}

void NotificationQueue::enqueue(const QString& text, int durationMs, bool isError) {
    m_queue.enqueue({text, durationMs > 0 ? durationMs : kStandardMs, isError, m_asking});
    emit pendingChanged();
    if (!m_visible && !m_inGap) {
        showNext();
    }
}

void NotificationQueue::dismiss() {
    if (m_visible) {
        m_durationTimer.stop();
        hideCurrent();
    }
}

void NotificationQueue::showNext() {
    if (m_queue.isEmpty()) {
        return;
    }
    m_current = m_queue.dequeue();
    m_visible = true;
    emit pendingChanged();
    emit currentChanged();
    emit shown(m_current.text, m_current.isError);
    m_durationTimer.start(m_current.durationMs);
}

void NotificationQueue::hideCurrent() {
    m_visible = false;
    emit currentChanged();
    m_inGap = true;
    m_gapTimer.start(m_gapMs);
}

} // namespace kwitomat
