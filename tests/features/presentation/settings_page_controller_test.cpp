// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/notice_board.h"
#include "features/settings/data/settings_repository.h"
#include "features/settings/domain/history_list_notifier.h"
#include "features/settings/domain/settings_notifier.h"
#include "features/settings/presentation/settings_page_controller.h"
#include "features/store_fixture.h"
#include "features/transfer/domain/transfer_notifier.h"

#include <QDir>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <tuple>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using kwitomat::HistoryEntry;
using kwitomat::HistoryListNotifier;
using kwitomat::SettingsNotifier;
using kwitomat::SettingsPageController;
using kwitomat::SettingsRepository;
using kwitomat::TransferNotifier;
using kwitomat::testing::RawDatabase;
using kwitomat::testing::SignalCounter;
using kwitomat::testing::StoreFixture;

namespace {

// The fields stand in the order of the arguments of NoticeBoard::posted, which lets the handler
// below fill them by position.
struct Notification {
    QString text;
    int durationMs;
    bool isError;
};

// The settings page over a throwaway store: the notifier is created but, like at start-up,
// not loaded until the test says so.
class SettingsPageTest : public StoreFixture {
protected:
    // Notices are recorded before any page exists, so nothing a page posts while it is being set
    // up is lost.
    void SetUp() override {
        repo = std::make_unique<SettingsRepository>(dbPath());
        settings = std::make_unique<SettingsNotifier>(*repo);
        QObject::connect(&notices, &kwitomat::NoticeBoard::posted,
                         [this](const QString& text, int ms, bool isError) {
                             notifications.push_back({text, ms, isError});
                         });
    }

    // Writes the store as an earlier run would have left it.
    void storePrevious(const QVariantMap& values) {
        // A separate repository on the same file, gone when the function returns. What a test
        // later loads must therefore come from the database and not from memory.
        SettingsRepository previous(dbPath());
        previous.save(values);
    }

    // The settings come last, after the clipboard and the notices, so the page is fully wired when
    // it first receives values. Each call makes a new page over the same settings, as when the
    // user leaves and comes back.
    std::unique_ptr<SettingsPageController> openPage() {
        auto page = std::make_unique<SettingsPageController>();
        page->setClipboardWriter([this](const QString& text) { clipboard = text; });
        page->setNotices(&notices);
        page->setSettings(settings.get());
        return page;
    }

    // Reads the database directly, past the repository and the notifier. The second part of the
    // pair is the SQLite type of the stored value.
    std::pair<QString, int> stored(const QString& key) { return RawDatabase(dbPath()).value(key); }

    QStringList notificationTexts() const {
        QStringList texts;
        for (const Notification& n : notifications) {
            texts.append(n.text);
        }
        return texts;
    }

