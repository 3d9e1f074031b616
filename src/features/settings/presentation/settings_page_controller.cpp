// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/settings/presentation/settings_page_controller.h"

#include "core/utils/error.h"
#include "core/utils/text_limit.h"
#include "features/settings/data/settings_keys.h"
#include "features/settings/domain/settings_notifier.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScopedValueRollback>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

void writeSystemClipboard(const QString& text) {
    // Without a GUI application there is no clipboard to write to.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        QGuiApplication::clipboard()->setText(text);
    }
}

} // namespace

SettingsPageController::SettingsPageController(QObject* parent)
    : QObject(parent), m_clipboard(writeSystemClipboard) {}

void SettingsPageController::setSettings(SettingsNotifier* settings) {
    if (m_settings == settings) {
        return;
    }
    disconnect(m_stateConnection);
    m_settings = settings;
    if (settings != nullptr) {
        m_stateConnection = connect(settings, &SettingsNotifier::stateChanged, this,
                                    [this] { syncFromSettings(m_settings->state()); });
        // The page's first drawing fills the copies from whatever map is published now.
        syncFromSettings(settings->state());
    }
    emit settingsChanged();
}

void SettingsPageController::syncFromSettings(const Settings& stored) {
    const bool kodQr = stored.kodQr();
    if (m_kodQr != kodQr) {
        m_kodQr = kodQr;
        emit kodQrChanged();
    }
    if (m_keepCopies) {
        return;
    }
    // The setters emit only on a real change, so a field showing the same text keeps its
    // cursor and selection.
    setNazwa(stored.nazwa());
    setAdres(stored.adres());
    setKonto(stored.kontoZleceniodawcy());
    setWplataGotowkowa(stored.wplataGotowkowa());
}

void SettingsPageController::setNazwa(const QString& text) {
    if (m_nazwa != text) {
        m_nazwa = text;
        emit nazwaChanged();
    }
}

void SettingsPageController::setAdres(const QString& text) {
    if (m_adres != text) {
        m_adres = text;
        emit adresChanged();
    }
}

void SettingsPageController::setKonto(const QString& text) {
    if (m_konto != text) {
        m_konto = text;
        emit kontoChanged();
    }
}

void SettingsPageController::setWplataGotowkowa(bool on) {
    if (m_wplataGotowkowa != on) {
        m_wplataGotowkowa = on;
        emit wplataGotowkowaChanged();
    }
}

bool SettingsPageController::save() {
    if (m_settings.isNull()) {
        return false;
    }
    const QStringList tooLong = textLengthMessages(
        {{u"Nazwa"_s, m_nazwa}, {u"Adres"_s, m_adres}, {u"Nr konta"_s, m_konto}});
    if (!tooLong.isEmpty()) {
        m_notices.postError(tooLong.join(u'\n'));
        return false;
    }
    // Taken before the call: a first load inside update() refills the copies.
    const QVariantMap changes{
        {settings::kNazwa, m_nazwa},
        {settings::kAdres, m_adres},
        {settings::kKontoZleceniodawcy, m_konto},
        {settings::kWplataGotowkowa, m_wplataGotowkowa},
    };
    try {
        m_settings->update(changes);
    } catch (const std::exception& e) {
        // A first load that succeeded before the write failed has refilled the copies; the
        // user's typing must survive.
        setNazwa(changes.value(settings::kNazwa).toString());
        setAdres(changes.value(settings::kAdres).toString());
        setKonto(changes.value(settings::kKontoZleceniodawcy).toString());
        setWplataGotowkowa(changes.value(settings::kWplataGotowkowa).toBool());
        m_notices.postFailure(u"Błąd zapisu: "_s, e);
        return false;
    }
    m_notices.post(u"Zapisano ustawienia"_s);
    return true;
}

void SettingsPageController::chooseTheme(const QString& modeKey) {
    if (m_settings.isNull()) {
        return;
    }
    try {
        m_settings->update({{settings::kThemeMode, modeKey}});
    } catch (const std::exception& e) {
        m_notices.postFailure(u"Błąd zapisu: "_s, e);
    }
}

void SettingsPageController::chooseKodQr(bool on) {
    if (m_settings.isNull()) {
        return;
    }
    try {
        // Before the first load the copies still wait for the stored values, so the refill
        // that the load brings must run.
        const QScopedValueRollback keepCopies(m_keepCopies, m_settings->isLoaded());
        m_settings->update({{settings::kKodQr, on}});
    } catch (const std::exception& e) {
        m_notices.postFailure(u"Błąd zapisu: "_s, e);
        // The switch was flipped by hand; this puts it back on the stored value.
        emit kodQrChanged();
    }
}

bool SettingsPageController::resetAllData() {
    if (m_settings.isNull()) {
        return false;
    }
    try {
        m_settings->clearAll();
    } catch (const std::exception& e) {
        m_notices.postFailure(u"Błąd: "_s, e);
        return false;
    }
    m_notices.post(u"Wszystkie dane usunięte"_s);
    return true;
}

void SettingsPageController::copyEmail() {
    if (m_clipboard) {
        m_clipboard(u"mailto:"_s + email());
    }
    m_notices.post(u"Email skopiowany do schowka"_s, NoticeBoard::kHintMs);
}

QString SettingsPageController::email() {
    return QStringLiteral(KWITOMAT_EMAIL);
}

QList<AboutRow> SettingsPageController::aboutRows() {
    return {
        {.label = u"Nazwa"_s, .value = u"Kwitomat"_s},
        {.label = u"Wersja"_s, .value = QStringLiteral(KWITOMAT_VERSION)},
        {.label = u"Autor"_s, .value = QStringLiteral(KWITOMAT_AUTHOR)},
        {.label = u"Email"_s, .value = email(), .isEmail = true},
    };
}

} // namespace kwitomat
