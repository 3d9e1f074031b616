// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/utils/error.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>

namespace kwitomat {

// Where screens, their controllers and the pipeline post the short messages shown at the
// bottom of the window. The window's queue (NotificationQueue) is the one board of the running
// program; tests watch posted() on a board of their own.
class NoticeBoard : public QObject {
    Q_OBJECT

public:
    // How long a notice stays: every notice lasts the standard time unless a screen names one
    // of the shorter ones.
    static constexpr int kStandardMs = 4000;
    // A confirmation the user is looking at already (a payee saved from the form).
    static constexpr int kConfirmationMs = 3000;
    // A hint or a copied text, gone before the next action.
    static constexpr int kHintMs = 2000;

    using QObject::QObject;

    Q_INVOKABLE void post(const QString& text, int durationMs = kStandardMs) {
        emit posted(text, durationMs, false);
    }
    // Shown on the error colour: a failed check, save or generation.
    Q_INVOKABLE void postError(const QString& text) { emit posted(text, kStandardMs, true); }
    // A failure as the user reads it: `prefix` ("Błąd: ", "Błąd zapisu: ") and the error's text.
    void postFailure(const QString& prefix, const std::exception& e) {
        postError(prefix + errorText(e));
    }

signals:
    void posted(const QString& text, int durationMs, bool isError);
};

// The board an object posts to, which QML may set after creating the object: until then, and
// after the board has gone, posts go nowhere.
class NoticeTarget {
public:
    [[nodiscard]] NoticeBoard* board() const { return m_board; }
    // False when `board` is the one already set.
    bool setBoard(NoticeBoard* board) {
        if (m_board == board) {
            return false;
        }
        m_board = board;
        return true;
    }

    void post(const QString& text, int durationMs = NoticeBoard::kStandardMs) const {
        if (!m_board.isNull()) {
            m_board->post(text, durationMs);
        }
    }
    void postError(const QString& text) const {
        if (!m_board.isNull()) {
            m_board->postError(text);
        }
    }
    void postFailure(const QString& prefix, const std::exception& e) const {
        postError(prefix + errorText(e));
    }

private:
    QPointer<NoticeBoard> m_board;
};

} // namespace kwitomat
