// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "features/transfer/domain/payment_booklet.h"
#include "features/transfer/presentation/preview_controller.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration>
#include <functional>

namespace kwitomat {

// Behind the booklet dialog of the preview: the first month, the number of months and the title
// pattern, the first titles they give, what the form's checks say about the slips, and the
// generation of the booklet through the preview's run.
class BookletController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The preview page's controller; setting it starts the pattern from the transfer's title.
    Q_PROPERTY(
        kwitomat::PreviewController* preview READ preview WRITE setPreview NOTIFY previewChanged)
    Q_PROPERTY(QString pattern READ pattern WRITE setPattern NOTIFY changed)
    Q_PROPERTY(int firstMonth READ firstMonth WRITE setFirstMonth NOTIFY changed)
    Q_PROPERTY(int firstYear READ firstYear WRITE setFirstYear NOTIFY changed)
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY changed)
    Q_PROPERTY(int minCount READ minCount CONSTANT)
    Q_PROPERTY(int maxCount READ maxCount CONSTANT)
    // "styczeń" to "grudzień", for the month list.
    Q_PROPERTY(QStringList monthNames READ monthNames CONSTANT)
    // The first three titles, then "…" and the last when there are more.
    Q_PROPERTY(QStringList previewTitles READ previewTitles NOTIFY changed)
    // The form's checks on the slips, each message once; the booklet is made only without any.
    Q_PROPERTY(QStringList problems READ problems NOTIFY changed)
    Q_PROPERTY(bool canGenerate READ canGenerate NOTIFY changed)

public:
    using Clock = std::function<QDate()>;

    explicit BookletController(QObject* parent = nullptr);

    PreviewController* preview() const { return m_preview; }
    void setPreview(PreviewController* preview);
    // Today unless replaced (tests); the booklet starts with the next month.
    void setClock(Clock clock);

    const QString& pattern() const { return m_pattern; }
    // From then on the pattern no longer follows the transfer's title.
    void setPattern(const QString& pattern);
    int firstMonth() const { return m_first.month; }
    void setFirstMonth(int month);
    int firstYear() const { return m_first.year; }
    void setFirstYear(int year);
    int count() const { return m_count; }
    void setCount(int count);
    static int minCount() { return booklet::kMinMonths; }
    static int maxCount() { return booklet::kMaxMonths; }
    static QStringList monthNames();

    QList<TransferFormState> slips() const;
    QStringList previewTitles() const;
    QStringList problems() const;
    bool canGenerate() const;

    // Starts the booklet when the checks pass; returns whether it started.
    Q_INVOKABLE bool generate();

    // The pattern a transfer's title suggests (booklet::patternFromTitle).
    static QString defaultPattern(const QString& tytul1);

signals:
    void previewChanged();
    void changed();

private:
    void startFromToday();

    QPointer<PreviewController> m_preview;
    Clock m_clock;
    QString m_pattern;
    bool m_patternWritten = false;
    booklet::Month m_first;
    int m_count = 12;
};

} // namespace kwitomat
