#include "features/transfer/presentation/booklet_controller.h"

#include "features/transfer/data/transfer_repository.h"
#include "features/transfer/domain/transfer_validation.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

BookletController::BookletController(QObject* parent)
    : QObject(parent), m_clock([] { return QDate::currentDate(); }) {
    startFromToday();
}

void BookletController::startFromToday() {
    const QDate next = m_clock().addMonths(1);
    m_first = {next.year(), next.month()};
}

void BookletController::setClock(Clock clock) {
    m_clock = std::move(clock);
    startFromToday();
    emit changed();
}

void BookletController::setPresenter(PreviewPresenter* presenter) {
    if (m_presenter == presenter) {
        return;
    }
    if (!m_presenter.isNull()) {
        disconnect(m_presenter, nullptr, this, nullptr);
    }
    m_presenter = presenter;
    if (presenter != nullptr) {
        // The slips follow the transfer as the page shows it; so does the pattern until the
        // user has written one.
        connect(presenter, &PreviewPresenter::rowsChanged, this, [this] {
            if (!m_patternWritten) {
                m_pattern = defaultPattern(m_presenter->form().tytul1());
            }
            emit changed();
        });
        if (!m_patternWritten) {
            m_pattern = defaultPattern(presenter->form().tytul1());
        }
    }
    emit presenterChanged();
    emit changed();
}

QString BookletController::defaultPattern(const QString& tytul1) {
    return booklet::patternFromTitle(tytul1);
}

void BookletController::setPattern(const QString& pattern) {
    m_patternWritten = true;
    if (m_pattern != pattern) {
        m_pattern = pattern;
        emit changed();
    }
}

void BookletController::setFirstMonth(int month) {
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
    if (m_presenter == nullptr) {
        return {};
    }
    return booklet::transfers(m_presenter->form(), m_pattern, m_first, m_count);
}

QStringList BookletController::previewTitles() const {
    const QList<booklet::Month> months = booklet::months(m_first, m_count);
    QStringList titles;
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
    if (m_presenter == nullptr) {
        return out;
    }
    for (const TransferFormState& slip : slips()) {
        for (const QString& message : validateTransfer(slip, TransferRepository{})) {
            if (!out.contains(message)) {
                out.append(message);
            }
        }
    }
    return out;
}

bool BookletController::canGenerate() const {
    return m_presenter != nullptr && problems().isEmpty();
}

bool BookletController::generate() {
    if (!canGenerate() || m_presenter->isGenerating() || !m_presenter->isOpen()) {
        return false;
    }
    m_presenter->generateBooklet(slips(), m_pattern);
    return true;
}

} // namespace kwitomat
