// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/transfer/domain/print_options.h"

#include "core/utils/error.h"
#include "features/settings/data/settings_keys.h"
#include "features/settings/domain/settings_notifier.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

// Keeps the printer list, the selection and the reason nothing can be printed in step with the
// print service and the settings. refresh() lists the printers on a pool thread, which hands its
// outcome back as one value; the finished handler copies that into the members on this object's
// own thread, so they need no lock. select() then works the selection out from the list and the
// remembered name, and runs again on each settings change. The selection is held by name, so its
// index is looked up in the current list on request.
struct Listing {
    QList<PrinterInfo> printers;
    QString error;
    bool unreachable = false;
};

} // namespace

PrintOptions::PrintOptions(std::shared_ptr<DocumentPrinter> printer, SettingsNotifier& settings,
                           QObject* parent)
    : QObject(parent), m_printer(std::move(printer)), m_settings(settings) {
    // Any settings change lands here, whether or not these two values moved. It is the one place
    // that emits textOnlyChanged, so setTextOnly() needs no signal of its own.
    connect(&m_settings, &SettingsNotifier::stateChanged, this, [this] {
        emit textOnlyChanged();
        select();
    });
}

int PrintOptions::selectedIndex() const {
    for (qsizetype i = 0; i < m_printers.size(); ++i) {
        if (m_printers[i].name == m_selected) {
            return int(i);
        }
    }
    return -1;
}

QString PrintOptions::selectedPrinter() const {
    return m_selected;
}

void PrintOptions::setCopies(int copies) {
    // Clamped before the comparison, so asking for 0 while the count is 1 changes nothing and
    // emits nothing.
    copies = std::clamp(copies, 1, PrintRequest::kMaxCopies);
    if (copies != m_copies) {
        m_copies = copies;
        emit copiesChanged();
    }
}

bool PrintOptions::textOnly() const {
    return m_settings.state().tylkoTekst();
}

void PrintOptions::setTextOnly(bool textOnly) {
    if (textOnly != this->textOnly()) {
        store(settings::kTylkoTekst, textOnly);
    }
}

void PrintOptions::store(const QString& key, const QVariant& value) {
    const QString error = m_settings.tryUpdate({{key, value}});
    if (!error.isEmpty()) {
        m_notices.postError(u"Błąd zapisu: "_s + error);
    }
}

void PrintOptions::refresh() {
    // One listing runs at a time. Calls made meanwhile fold into a single flag: three of them lead
    // to one more listing, not three.
    if (m_loading) {
        m_refreshAgain = true;
        return;
    }
    m_loading = true;
    m_refreshAgain = false;
    // Nothing is listed yet, but `loading` is notified through printersChanged and
    // `unavailableReason` through selectionChanged, so both must go out.
    emit printersChanged();
    emit selectionChanged();
    auto* watcher = new QFutureWatcher<Listing>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        const Listing listing = watcher->result();
        watcher->deleteLater();
        // Cleared before the signals below, so that their readers no longer get the searching
        // text, and so that the refresh() at the end is not turned away.
        m_loading = false;
        // A failed listing carries no printers, so the old list goes and select() empties the
        // selection.
        m_printers = listing.printers;
        m_listError = listing.error;
        m_unreachable = listing.unreachable;
        if (!listing.error.isEmpty()) {
            m_problem = u"Błąd druku: "_s + listing.error;
        } else if (m_printers.isEmpty()) {
            m_problem = u"Brak drukarek w systemie CUPS"_s;
        } else {
            m_problem.clear();
        }
        emit printersChanged();
        select();
        // The reason may change with the same (empty) selection.
        emit selectionChanged();
        if (m_refreshAgain) {
            refresh();
        }
    });
    // The task captures the shared printer and not `this`, so the printer stays alive for as long
    // as the task runs. Exceptions become a Listing here; one that escaped would be thrown again
    // by result() in the handler.
    watcher->setFuture(QtConcurrent::run([printer = m_printer]() -> Listing {
        try {
            if (!printer) {
                throw Error(u"drukowanie nie jest dostępne"_s);
            }
            return {printer->printers(), {}};
        } catch (const PrintServiceUnreachable& e) {
            return {{}, e.text(), true};
        } catch (...) {
            return {{}, currentErrorText()};
        }
    }));
}

void PrintOptions::select() {
    const QString remembered = m_settings.state().drukarka();
    QString chosen;
    for (const PrinterInfo& p : std::as_const(m_printers)) {
        if (p.name == remembered) {
            chosen = p.name;
        }
    }
    // The isEmpty() test keeps the remembered printer and lets the first default win. With A, B
    // (default) and C, a remembered C gives C, an unknown name gives B, and without a default it
    // would be A.
    for (const PrinterInfo& p : std::as_const(m_printers)) {
        if (chosen.isEmpty() && p.isDefault) {
            chosen = p.name;
        }
    }
    if (chosen.isEmpty() && !m_printers.isEmpty()) {
        chosen = m_printers.front().name;
    }
    if (chosen != m_selected) {
        m_selected = chosen;
        emit selectionChanged();
    }
}

QString PrintOptions::unavailableReason() const {
    // The order matters: a selection still in the list hides every reason, also during a reload,
    // and the searching text comes before the outcome of the previous listing.
    if (selectedIndex() >= 0) {
        return {};
    }
    if (m_loading) {
        return u"Szukanie drukarek…"_s;
    }
    if (m_unreachable) {
        return u"Brak drukarki: nie udało się połączyć z usługą drukowania"_s;
    }
    if (!m_listError.isEmpty()) {
        return u"Brak drukarki: "_s + m_listError;
    }
    return u"Brak drukarki: system nie ma żadnej drukarki"_s;
}

void PrintOptions::choose(int index) {
    if (index < 0 || index >= m_printers.size()) {
        return;
    }
    const QString name = m_printers[index].name;
    if (name != m_settings.state().drukarka()) {
        store(settings::kDrukarka, name);
    }
    // Shown at once, also when the store failed: the pick holds for this session.
    if (name != m_selected) {
        m_selected = name;
        emit selectionChanged();
    }
}

PrintRequest PrintOptions::request() const {
    return {.printer = m_selected, .copies = m_copies, .title = {}};
}

} // namespace kwitomat