    // The notifier is built on the repository, so the repository must be declared first and
    // destroyed last.
    std::unique_ptr<SettingsRepository> repo;
    std::unique_ptr<SettingsNotifier> settings;
    std::vector<Notification> notifications;
    kwitomat::NoticeBoard notices;
    // Empty until something is copied, which tells "nothing copied" from "an empty text copied".
    std::optional<QString> clipboard;
};

// A store whose writes (and, if asked, deletes) fail the way a full disk would.
void breakWrites(const QString& db, bool deletesToo = false) {
    // The settings table must already exist, since SQLite refuses a trigger on a missing table.
    // Call this after storePrevious() or a load. Reading still works, so a later load succeeds and
    // only the write fails.
    RawDatabase raw(db);
    // Inserts and updates are both blocked, so the write fails whether the key is new or already
    // stored.
    raw.exec(
        u"CREATE TRIGGER no_insert BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'dysk pełny'); END"_s);
    raw.exec(
        u"CREATE TRIGGER no_update BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'dysk pełny'); END"_s);
    if (deletesToo) {
        raw.exec(
            u"CREATE TRIGGER no_delete BEFORE DELETE ON settings BEGIN SELECT RAISE(ABORT, 'dysk pełny'); END"_s);
    }
}

TEST_F(SettingsPageTest, EditCopiesStartEmptyWithTheSwitchOnAndFillWhenTheLoadCompletes) {
    storePrevious({{u"nazwa"_s, u"Jan Kowalski"_s},
                   {u"adres"_s, u"ul. Polna 1\n00-001 Warszawa"_s},
                   {u"konto_zleceniodawcy"_s, u"PL 61 1090"_s},
                   {u"wplata_gotowkowa"_s, false}});
    auto page = openPage();

    // An unloaded page must look like a new one: empty texts and the switch on, even though the
    // store says otherwise.
    EXPECT_EQ(page->nazwa(), QString());
    EXPECT_EQ(page->adres(), QString());
    EXPECT_EQ(page->konto(), QString());
    EXPECT_TRUE(page->wplataGotowkowa());

    settings->load();

    EXPECT_EQ(page->nazwa(), u"Jan Kowalski"_s);
    EXPECT_EQ(page->adres(), u"ul. Polna 1\n00-001 Warszawa"_s);
    EXPECT_EQ(page->konto(), u"PL 61 1090"_s);
    EXPECT_FALSE(page->wplataGotowkowa());
}

TEST_F(SettingsPageTest, APageOpenedAfterTheLoadShowsTheStoredValuesAtOnce) {
    storePrevious({{u"nazwa"_s, u"Anna"_s}, {u"wplata_gotowkowa"_s, false}});
    settings->load();
    auto page = openPage();
    EXPECT_EQ(page->nazwa(), u"Anna"_s);
    EXPECT_FALSE(page->wplataGotowkowa());
}

// Every new map refills the copies, whoever published it; nothing else does.
TEST_F(SettingsPageTest, EveryPublishedMapRefillsTheCopiesAndDiscardsUnsavedEdits) {
    storePrevious({{u"nazwa"_s, u"Zapisana"_s}, {u"adres"_s, u"Adres"_s}});
    settings->load();

    // None of these changes touches the name or the cash switch, so the copies are refilled by the
    // publication itself. An empty map stands for the theme choice, which goes through the page
    // instead of the notifier.
    const std::vector<std::tuple<const char*, QVariantMap>> publishers{
        {"theme chosen on this page", {}},
        {"calibration slider", {{u"shift_x"_s, 1.5}}},
        {"payer section of the form", {{u"konto_zleceniodawcy"_s, QString()}}},
    };
    for (const auto& [who, changes] : publishers) {
        SCOPED_TRACE(who);
        // The page is new in each round, but the settings carry over. The theme stored in the
        // first round is thus still there for the last check.
        auto page = openPage();
        page->setNazwa(u"Wpisana"_s);
        page->setWplataGotowkowa(false);
        EXPECT_EQ(page->nazwa(), u"Wpisana"_s); // kept until a map is published

        if (changes.isEmpty()) {
            page->chooseTheme(u"office"_s);
        } else {
            settings->update(changes);
        }

        EXPECT_EQ(page->nazwa(), u"Zapisana"_s);
        EXPECT_TRUE(page->wplataGotowkowa());
        // The typed name was dropped without reaching the database.
        EXPECT_EQ(stored(u"nazwa"_s).first, u"Zapisana"_s);
    }
    // The later updates named other keys, so an update adds to the map and does not replace it.
    EXPECT_EQ(settings->state().toMap().value(u"theme_mode"_s), u"office"_s);
}

TEST_F(SettingsPageTest, AFieldAlreadyHoldingTheValueIsNotTouchedByARefill) {
    storePrevious({{u"nazwa"_s, u"Jan"_s}, {u"adres"_s, u"Stary"_s}});
    settings->load();
    auto page = openPage();
    // Edited before the counters are made, so they see just the refill. Only the address now
    // differs from the stored value.
    page->setAdres(u"Nowy"_s);
    SignalCounter nazwaChanges(page.get(), &SettingsPageController::nazwaChanged);
    SignalCounter adresChanges(page.get(), &SettingsPageController::adresChanged);

    page->chooseTheme(u"office"_s);

    // The published name equals the one shown, so no signal may be sent, even though a whole map
    // arrived.
    EXPECT_EQ(nazwaChanges.count(), 0); // the field keeps its cursor and selection
    EXPECT_EQ(adresChanges.count(), 1);
    EXPECT_EQ(page->adres(), u"Stary"_s);
}

TEST_F(SettingsPageTest, SaveStoresTheFourCopiesAsTypedAndLeavesTheRestAlone) {
    storePrevious({{u"theme_mode"_s, u"office"_s}, {u"cell_w"_s, 6.0}});
    settings->load();
    auto page = openPage();
    // Each value tests that nothing is corrected on the way: outer spaces and the line break stay,
    // and an account that is not a number is accepted.
    page->setNazwa(u"  Jan  "_s);
    page->setAdres(u"ul. Długa 5\n80-001 Gdańsk"_s);
    page->setKonto(u"nie numer"_s);
    page->setWplataGotowkowa(false);

    ASSERT_TRUE(page->save());

    EXPECT_EQ(stored(u"nazwa"_s).first, u"  Jan  "_s);
    EXPECT_EQ(stored(u"adres"_s).first, u"ul. Długa 5\n80-001 Gdańsk"_s);
    EXPECT_EQ(stored(u"konto_zleceniodawcy"_s).first, u"nie numer"_s);
    // A switch is stored as the integer 0 or 1, not as text.
    EXPECT_EQ(stored(u"wplata_gotowkowa"_s), std::make_pair(u"0"_s, SQLITE_INTEGER));
    EXPECT_EQ(stored(u"theme_mode"_s).first, u"office"_s);
    EXPECT_EQ(stored(u"cell_w"_s).first.toDouble(), 6.0);
    // The published map keeps a real bool, although the database holds a number.
    EXPECT_EQ(settings->state().toMap().value(u"wplata_gotowkowa"_s), QVariant(false));
    EXPECT_EQ(page->nazwa(), u"  Jan  "_s);
    ASSERT_EQ(notifications.size(), 1U);
    EXPECT_EQ(notifications[0].text, u"Zapisano ustawienia"_s);
    EXPECT_EQ(notifications[0].durationMs, 4000);
    EXPECT_FALSE(notifications[0].isError);
}

TEST_F(SettingsPageTest, LeavingWithoutSaveStoresNothingAndTheNextVisitShowsTheStoredSwitch) {
    settings->load();
    {
        // The inner scope destroys the page with its edits unsaved, as leaving it would.
        auto page = openPage();
        page->setWplataGotowkowa(false);
        page->setNazwa(u"Niezapisany"_s);
    }
    // Neither key may exist in the database. Loading an empty store does not write the defaults
    // into it either.
    EXPECT_EQ(RawDatabase(dbPath()).count(u"key = 'wplata_gotowkowa' OR key = 'nazwa'"_s), 0);
    auto again = openPage();
    EXPECT_TRUE(again->wplataGotowkowa());
    EXPECT_EQ(again->nazwa(), QString());
}

// Saving before the first load has finished loads first; the copies the user typed win.
TEST_F(SettingsPageTest, SaveBeforeTheLoadKeepsTheTypedValuesAndTheOtherStoredKeys) {
    storePrevious({{u"nazwa"_s, u"Stara"_s}, {u"theme_mode"_s, u"office"_s}});
    auto page = openPage();
    // Typed while the store is still unread. The load inside save() publishes "Stara", which would
    // normally refill this field, so the page must put the typed values above it.
    page->setNazwa(u"Nowa"_s);

    ASSERT_TRUE(page->save());

    EXPECT_EQ(page->nazwa(), u"Nowa"_s);
    EXPECT_EQ(stored(u"nazwa"_s).first, u"Nowa"_s);
    // The theme was never on this page, so it survives only because the store was read before it
    // was written.
    EXPECT_EQ(stored(u"theme_mode"_s).first, u"office"_s);
}

TEST_F(SettingsPageTest, AFailedSaveShowsTheErrorPublishesNothingAndKeepsTheTyping) {
    storePrevious({{u"nazwa"_s, u"Stara"_s}});
    breakWrites(dbPath());
    // Not loaded yet: the save loads (refilling the copies with "Stara"), then the write fails.
    auto page = openPage();
    page->setNazwa(u"Nowa"_s);
    page->setWplataGotowkowa(false);

    // The load succeeds and the write does not. The page must bring back the typed values that the
    // load replaced, so the user can try again.
    EXPECT_FALSE(page->save());

    EXPECT_EQ(page->nazwa(), u"Nowa"_s);
    EXPECT_FALSE(page->wplataGotowkowa());
    EXPECT_EQ(stored(u"nazwa"_s).first, u"Stara"_s);
    EXPECT_NE(settings->state().toMap().value(u"nazwa"_s), u"Nowa"_s);
    // One error and nothing else: the load that succeeded on the way is not announced.
    ASSERT_EQ(notifications.size(), 1U);
    EXPECT_TRUE(notifications[0].text.startsWith(u"Błąd zapisu: "_s))
        << notifications[0].text.toStdString();
    EXPECT_TRUE(notifications[0].isError);
    EXPECT_FALSE(notificationTexts().contains(u"Zapisano ustawienia"_s));
}

TEST_F(SettingsPageTest, TooLongPayerTextsAreRefusedWithTheirNamesAndKept) {
    settings->load();
    auto page = openPage();
    page->setNazwa(u"Jan"_s);
    // Far above the limit of 200 characters. The store works here, so the refusal comes from the
    // page's own check.
    page->setAdres(QString(100000, u'a'));
    EXPECT_FALSE(page->save());
    ASSERT_EQ(notifications.size(), 1U);
    EXPECT_EQ(notifications[0].text, u"Pole „Adres” jest za długie (najwyżej 200 znaków)"_s);
    EXPECT_TRUE(notifications[0].isError);
    // The text stays whole and is not cut to the limit, so the user decides what to shorten.
    EXPECT_EQ(page->adres().size(), 100000);
    EXPECT_EQ(settings->state().toMap().value(u"adres"_s), QString());
}

TEST_F(SettingsPageTest, ASaveOverAStoreThatCannotBeOpenedFailsWithAMessage) {
    // A file where the database's folder should be.
    writeBytes(path(u"data"_s), "not a folder");
    auto page = openPage();
    page->setNazwa(u"Jan"_s);

    EXPECT_FALSE(page->save());
    EXPECT_EQ(page->nazwa(), u"Jan"_s);
    ASSERT_EQ(notifications.size(), 1U);
    EXPECT_TRUE(notifications[0].isError);
}

TEST_F(SettingsPageTest, ResetEmptiesSettingsAndHistoryButNotThePayeeBookNorTheForm) {
    storePrevious(
        {{u"nazwa"_s, u"Jan"_s}, {u"theme_mode"_s, u"office"_s}, {u"wplata_gotowkowa"_s, false}});
    settings->load();
    // Written before the history notifier is made, which then starts with one entry. The check
    // further down confirms it, as an empty list after the reset would otherwise prove nothing.
    repo->addHistoryEntry(
        HistoryEntry{{{u"data"_s, u"2026-01-02 10:00"_s}, {u"odbiorca"_s, u"X"_s}}});
    HistoryListNotifier history(*settings, *repo);
    QDir().mkpath(documentsDir());
    // Kept as raw bytes, so even a rewrite of the book with the same payees would be noticed.
    const QByteArray book = R"([{"alias":"PRAD","odbiorca":"Elektrownia"}])";
    writeBytes(bookPath(), book);
    TransferNotifier form;
    form.updateOdbiorca(u"Wpisany odbiorca"_s);
    auto page = openPage();
    ASSERT_EQ(history.entries().size(), 1);

    ASSERT_TRUE(page->resetAllData());

    // The map is truly empty and not filled with defaults. The page supplies those itself, which
    // is why the cash switch reads as on below.
    EXPECT_TRUE(settings->state().toMap().isEmpty());
    EXPECT_EQ(RawDatabase(dbPath()).count(), 0);
    EXPECT_TRUE(history.entries().isEmpty());
    EXPECT_EQ(readBytes(bookPath()), book);
    EXPECT_EQ(form.state().odbiorca(), u"Wpisany odbiorca"_s);
    EXPECT_EQ(page->nazwa(), QString());
    EXPECT_TRUE(page->wplataGotowkowa());
    ASSERT_EQ(notifications.size(), 1U);
    EXPECT_EQ(notifications[0].text, u"Wszystkie dane usunięte"_s);
    EXPECT_EQ(notifications[0].durationMs, 4000);
}

TEST_F(SettingsPageTest, SaveAfterAResetStoresEveryKeyWithItsDefault) {
    storePrevious({{u"theme_mode"_s, u"office"_s}, {u"shift_x"_s, 4.0}, {u"cell_w"_s, 7.0}});
    settings->load();
    auto page = openPage();
    ASSERT_TRUE(page->resetAllData());

    ASSERT_TRUE(page->save());

    RawDatabase raw(dbPath());
    // The four copies from the page and nine keys it did not edit, each of which gets a row of its
    // own.
    EXPECT_EQ(raw.count(), 13);
    // These are defaults and not the values stored before the reset: the theme is "dark" and not
    // "office", shift_x is -2.0 and not 4.0, cell_w is 5.0 and not 7.0. Numbers keep one decimal
    // as text, and switches are 0 or 1.
    const std::vector<std::pair<QString, QString>> expected{
        {u"nazwa"_s, QString()},
        {u"adres"_s, QString()},
        {u"konto_zleceniodawcy"_s, QString()},
        {u"wplata_gotowkowa"_s, u"1"_s},
        {u"theme_mode"_s, u"dark"_s},
        {u"shift_x"_s, u"-2.0"_s},
        {u"shift_y"_s, u"-1.0"_s},
        {u"font_size"_s, u"11.0"_s},
        {u"offset_y"_s, u"3.5"_s},
        {u"cell_w"_s, u"5.0"_s},
        {u"kod_qr"_s, u"1"_s},
        {u"drukarka"_s, QString()},
        {u"tylko_tekst"_s, u"0"_s},
    };
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(raw.value(key).first, value) << key.toStdString();
    }
    // The published map holds only what was saved: readers still use the defaults for the rest.
    EXPECT_EQ(settings->state().toMap().size(), 4);
}

