// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/transfer/presentation/booklet_controller.h"

#include "features/transfer/data/transfer_repository.h"
#include "features/transfer/domain/transfer_validation.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

// Holds the choices for a booklet of monthly slips: title pattern, first month and count. Slips,
// sample titles and problems are derived from these on each request, the slips and problems also
// from the preview's form, so no stored result can go stale. changed() tells readers to ask again.
// generate() passes the slips to the preview once they have no problems.
BookletController::BookletController(QObject* parent)
    : QObject(parent), m_clock([] { return QDate::currentDate(); }) {
    startFromToday();
}

void BookletController::startFromToday() {
    // addMonths() carries into the year: a day in December gives January of the next year. The day
    // itself is dropped.
    const QDate next = m_clock().addMonths(1);
    m_first = {next.year(), next.month()};
}

void BookletController::setClock(Clock clock) {
    m_clock = std::move(clock);
    // Replacing the clock also replaces a first month and year already chosen.
    startFromToday();
    emit changed();
}

void BookletController::setPreview(PreviewController* preview) {
    if (m_preview == preview) {
        return;
    }
    // Without this the old preview's rowsChanged would still run the handler, which reads the form
    // of whichever preview is current.
    if (!m_preview.isNull()) {
        disconnect(m_preview, nullptr, this, nullptr);
    }
    m_preview = preview;
    if (preview != nullptr) {
        // The slips follow the transfer as the page shows it; so does the pattern until the
        // user has written one.
        connect(preview, &PreviewController::rowsChanged, this, [this] {
            if (!m_patternWritten) {
                m_pattern = defaultPattern(m_preview->form().tytul1());
            }
            emit changed();
        });
        // Filled at once as well, since the handler above runs only at the next rowsChanged.
        if (!m_patternWritten) {
            m_pattern = defaultPattern(preview->form().tytul1());
        }
    }
    emit previewChanged();
    emit changed();
}

QString BookletController::defaultPattern(const QString& tytul1) {
    return booklet::patternFromTitle(tytul1);
}

void BookletController::setPattern(const QString& pattern) {
    // Set even when the text equals the current pattern: from here on, a changed transfer title no
    // longer replaces it.
    m_patternWritten = true;
    if (m_pattern != pattern) {
        m_pattern = pattern;
        emit changed();
    }
}

void BookletController::setFirstMonth(int month) {
    // Months do not roll over: 13 becomes 12, and the year stays.
    month = std::clamp(month, 1, 12);
    if (m_first.month != month) {
        m_first.month = month;
        emit changed();
    }
}

void BookletController::setFirstYear(int year) {
    if (m_first.year != year) {
        m_first.year = year;
        emit changed();
    }
}

void BookletController::setCount(int count) {
    count = std::clamp(count, minCount(), maxCount());
    if (m_count != count) {
        m_count = count;
        emit changed();
    }
}

QStringList BookletController::monthNames() {
    QStringList names;
    for (int m = 1; m <= 12; ++m) {
        names.append(booklet::monthName(m));
    }
    return names;
}

QList<TransferFormState> BookletController::slips() const {
    if (m_preview == nullptr) {
        return {};
    }
    return booklet::transfers(m_preview->form(), m_pattern, m_first, m_count);
}

QStringList BookletController::previewTitles() const {
    const QList<booklet::Month> months = booklet::months(m_first, m_count);
    QStringList titles;
    // The first three titles, then the last. Two months give two titles, four give four, and six
    // give three, an ellipsis and the last; the ellipsis needs more than four, as with four
    // nothing is skipped.
    for (qsizetype i = 0; i < months.size() && i < 3; ++i) {
        titles.append(booklet::title(m_pattern, months.at(i)));
    }
    if (months.size() > 4) {
        titles.append(u"…"_s);
    }
    if (months.size() > 3) {
        titles.append(booklet::title(m_pattern, months.last()));
    }
    return titles;
}

QStringList BookletController::problems() const {
    QStringList out;
    if (m_preview == nullptr) {
        return out;
    }
    for (const TransferFormState& slip : slips()) {
        for (const QString& message : validateTransfer(slip, TransferRepository{})) {
            // The slips come from one form, so the same fault can turn up in each of them; it is
            // listed once, at its first place.
            if (!out.contains(message)) {
                out.append(message);
            }
        }
    }
    return out;
}

bool BookletController::canGenerate() const {
    return m_preview != nullptr && problems().isEmpty();
}

bool BookletController::generate() {
    // canGenerate() must come first, as it rules out a null preview before the other two tests use
    // it. It also rebuilds and checks all the slips on each call.
    if (!canGenerate() || m_preview->isGenerating() || !m_preview->isOpen()) {
        return false;
    }
    m_preview->generateBooklet(slips(), m_pattern);
    return true;
}

} // namespace kwitomat
