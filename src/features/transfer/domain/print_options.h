// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/print/document_printer.h"
#include "core/utils/notice_board.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

namespace kwitomat {

class SettingsNotifier;

// The print options of the preview: the printers the print service offers (listed on a worker
// thread), the one chosen, the number of copies and text-only pages. The chosen printer is the
// one the user picked last while it still exists, else the service's default, else the first;
// the pick and the text-only switch live in the settings, the copies only for the session.
class PrintOptions : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<kwitomat::PrinterInfo> printers READ printers NOTIFY printersChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedPrinter READ selectedPrinter NOTIFY selectionChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY printersChanged)
    // Why there is no list ("Błąd druku: …"), or that the service has no printer; else empty.
    Q_PROPERTY(QString problem READ problem NOTIFY printersChanged)
    // Why "Drukuj" cannot print now, in the user's words, while no printer is known; empty when
    // one is chosen.
    Q_PROPERTY(QString unavailableReason READ unavailableReason NOTIFY selectionChanged)
    Q_PROPERTY(int copies READ copies WRITE setCopies NOTIFY copiesChanged)
    Q_PROPERTY(bool textOnly READ textOnly WRITE setTextOnly NOTIFY textOnlyChanged)

public:
    PrintOptions(std::shared_ptr<DocumentPrinter> printer, SettingsNotifier& settings,
                 QObject* parent = nullptr);
    // Where a failed store of the options is reported.
    void setNotices(NoticeBoard* notices) { m_notices.setBoard(notices); }

    [[nodiscard]] const QList<PrinterInfo>& printers() const { return m_printers; }
    [[nodiscard]] int selectedIndex() const;
    [[nodiscard]] QString selectedPrinter() const;
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] const QString& problem() const { return m_problem; }
    [[nodiscard]] QString unavailableReason() const;
    [[nodiscard]] int copies() const { return m_copies; }
    void setCopies(int copies);
    [[nodiscard]] bool textOnly() const;
    void setTextOnly(bool textOnly);

    // Asks the print service for its printers again; the list stays until the answer comes.
    Q_INVOKABLE void refresh();
    // The user's pick: remembered in the settings for the next time.
    Q_INVOKABLE void choose(int index);
    // What a print of the current options asks for.
    [[nodiscard]] PrintRequest request() const;

signals:
    void printersChanged();
    void selectionChanged();
    void copiesChanged();
    void textOnlyChanged();

private:
    void store(const QString& key, const QVariant& value);
    void select();

    std::shared_ptr<DocumentPrinter> m_printer;
    SettingsNotifier& m_settings;
    NoticeTarget m_notices;
    QList<PrinterInfo> m_printers;
    QString m_selected;
    QString m_problem;
    // Why the last listing failed (empty when it did not), and whether the print service did
    // not answer at all.
    QString m_listError;
    bool m_unreachable = false;
    bool m_loading = false;
    bool m_refreshAgain = false;
    int m_copies = 1;
};

} // namespace kwitomat