TEST_F(SettingsPageTest, AFailedResetDeletesNothingAndSaysWhy) {
    storePrevious({{u"nazwa"_s, u"Jan"_s}});
    settings->load();
    // Deletes are blocked too, because a reset removes rows and the other two triggers would not
    // stop that.
    breakWrites(dbPath(), /*deletesToo=*/true);
    auto page = openPage();

    EXPECT_FALSE(page->resetAllData());

    EXPECT_EQ(stored(u"nazwa"_s).first, u"Jan"_s);
    // The copies are emptied only after the store is, so a failed reset leaves the page as it was.
    EXPECT_EQ(page->nazwa(), u"Jan"_s);
    ASSERT_EQ(notifications.size(), 1U);
    EXPECT_TRUE(notifications[0].text.startsWith(u"Błąd: "_s));
    EXPECT_TRUE(notifications[0].isError);
}

TEST_F(SettingsPageTest, ChoosingAThemeThatCannotBeStoredSaysSoAndKeepsTheLook) {
    settings->load();
    // Placed after the load, which has created the table the triggers need.
    breakWrites(dbPath());
    auto page = openPage();

    page->chooseTheme(u"office"_s);

    // The theme is published only once it is stored, so the look does not change and then jump
    // back at the next start.
    EXPECT_NE(settings->state().toMap().value(u"theme_mode"_s), u"office"_s);
    ASSERT_EQ(notifications.size(), 1U);
    EXPECT_TRUE(notifications[0].isError);
}

