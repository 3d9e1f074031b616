// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/utils/notice_board.h"
#include "features/settings/domain/settings_notifier.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration>
#include <functional>

namespace kwitomat {

// One row of the About section.
class AboutRow {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(bool isEmail MEMBER isEmail CONSTANT)

public:
    QString label;
    QString value;
    bool isEmail = false;
};

// Behind the settings page: the edit copies of the payer's data, refilled from the settings map
// each time it is published and otherwise left as the user typed them; saving, the theme
// choice, the reset of all data and the About section. Failures are posted to its notice board.
class SettingsPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The settings holder the page works on (QML: SettingsState).
    Q_PROPERTY(
        kwitomat::SettingsNotifier* settings READ settings WRITE setSettings NOTIFY settingsChanged)
    // Where its messages go (QML: Notifications).
    Q_PROPERTY(kwitomat::NoticeBoard* notices READ notices WRITE setNotices NOTIFY noticesChanged)
    Q_PROPERTY(QString nazwa READ nazwa WRITE setNazwa NOTIFY nazwaChanged)
    Q_PROPERTY(QString adres READ adres WRITE setAdres NOTIFY adresChanged)
    Q_PROPERTY(QString konto READ konto WRITE setKonto NOTIFY kontoChanged)
    Q_PROPERTY(bool wplataGotowkowa READ wplataGotowkowa WRITE setWplataGotowkowa NOTIFY
                   wplataGotowkowaChanged)
    // "Kod QR na wydruku" as stored (on when the map lacks it); set through chooseKodQr.
    Q_PROPERTY(bool kodQr READ kodQr NOTIFY kodQrChanged)
    // In display order.
    Q_PROPERTY(QList<kwitomat::AboutRow> aboutRows READ aboutRows CONSTANT)
    Q_PROPERTY(QString email READ email CONSTANT)

public:
    using ClipboardWriter = std::function<void(const QString&)>;

    explicit SettingsPageController(QObject* parent = nullptr);

    SettingsNotifier* settings() const { return m_settings; }
    void setSettings(SettingsNotifier* settings);
    NoticeBoard* notices() const { return m_notices.board(); }
    void setNotices(NoticeBoard* notices) {
        if (m_notices.setBoard(notices)) {
            emit noticesChanged();
        }
    }

    const QString& nazwa() const { return m_nazwa; }
    const QString& adres() const { return m_adres; }
    const QString& konto() const { return m_konto; }
    bool wplataGotowkowa() const { return m_wplataGotowkowa; }
    bool kodQr() const { return m_kodQr; }
    void setNazwa(const QString& text);
    void setAdres(const QString& text);
    void setKonto(const QString& text);
    void setWplataGotowkowa(bool on);

    static QList<AboutRow> aboutRows();
    static QString email();

    // The system clipboard unless replaced (tests).
    void setClipboardWriter(ClipboardWriter writer) { m_clipboard = std::move(writer); }

    // Stores the four edit copies as typed. Returns false, with an error notification and the
    // typed values kept, when the store refuses.
    Q_INVOKABLE bool save();
    // Stores the chosen look at once; the refill that follows discards unsaved edits.
    Q_INVOKABLE void chooseTheme(const QString& modeKey);
    // Stores the QR switch at once. Unlike a theme change it keeps what the user has typed but
    // not saved: a print option has no business discarding it.
    Q_INVOKABLE void chooseKodQr(bool on);
    // Empties the preferences store (settings and history); the payee book and the transfer in
    // the form stay. Call only after the user has confirmed.
    Q_INVOKABLE bool resetAllData();
    // Puts "mailto:" and the address on the clipboard; no mail program is started.
    Q_INVOKABLE void copyEmail();

signals:
    void settingsChanged();
    void nazwaChanged();
    void adresChanged();
    void kontoChanged();
    void wplataGotowkowaChanged();
    void kodQrChanged();
    void noticesChanged();

private:
    void syncFromSettings(const Settings& stored);

    QPointer<SettingsNotifier> m_settings;
    QMetaObject::Connection m_stateConnection;
    NoticeTarget m_notices;
    QString m_nazwa;
    QString m_adres;
    QString m_konto;
    bool m_wplataGotowkowa = true;
    bool m_kodQr = true;
    bool m_keepCopies = false; // during the QR switch's own update
    ClipboardWriter m_clipboard;
};

} // namespace kwitomat
