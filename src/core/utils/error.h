// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <stdexcept>

namespace kwitomat {

// A failure that reaches the user: stores and the PDF writer throw it, the screen that
// started the action catches it and shows "Błąd: " + text().
class Error : public std::runtime_error {
public:
    explicit Error(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const noexcept { return m_text; }

private:
    QString m_text;
};

// The text to show for any failure: ours as written, anything else as the library put it.
inline QString errorText(const std::exception& e) {
    const auto* error = dynamic_cast<const Error*>(&e);
    return error != nullptr ? error->text() : QString::fromLocal8Bit(e.what());
}

// The text of the exception being handled, whatever was thrown. Call it only inside a catch
// block: a worker thread's failure must come back as a message, never end the program.
inline QString currentErrorText() {
    try {
        throw;
    } catch (const std::exception& e) {
        return errorText(e);
    } catch (...) {
        return QStringLiteral("nieznany błąd");
    }
}

} // namespace kwitomat