TEST_F(SettingsPageTest, TheQrSwitchIsStoredAtOnceAndKeepsUnsavedTyping) {
    storePrevious({{u"nazwa"_s, u"Zapisana"_s}});
    settings->load();
    auto page = openPage();
    EXPECT_TRUE(page->kodQr()); // on where the store predates the switch or lacks it
    page->setNazwa(u"Wpisana"_s);
    page->setWplataGotowkowa(false);
    SignalCounter qrChanges(page.get(), &SettingsPageController::kodQrChanged);

    // This also publishes a new map, as chooseTheme() does, but here the unsaved typing has to
    // survive it.
    page->chooseKodQr(false);

    EXPECT_FALSE(page->kodQr());
    EXPECT_EQ(qrChanges.count(), 1);
    EXPECT_EQ(stored(u"kod_qr"_s), std::make_pair(u"0"_s, SQLITE_INTEGER));
    EXPECT_EQ(page->nazwa(), u"Wpisana"_s);
    EXPECT_FALSE(page->wplataGotowkowa());
    // Only the switch was written. Storing it must not save the other edits along the way.
    EXPECT_EQ(stored(u"nazwa"_s).first, u"Zapisana"_s);

    // A later publication from elsewhere refills the copies as before, and the switch with them.
    settings->update({{u"kod_qr"_s, true}});
    EXPECT_TRUE(page->kodQr());
    // The protection covers just the page's own switch: after a change from elsewhere the typed
    // name is replaced again.
    EXPECT_EQ(page->nazwa(), u"Zapisana"_s);
}

TEST_F(SettingsPageTest, TheQrSwitchBeforeTheLoadStillFillsTheCopiesFromTheStore) {
    storePrevious({{u"nazwa"_s, u"Zapisana"_s}});
    auto page = openPage();
    page->chooseKodQr(false); // the update loads first

    // Nothing was typed, so there is nothing to protect. The load inside the update must fill the
    // copies, although the switch's own publication leaves them alone.
    EXPECT_EQ(page->nazwa(), u"Zapisana"_s);
    EXPECT_FALSE(page->kodQr());
}

TEST_F(SettingsPageTest, AQrSwitchThatCannotBeStoredSaysSoAndShowsTheStoredValue) {
    settings->load();
    breakWrites(dbPath());
    auto page = openPage();
    SignalCounter qrChanges(page.get(), &SettingsPageController::kodQrChanged);

    page->chooseKodQr(false);

    // The new value was not stored, so the page goes on showing the default, which is on.
    EXPECT_TRUE(page->kodQr());
    EXPECT_EQ(qrChanges.count(), 1); // the switch is told to show the stored value again
    ASSERT_EQ(notifications.size(), 1U);
    EXPECT_TRUE(notifications[0].text.startsWith(u"Błąd zapisu: "_s));
    EXPECT_TRUE(notifications[0].isError);
}

TEST_F(SettingsPageTest, TappingTheEmailCopiesAMailtoLinkAndSaysSoForTwoSeconds) {
    auto page = openPage();

    page->copyEmail();

    // Checked first because reading an empty optional on the next line would be undefined.
    ASSERT_TRUE(clipboard.has_value());
    // The address shown in the About section, as a link.
    EXPECT_EQ(*clipboard, u"mailto:"_s + SettingsPageController::aboutRows()[3].value);
    ASSERT_EQ(notifications.size(), 1U);
    EXPECT_EQ(notifications[0].text, u"Email skopiowany do schowka"_s);
    EXPECT_EQ(notifications[0].durationMs, 2000);
}

TEST(SettingsPageAbout, RowsShowNameVersionAuthorAndEmailWithOnlyTheEmailTappable) {
    // The version, author and address come from the build; their rows must carry them, and
    // only the address may be tapped.
    const QList<kwitomat::AboutRow> rows = SettingsPageController::aboutRows();
    // The rows are read by number below, so the test stops here if there are not four of them.
    ASSERT_EQ(rows.size(), 4);
    const std::vector<std::pair<QString, bool>> expected{
        {u"Nazwa"_s, false}, {u"Wersja"_s, false}, {u"Autor"_s, false}, {u"Email"_s, true}};
    for (int i = 0; i < 4; ++i) {
        const kwitomat::AboutRow& row = rows[i];
        EXPECT_EQ(row.label, expected[i].first);
        // Version and author differ from build to build, so they are only checked for not being
        // empty. The index is printed to tell the rows apart.
        EXPECT_FALSE(row.value.isEmpty()) << i;
        EXPECT_EQ(row.isEmail, expected[i].second);
    }
    EXPECT_EQ(rows[0].value, u"Kwitomat"_s);
    // The row and email() must agree, as the copied link is built from this address.
    EXPECT_EQ(rows[3].value, SettingsPageController::email());
}

} // namespace
