// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/error.h"
#include "core/utils/notice_board.h"
#include "features/settings/data/settings.h"
#include "features/settings/data/settings_keys.h"
#include "features/settings/data/settings_repository.h"
#include "features/settings/domain/history_list_notifier.h"
#include "features/settings/domain/settings_notifier.h"
#include "store_fixture.h"

#include <QElapsedTimer>
#include <QMetaProperty>
#include <QStandardPaths>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using kwitomat::Error;
using kwitomat::HistoryEntry;
using kwitomat::Settings;
using kwitomat::SettingsNotifier;
using kwitomat::SettingsRepository;
using kwitomat::testing::RawDatabase;
using kwitomat::testing::SignalCounter;
using kwitomat::testing::StoreFixture;

namespace {

// The values a first start must see, with the exact type a reader gets.
const QVariantMap kDefaults{
    {u"nazwa"_s, QString()},
    {u"adres"_s, QString()},
    {u"konto_zleceniodawcy"_s, QString()},
    {u"wplata_gotowkowa"_s, true},
    {u"theme_mode"_s, u"dark"_s},
    {u"shift_x"_s, -2.0},
    {u"shift_y"_s, -1.0},
    {u"font_size"_s, 11.0},
    {u"offset_y"_s, 3.5},
    {u"cell_w"_s, 5.0},
    {u"kod_qr"_s, true},
    {u"drukarka"_s, QString()},
    {u"tylko_tekst"_s, false},
};

// Compares two maps by key, type and value. The type needs its own check because QVariant compares
// numbers across types: an int 6 equals a double 6.0, so value equality alone would miss a setting
// that came back with the wrong kind. QMap keeps its keys sorted, so insertion order does not
// matter.
void expectSameTyped(const QVariantMap& actual, const QVariantMap& expected) {
    // A fatal failure leaves only this helper; the calling test carries on. Stopping here keeps
    // the loop from comparing invalid variants for missing keys.
    ASSERT_EQ(actual.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        // value() returns a temporary, and binding it to a const reference keeps it alive until
        // the end of this iteration.
        const QVariant& got = actual.value(it.key());
        EXPECT_EQ(got.typeId(), it->typeId()) << it.key().toStdString();
        EXPECT_EQ(got, *it) << it.key().toStdString();
    }
}

class SettingsStore : public StoreFixture {
protected:
    // Initialised after the StoreFixture base, so dbPath() is ready to use. Constructing the
    // repository does not open the file; the first call that needs it does.
    SettingsRepository repo{dbPath()};
};

TEST_F(SettingsStore, FirstStartLoadsTheDefaultsWithTheirKinds) {
    EXPECT_FALSE(repo.isOpen());
    expectSameTyped(repo.load(), kDefaults);
    EXPECT_TRUE(repo.isOpen());
    // A second, independent connection looks at the file itself, so a row written by load() would
    // show up here even if the repository never reported it.
    RawDatabase raw(dbPath());
    EXPECT_EQ(raw.count(), 0) << "a load must not write";
}

TEST_F(SettingsStore, ValuesComeBackWithTheKindTheyWereWrittenWith) {
    // Each value differs from its default, so a key that silently fell back to the default would
    // be noticed. The numeric settings are passed as double, int, float and qlonglong to show that
    // different number types are accepted for a real setting.
    const QVariantMap written{
        {u"nazwa"_s, u"Zażółć \"gęślą\" | jaźń\nul. Długa 1"_s},
        {u"adres"_s, u"ul. Polna 2\n00-001 Warszawa"_s},
        {u"konto_zleceniodawcy"_s, u"PL61 1090 1014 0000 0712 1981 2874"_s},
        {u"wplata_gotowkowa"_s, false},
        {u"theme_mode"_s, u"sepia"_s}, // unknown themes load unchanged
        {u"shift_x"_s, 0.25},
        {u"shift_y"_s, -7}, // a whole number is stored as a real
        {u"font_size"_s, 12.5f},
        {u"offset_y"_s, qlonglong(0)},
        {u"cell_w"_s, 1e-9},
        {u"kod_qr"_s, false},
        {u"drukarka"_s, u"Biuro_HP"_s},
        {u"tylko_tekst"_s, true},
    };
    repo.save(written);

    // A new repository has to take the values from the file, so nothing remembered by the one that
    // saved them can hide a loss.
    SettingsRepository reopened(dbPath());
    QVariantMap expected = written;
    // The three numbers passed as other types come back as doubles. 12.5 has an exact float
    // representation, so widening 12.5f gives exactly 12.5 and plain equality is enough.
    expected[u"shift_y"_s] = -7.0;
    expected[u"font_size"_s] = 12.5;
    expected[u"offset_y"_s] = 0.0;
    expectSameTyped(reopened.load(), expected);

    RawDatabase raw(dbPath());
    // Checks the storage class in the database: -7 went in as an int yet is held as a float, while
    // a flag is held as an integer. The loader checks what it finds, so both sides must agree on
    // this.
    EXPECT_EQ(raw.value(u"shift_y"_s).second, SQLITE_FLOAT);
    EXPECT_EQ(raw.value(u"wplata_gotowkowa"_s).second, SQLITE_INTEGER);
}

TEST_F(SettingsStore, SaveWritesEveryKeyWithDefaultsAndNothingElse) {
    // Only one of these three keys may reach the store. The unknown key is dropped, and so is
    // "historia", since the history shares the table but is not written through save(). Both are
    // dropped without an error.
    repo.save({{u"cell_w"_s, 6}, {u"nieznany"_s, u"x"_s}, {u"historia"_s, u"x"_s}});
    RawDatabase raw(dbPath());
    // Thirteen is the size of kDefaults: one row for the passed key and twelve for keys filled in
    // with their defaults.
    EXPECT_EQ(raw.count(), 13);
    QVariantMap expected = kDefaults;
    expected[u"cell_w"_s] = 6.0;
    expectSameTyped(repo.load(), expected);
    EXPECT_TRUE(repo.getHistory().isEmpty());
}

// A store written before the QR switch existed holds only the first ten keys.
TEST_F(SettingsStore, AStoreWithoutTheQrKeyLoadsItAsOnAndKeepsTheRest) {
    // Both values differ from their defaults, so the final comparison can tell keeping the other
    // rows from resetting the whole map when one row is absent.
    repo.save({{u"nazwa"_s, u"Jan"_s}, {u"wplata_gotowkowa"_s, false}});
    // save() has just written a full set of rows, so one is removed by hand. Load must then supply
    // true for it instead of failing.
    RawDatabase(dbPath()).exec(u"DELETE FROM settings WHERE key = 'kod_qr'"_s);

    SettingsRepository reopened(dbPath());
    QVariantMap expected = kDefaults;
    expected[u"nazwa"_s] = u"Jan"_s;
    expected[u"wplata_gotowkowa"_s] = false;
    expectSameTyped(reopened.load(), expected);
}

// The message says what was expected and what was found, in words a user can act on, never
// the same kind twice ("liczba zamiast: liczba").
TEST_F(SettingsStore, WrongStoredKindFailsTheLoad) {
    // One damaged row and the end of the message it must cause. `kind` is the label stored beside
    // the value, and `value` is a raw SQL literal carrying its own quotes, so a case can store
    // text, a number, a blob or NULL.
    struct Case {
        const char* key;
        const char* kind;
        const char* value;
        QString found;
    };
    // Label and stored value can each be wrong on their own. "text" with '1.5' fails on the label,
    // while "real" with '1.5' has the right label but holds a string. A flag labelled correctly
    // still fails with 2, because only 0 and 1 are accepted.
    const Case cases[] = {
        {"shift_x", "text", "'1.5'", u"liczby, a zapisano wartość rodzaju „tekst”"_s},
        {"shift_x", "real", "'1.5'", u"liczby, a zapisano tekst"_s}, // right label, wrong value
        {"nazwa", "real", "1.5", u"tekstu, a zapisano wartość rodzaju „liczba”"_s},
        {"nazwa", "text", "x'00'", u"tekstu, a zapisano dane binarne"_s},
        {"wplata_gotowkowa", "text", "'true'",
         u"przełącznika (0 albo 1), a zapisano wartość rodzaju „tekst”"_s},
        {"wplata_gotowkowa", "flag", "2", u"przełącznika (0 albo 1), a zapisano liczbę 2"_s},
        {"theme_mode", "list", "'[]'", u"tekstu, a zapisano wartość rodzaju „lista tekstów”"_s},
        {"cell_w", "real", "NULL", u"liczby, a zapisano pustą wartość"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.kind + " " + c.value);
        {
            // The inner scope closes this connection before the repository opens the file.
            // Emptying the table first leaves the planted row alone in it; absent keys load as
            // defaults, so only that row can cause the failure.
            RawDatabase raw(dbPath());
            raw.exec(u"DELETE FROM settings"_s);
            // The first two placeholders are quoted here, but the third is not, because the
            // literal brings its own quotes: '1.5' stores text and 1.5 stores a number.
            raw.exec(u"INSERT INTO settings VALUES ('%1', '%2', %3)"_s.arg(
                QLatin1String(c.key), QLatin1String(c.kind), QLatin1String(c.value)));
        }
        try {
            // A fresh repository per case, so no earlier load can influence the result.
            SettingsRepository(dbPath()).load();
            ADD_FAILURE() << "load accepted a wrong kind";
        } catch (const Error& e) {
            EXPECT_EQ(e.text(), u"zapisane ustawienie „%1” jest uszkodzone: oczekiwano %2"_s.arg(
                                    QLatin1String(c.key), c.found));
        }
    }
}

TEST_F(SettingsStore, ValuesOfTheWrongKindAreRefusedAndNothingIsWritten) {
    // Values that could be converted are refused too: true is not taken as the number 1, nor 1 as
    // a flag, nor 5 as text. An invalid QVariant is an error, unlike a missing key, which gets its
    // default. NaN and infinity are doubles but are not accepted either.
    const std::pair<const char*, QVariant> cases[] = {
        {"shift_x", u"1,5"_s},      {"shift_x", std::nan("")},
        {"font_size", HUGE_VAL},    {"cell_w", true},
        {"cell_w", QVariant()},     {"wplata_gotowkowa", u"true"_s},
        {"wplata_gotowkowa", 1},    {"nazwa", 5},
        {"theme_mode", QVariant()},
    };
    // Gives the store a value that a partly completed save would destroy. The maps below omit
    // "nazwa" in most cases, and save() writes the default for an omitted key, so reading "Jan"
    // afterwards shows that the refusal came before any row was changed.
    repo.save({{u"nazwa"_s, u"Jan"_s}});
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        EXPECT_THROW(repo.save({{QString::fromLatin1(key), value}}), Error);
        // The same value goes through the single-key path, which must apply the same checks as a
        // full save.
        EXPECT_THROW(
            repo.saveChanges({{QString::fromLatin1(key), value}}, {QString::fromLatin1(key)}),
            Error);
        EXPECT_EQ(repo.load().value(u"nazwa"_s), u"Jan"_s);
    }
}

TEST_F(SettingsStore, AFileThatCannotBeOpenedFailsEveryCallAndIsRetried) {
    writeBytes(path(u"data"_s), "not a folder"); // the database's folder is a file
    EXPECT_THROW(repo.load(), Error);
    // An empty map is valid input and would write the defaults, so the exception here comes from
    // the file and not from the values.
    EXPECT_THROW(repo.save({}), Error);
    EXPECT_FALSE(repo.isOpen());
    // Reading the history does not throw when there is no open file; it gives an empty list. Load
    // and save report the failure instead.
    EXPECT_TRUE(repo.getHistory().isEmpty());

    // With the obstacle gone, the same repository object must succeed. A failed opening is
    // therefore not remembered, and the missing folder is created on the way.
    QFile::remove(path(u"data"_s));
    expectSameTyped(repo.load(), kDefaults);
    EXPECT_TRUE(repo.isOpen());
}

TEST_F(SettingsStore, AFileThatIsNotADatabaseFailsWithAReadableText) {
    QDir().mkpath(path(u"data"_s));
    writeBytes(dbPath(), QByteArray(4096, 'x'));
    try {
        repo.load();
        ADD_FAILURE() << "loaded garbage";
    } catch (const Error& e) {
        EXPECT_EQ(e.text(), u"błąd bazy ustawień: plik bazy jest uszkodzony albo nie jest bazą "
                            u"ustawień"_s);
    }
    // The bytes must be unchanged: an unreadable file is reported and left alone, not replaced
    // with a new database that would destroy whatever the user had there.
    EXPECT_EQ(readBytes(dbPath()), QByteArray(4096, 'x'));
}

// Another program holding the write lock must not freeze the window: a write gives up after a
// short wait (it waited 5 s before, on every keystroke), reads go on, and once the lock is
// released the store works again.
TEST_F(SettingsStore, AWriteLockHeldElsewhereFailsAWriteQuicklyAndReadsGoOn) {
    // The row must exist before the lock is taken, so that there is an old value to read while
    // writing is blocked.
    repo.save({{u"nazwa"_s, u"Jan"_s}});
    RawDatabase other(dbPath());
    // IMMEDIATE takes the write lock at once, without waiting for a first write, and holds it
    // until the COMMIT below. Readers are still let in.
    other.exec(u"BEGIN IMMEDIATE"_s);
    QElapsedTimer clock;
    clock.start();
    try {
        repo.save({{u"nazwa"_s, u"Anna"_s}});
        ADD_FAILURE() << "wrote through another program's lock";
    } catch (const Error& e) {
        EXPECT_EQ(e.text(), u"błąd bazy ustawień: baza jest zajęta przez inny program"_s);
    }
    // The upper bound leaves room for a slow machine while still telling a short wait from one of
    // several seconds.
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(repo.load().value(u"nazwa"_s), u"Jan"_s);
    other.exec(u"COMMIT"_s);
    // The same repository repeats the write that failed, so the earlier timeout must not have left
    // its connection inside a broken transaction.
    repo.save({{u"nazwa"_s, u"Anna"_s}});
    EXPECT_EQ(repo.load().value(u"nazwa"_s), u"Anna"_s);
}

TEST_F(SettingsStore, NoFolderForApplicationDataFailsInsteadOfWritingSomewhere) {
    // SQLite accepts an empty file name and opens a temporary database that vanishes on close, so
    // the repository has to refuse such a path itself or settings would be lost without an error.
    SettingsRepository nowhere{QString()};
    EXPECT_THROW(nowhere.load(), Error);
    EXPECT_THROW(nowhere.addHistoryEntry({}), Error);
}

TEST_F(SettingsStore, DefaultPathIsInTheApplicationDataFolder) {
    // Test mode redirects the standard locations for the whole process. It must be on before
    // either path is computed, or the two sides of the comparison could differ, and it is switched
    // off at the end so later tests are not affected.
    QStandardPaths::setTestModeEnabled(true);
    const QString file = SettingsRepository::defaultDatabasePath();
    EXPECT_TRUE(file.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    EXPECT_TRUE(file.endsWith(u".sqlite"_s));
    QStandardPaths::setTestModeEnabled(false);
}

TEST_F(SettingsStore, ClearAllRemovesEveryRowIncludingHistoryAndForeignKeys) {
    repo.save({{u"nazwa"_s, u"Jan"_s}});
    repo.addHistoryEntry({{{u"data"_s, u"2024-01-01 10:00"_s}}});
    // A row under a key the repository does not know. save() leaves such rows alone, but a full
    // clear must remove them as well.
    RawDatabase(dbPath()).exec(u"INSERT INTO settings VALUES ('obcy', 'text', 'x')"_s);
    repo.clearAll();
    EXPECT_EQ(RawDatabase(dbPath()).count(), 0);
    EXPECT_TRUE(repo.getHistory().isEmpty());
    // The table stays empty after a clear; the defaults come from load() and not from rows written
    // by clearAll().
    expectSameTyped(repo.load(), kDefaults);
}

// Two connections stand for two running instances that each loaded the map before the other
// wrote: a change of one key must not bring back the other instance's stale copy.
TEST_F(SettingsStore, ChangingOneKeyLeavesKeysChangedElsewhereAlone) {
    SettingsRepository other(dbPath());
    // Both maps are read before either side writes, so each holds an empty "adres" and an empty
    // "nazwa" from the same starting point.
    QVariantMap mine = repo.load();
    QVariantMap theirs = other.load();

    theirs[u"adres"_s] = u"ul. Inna 5"_s;
    other.saveChanges(theirs, {u"adres"_s});
    mine[u"nazwa"_s] = u"Jan"_s;
    // `mine` still carries the old empty "adres". Naming only "nazwa" keeps that copy out of the
    // store; writing the whole map would erase "ul. Inna 5".
    repo.saveChanges(mine, {u"nazwa"_s});

    const QVariantMap stored = SettingsRepository(dbPath()).load();
    EXPECT_EQ(stored.value(u"nazwa"_s), u"Jan"_s);
    EXPECT_EQ(stored.value(u"adres"_s), u"ul. Inna 5"_s);
    // The file had no rows at first and two keys were named, yet all thirteen rows exist. Rows
    // missing from the store are filled in as well, while existing rows under unnamed keys are
    // left alone.
    EXPECT_EQ(RawDatabase(dbPath()).count(), 13);
}

// ----- the published value -----

// Every key of the table is one property of the published value, under the key's own name and
// kind, reading that key (not a neighbour) and its default when the key is missing.
TEST(SettingsValue, HasOnePropertyPerKeyReadingItsOwnKeyOrItsDefault) {
    namespace k = kwitomat::settings;
    const QMetaObject& meta = Settings::staticMetaObject;
    const QList<k::SettingKey>& table = k::keyTable();
    // propertyOffset() skips inherited properties. The sizes must match before the loop below,
    // which pairs property i with table entry i; this also fixes the declaration order of the
    // properties to the order of the table.
    ASSERT_EQ(meta.propertyCount() - meta.propertyOffset(), table.size());

    // Holds a value for each key that differs from its default. Texts contain the key and the
    // reals come out distinct, for example -2.0 becomes -1.75 and -1.0 becomes -0.75, so a
    // property reading a neighbour's text or number is caught. Flags can only be inverted.
    QVariantMap unlikeDefaults;
    for (const k::SettingKey& item : table) {
        switch (item.kind) {
        case k::Kind::Text:
            unlikeDefaults.insert(item.key, item.key + u" zapisany"_s);
            break;
        case k::Kind::Flag:
            unlikeDefaults.insert(item.key, !item.defaultValue.toBool());
            break;
        case k::Kind::Real:
            unlikeDefaults.insert(item.key, item.defaultValue.toDouble() + 0.25);
            break;
        }
    }
    const Settings empty;
    const Settings stored(unlikeDefaults);
    for (int i = 0; i < table.size(); ++i) {
        const k::SettingKey& item = table.at(i);
        const QMetaProperty property = meta.property(meta.propertyOffset() + i);
        SCOPED_TRACE(item.key.toStdString());
        EXPECT_EQ(QString::fromLatin1(property.name()), item.key);
        EXPECT_EQ(property.metaType(), item.defaultValue.metaType());
        // Compared with this test's own list and not with the table, so a default changed in the
        // table alone fails here.
        EXPECT_EQ(property.readOnGadget(&empty), kDefaults.value(item.key));
        EXPECT_EQ(property.readOnGadget(&stored), unlikeDefaults.value(item.key));
    }
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(stored.isEmpty());
}

// ----- the holder -----

class SettingsHolder : public SettingsStore {
protected:
    // Uses the repository from the base fixture, which is built earlier and destroyed later. The
    // counter below is connected before a test body runs, so it also sees the signals of the first
    // load.
    SettingsNotifier notifier{repo};
    SignalCounter published{&notifier, &SettingsNotifier::stateChanged};
};

TEST_F(SettingsHolder, StartsEmptyAndPublishesTheStoredMapOnLoad) {
    EXPECT_TRUE(notifier.state().toMap().isEmpty());
    EXPECT_FALSE(notifier.isLoaded());
    // Written straight through the repository, so the notifier hears nothing of it and must pick
    // it up from the store in load().
    repo.save({{u"theme_mode"_s, u"office"_s}});
    notifier.load();
    EXPECT_EQ(published.count(), 1);
    EXPECT_EQ(notifier.state().toMap().size(), 13);
    EXPECT_EQ(notifier.state().toMap().value(u"theme_mode"_s), u"office"_s);
}

TEST_F(SettingsHolder, AFailedLoadKeepsThePublishedMap) {
    notifier.load();
    notifier.update({{u"nazwa"_s, u"Jan"_s}});
    published.clear();
    // Damages one row behind the notifier's back. The other twelve are still good, but a load is
    // accepted as a whole or not at all.
    RawDatabase(dbPath()).exec(
        u"UPDATE settings SET kind = 'text', value = 'x' WHERE key = 'cell_w'"_s);

    notifier.load();
    EXPECT_EQ(published.count(), 0);
    EXPECT_EQ(notifier.state().toMap().value(u"nazwa"_s), u"Jan"_s);
    // load() reports failure through loadError() and does not throw; the text names the key so
    // that the damaged setting can be found.
    EXPECT_TRUE(notifier.loadError().contains(u"cell_w"_s));
}

TEST_F(SettingsHolder, UpdateMergesIntoThePublishedMapAndStoresAllTenKeys) {
    notifier.load();
    const QVariantMap base = notifier.state().toMap();

    notifier.update({{u"cell_w"_s, 6}});
    // One signal from the load and one from the update.
    EXPECT_EQ(published.count(), 2);
    EXPECT_EQ(notifier.state().toMap().value(u"cell_w"_s).typeId(), QMetaType::Int)
        << "published in the form it was passed";
    // From here two expectations run side by side. The published map keeps values as they were
    // passed, so "cell_w" is the int 6, while the store converts them to the kind of the key and
    // holds 6.0.
    QVariantMap expectedStore = kDefaults;
    expectedStore[u"cell_w"_s] = 6.0;
    expectSameTyped(SettingsRepository(dbPath()).load(), expectedStore);

    notifier.update({{u"nazwa"_s, u"Jan"_s}, {u"adres"_s, u"A"_s}, {u"wplata_gotowkowa"_s, false}});
    // Overwrites "nazwa" but does not mention "adres", which must survive from the previous call.
    // The unknown key is accepted into the published map without being stored.
    notifier.update({{u"nazwa"_s, u"Ewa"_s}, {u"nieznany"_s, 1}});
    QVariantMap expectedMap = base;
    expectedMap[u"cell_w"_s] = 6;
    expectedMap[u"nazwa"_s] = u"Ewa"_s;
    expectedMap[u"adres"_s] = u"A"_s;
    expectedMap[u"wplata_gotowkowa"_s] = false;
    expectedMap[u"nieznany"_s] = 1;
    EXPECT_EQ(notifier.state().toMap(), expectedMap);
    // The load plus three updates. A call that changes three keys still publishes once.
    EXPECT_EQ(published.count(), 4);

    expectedStore[u"nazwa"_s] = u"Ewa"_s;
    expectedStore[u"adres"_s] = u"A"_s;
    expectedStore[u"wplata_gotowkowa"_s] = false;
    expectSameTyped(SettingsRepository(dbPath()).load(), expectedStore);
    EXPECT_EQ(RawDatabase(dbPath()).count(u"key = 'nieznany'"_s), 0);
}

TEST_F(SettingsHolder, AfterAResetAnUpdatePublishesOnlyItsKeysButStoresAllTen) {
    notifier.load();
    notifier.update({{u"nazwa"_s, u"Jan"_s}, {u"shift_x"_s, 4.0}});
    // Empties both the store and the published map, but the notifier still counts as loaded. The
    // next update therefore merges into the empty map without reading the store again, unlike an
    // update made before the first load.
    notifier.clearAll();
    EXPECT_TRUE(notifier.state().toMap().isEmpty());

    notifier.update({{u"theme_mode"_s, u"office"_s}});
    EXPECT_EQ(notifier.state().toMap(), (QVariantMap{{u"theme_mode"_s, u"office"_s}}));
    // The stored side is complete although only one key is published: omitted keys get their
    // defaults, and the earlier "Jan" and 4.0 do not return.
    QVariantMap expectedStore = kDefaults;
    expectedStore[u"theme_mode"_s] = u"office"_s;
    expectSameTyped(SettingsRepository(dbPath()).load(), expectedStore);
}

TEST_F(SettingsHolder, AnUpdateBeforeTheFirstLoadNeverWritesDefaultsOverStoredValues) {
    repo.save({{u"nazwa"_s, u"Jan"_s}, {u"theme_mode"_s, u"office"_s}, {u"shift_x"_s, 1.5}});
    // A separate notifier that has never loaded, working on a file that already holds the user's
    // values.
    SettingsRepository freshRepo(dbPath());
    SettingsNotifier fresh(freshRepo);

    // The update has to load first and then merge. Merging into the still empty map would publish
    // "adres" alone and treat the other keys as missing.
    fresh.update({{u"adres"_s, u"ul. Nowa 1"_s}});
    EXPECT_TRUE(fresh.isLoaded());
    const QVariantMap stored = SettingsRepository(dbPath()).load();
    // Store and published map are checked alike, because either one could lose the old values
    // while the other stayed right.
    for (const QVariantMap& map : {stored, fresh.state().toMap()}) {
        EXPECT_EQ(map.value(u"nazwa"_s), u"Jan"_s);
        EXPECT_EQ(map.value(u"theme_mode"_s), u"office"_s);
        EXPECT_EQ(map.value(u"shift_x"_s), 1.5);
        EXPECT_EQ(map.value(u"adres"_s), u"ul. Nowa 1"_s);
    }
}

TEST_F(SettingsHolder, AnUpdateIsRefusedWhileTheStoreCannotBeLoaded) {
    repo.save({{u"nazwa"_s, u"Jan"_s}});
    // Makes "adres" unreadable. An update on top of that would have no complete map to merge into.
    RawDatabase(dbPath()).exec(
        u"UPDATE settings SET kind = 'real', value = 1.0 WHERE key = 'adres'"_s);
    SettingsRepository freshRepo(dbPath());
    SettingsNotifier fresh(freshRepo);
    SignalCounter spy(&fresh, &SettingsNotifier::stateChanged);
    fresh.load();

    // The two variants differ only in how they report the refusal: update() throws, while
    // tryUpdate() returns a non-empty text.
    EXPECT_THROW(fresh.update({{u"theme_mode"_s, u"office"_s}}), Error);
    EXPECT_FALSE(fresh.tryUpdate({{u"theme_mode"_s, u"office"_s}}).isEmpty());
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(fresh.state().toMap().isEmpty());
    // The value is read raw because load() would fail on the damaged row. "dark" is the default
    // written by the first save, so neither attempt reached the store.
    EXPECT_EQ(RawDatabase(dbPath()).value(u"theme_mode"_s).first, u"dark"_s);
}

TEST_F(SettingsHolder, AFailedUpdatePublishesNothing) {
    notifier.load();
    notifier.update({{u"nazwa"_s, u"Jan"_s}});
    const QVariantMap before = notifier.state().toMap();
    published.clear();

    // A valid and an invalid change in one call. The whole call is refused, so "Ewa" may appear
    // neither in the published map nor in the store.
    EXPECT_THROW(notifier.update({{u"nazwa"_s, u"Ewa"_s}, {u"shift_x"_s, u"abc"_s}}), Error);
    EXPECT_EQ(notifier.tryUpdate({{u"font_size"_s, std::nan("")}}).isEmpty(), false);
    EXPECT_EQ(published.count(), 0);
    EXPECT_EQ(notifier.state().toMap(), before);
    EXPECT_EQ(SettingsRepository(dbPath()).load().value(u"nazwa"_s), u"Jan"_s);
    // An empty text means success, and the earlier failures must not block a later valid update.
    EXPECT_TRUE(notifier.tryUpdate({{u"nazwa"_s, u"Ewa"_s}}).isEmpty());
}

// ----- history -----

QString storedList(const QStringList& texts) {
    QStringList quoted;
    for (QString text : texts) {
        // Backslashes must be doubled before quotes are escaped. In the other order the backslash
        // added for a quote would be doubled too, and the string would end early.
        text.replace(u'\\', u"\\\\"_s).replace(u'"', u"\\\""_s);
        quoted.append(u'"' + text + u'"');
    }
    return u'[' + quoted.join(u',') + u']';
}

// Writes a history row directly, which lets tests store lists and entry texts that the repository
// would not produce itself. An existing row is replaced.
void plantHistory(const QString& db, const QStringList& texts) {
    RawDatabase raw(db);
    QString json = storedList(texts);
    // SQL escapes a single quote inside a literal by doubling it; this comes on top of the JSON
    // escaping.
    json.replace(u'\'', u"''"_s);
    raw.exec(u"INSERT OR REPLACE INTO settings VALUES ('historia', 'list', '%1')"_s.arg(json));
}

HistoryEntry entry(std::initializer_list<std::pair<QString, QString>> fields) {
    return HistoryEntry{QList<std::pair<QString, QString>>(fields)};
}

TEST(HistoryEntryText, StoredTextsDecodeAsObjectsOrDelimitedFields) {
    using Fields = QList<std::pair<QString, QString>>;
    // A JSON object gives one field per member, with non-text values turned into text. Anything
    // else, even valid JSON such as 12 or [1,2], is split at the bars into four fixed fields:
    // missing parts become empty and parts after the fourth are dropped, so a|b|c|d|e|f ends at d.
    const std::pair<QString, Fields> cases[] = {
        {u"{\"data\":\"2024-05-01 10:00\",\"odbiorca\":\"Jan\"}"_s,
         {{u"data"_s, u"2024-05-01 10:00"_s}, {u"odbiorca"_s, u"Jan"_s}}},
        // member order is the stored order, not sorted
        {u"{\"z\":\"1\",\"a\":\"2\",\"m\":\"3\"}"_s,
         {{u"z"_s, u"1"_s}, {u"a"_s, u"2"_s}, {u"m"_s, u"3"_s}}},
        {u"{\"n\":12,\"b\":true,\"x\":null,\"o\":{\"k\":[1]}}"_s,
         {{u"n"_s, u"12"_s}, {u"b"_s, u"true"_s}, {u"x"_s, QString()}, {u"o"_s, u"{\"k\":[1]}"_s}}},
        {u"{}"_s, {}},
        {u"2024-01-01|Jan|123"_s,
         {{u"data"_s, u"2024-01-01"_s},
          {u"odbiorca"_s, u"Jan"_s},
          {u"konto"_s, u"123"_s},
          {u"kwota"_s, QString()}}},
        {u"a|b|c|d|e|f"_s,
         {{u"data"_s, u"a"_s},
          {u"odbiorca"_s, u"b"_s},
          {u"konto"_s, u"c"_s},
          {u"kwota"_s, u"d"_s}}},
        {u"bez kresek"_s,
         {{u"data"_s, u"bez kresek"_s},
          {u"odbiorca"_s, QString()},
          {u"konto"_s, QString()},
          {u"kwota"_s, QString()}}},
        {u"12"_s,
         {{u"data"_s, u"12"_s},
          {u"odbiorca"_s, QString()},
          {u"konto"_s, QString()},
          {u"kwota"_s, QString()}}},
        {u"[1,2]"_s,
         {{u"data"_s, u"[1,2]"_s},
          {u"odbiorca"_s, QString()},
          {u"konto"_s, QString()},
          {u"kwota"_s, QString()}}},
        {u"{\"a\":\"1\""_s,
         {{u"data"_s, u"{\"a\":\"1\""_s},
          {u"odbiorca"_s, QString()},
          {u"konto"_s, QString()},
          {u"kwota"_s, QString()}}},
        {QString(),
         {{u"data"_s, QString()},
          {u"odbiorca"_s, QString()},
          {u"konto"_s, QString()},
          {u"kwota"_s, QString()}}},
    };
    for (const auto& [stored, fields] : cases) {
        SCOPED_TRACE(stored.toStdString());
        // A null QString equals an empty one, so this does not tell a JSON null from an empty
        // text.
        EXPECT_EQ(HistoryEntry::decode(stored).fields, fields);
    }
}

TEST(HistoryEntryText, EncodingKeepsOrderAndEveryCharacter) {
    // The "odbiorca" value gathers the characters that could break the encoding: quotes, a
    // backslash, the bar of the delimited form, a newline, a tab and a control character.
    const HistoryEntry original = entry({{u"odcinek"_s, u"oba"_s},
                                         {u"data"_s, u"2024-05-01 10:00"_s},
                                         {u"odbiorca"_s, u"Zażółć \"gęślą\" \\ | jaźń\n\t\u0001"_s},
                                         {u"kwota"_s, u"1 250,00"_s}});
    const QString text = original.encode();
    // "odcinek" comes before "data" although it sorts after it, so an encoder that ordered its
    // members by name would fail here.
    EXPECT_TRUE(text.startsWith(u"{\"odcinek\":\"oba\",\"data\":"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u'\n'));
    EXPECT_EQ(HistoryEntry::decode(text), original);
    EXPECT_EQ(original.value(u"brak"_s, u"PLN"_s), u"PLN"_s);
    EXPECT_EQ(original.toVariantMap().value(u"kwota"_s), u"1 250,00"_s);
}

TEST_F(SettingsStore, HistoryIsNewestFirstAndCappedAtOneThousand) {
    // getHistory() does not open the file by itself; some other call has to do that first.
    EXPECT_TRUE(repo.getHistory().isEmpty()) << "nothing read before the file is opened";
    repo.load();
    EXPECT_TRUE(repo.getHistory().isEmpty());

    QStringList texts;
    // Fills the list exactly to the cap with entries numbered 0 to 999. The first is the newest,
    // so 999 is the next to be dropped.
    for (int i = 0; i < SettingsRepository::kHistoryCap; ++i) {
        texts.append(entry({{u"data"_s, QString::number(i)}}).encode());
    }
    // Planted in one write, which avoids a thousand separate additions. The repository already has
    // the file open and must still see the new row.
    plantHistory(dbPath(), texts);
    ASSERT_EQ(repo.getHistory().size(), 1000);

    repo.addHistoryEntry(entry({{u"data"_s, u"nowy"_s}}));
    const QList<HistoryEntry> history = repo.getHistory();
    ASSERT_EQ(history.size(), 1000);
    // The new entry goes to the front, 0 moves to index 1, and 999 falls off the end, leaving 998
    // last.
    EXPECT_EQ(history.first().value(u"data"_s), u"nowy"_s);
    EXPECT_EQ(history.at(1).value(u"data"_s), u"0"_s);
    EXPECT_EQ(history.last().value(u"data"_s), u"998"_s);

    const HistoryEntry same = entry({{u"data"_s, u"x"_s}, {u"kwota"_s, u"1,00"_s}});
    repo.addHistoryEntry(same);
    repo.addHistoryEntry(same);
    EXPECT_EQ(repo.getHistory().mid(0, 2), (QList<HistoryEntry>{same, same})) << "never merged";
}

TEST_F(SettingsStore, EveryStoredTextGivesOneEntry) {
    // Opens the file; without it getHistory() would be empty whatever was planted.
    repo.load();
    // None of these texts may be skipped, not even the empty one, so positions in the result match
    // positions in the stored list.
    plantHistory(dbPath(), {u"{\"data\":\"1\"}"_s, u"a|b"_s, u"[]"_s, u"7"_s, QString()});
    const QList<HistoryEntry> history = repo.getHistory();
    ASSERT_EQ(history.size(), 5);
    EXPECT_EQ(history.at(0).value(u"data"_s), u"1"_s);
    EXPECT_EQ(history.at(1).value(u"odbiorca"_s), u"b"_s);
    EXPECT_EQ(history.at(2).value(u"data"_s), u"[]"_s);
}

TEST_F(SettingsStore, ADamagedHistoryListIsShownEmptyAndNeverOverwritten) {
    repo.load();
    // Four kinds of damage: an object in place of an array, an array whose items are not texts, a
    // wrong kind label on a readable list, and a number where text is expected.
    const QString damaged[] = {
        u"INSERT OR REPLACE INTO settings VALUES ('historia', 'list', '{\"a\":1}')"_s,
        u"INSERT OR REPLACE INTO settings VALUES ('historia', 'list', '[1,2]')"_s,
        u"INSERT OR REPLACE INTO settings VALUES ('historia', 'text', '[]')"_s,
        u"INSERT OR REPLACE INTO settings VALUES ('historia', 'list', 5)"_s};
    for (const QString& sql : damaged) {
        SCOPED_TRACE(sql.toStdString());
        RawDatabase raw(dbPath());
        raw.exec(sql);
        const auto before = raw.value(u"historia"_s);
        EXPECT_TRUE(repo.getHistory().isEmpty());
        // Adding means reading the list, putting the entry in front and writing it back. With an
        // unreadable list that would replace the user's data with a single entry, so the call must
        // fail before writing.
        EXPECT_THROW(repo.addHistoryEntry(entry({{u"data"_s, u"x"_s}})), Error);
        EXPECT_EQ(raw.value(u"historia"_s), before);
    }
}

// ----- the history holder -----

class HistoryHolder : public SettingsHolder {
protected:
    // Reads the history through a new repository, giving the stored state to compare the list
    // against. The load is there to open the file, and it throws if a setting is damaged, so this
    // suits only stores with readable settings.
    QList<HistoryEntry> readBack() {
        SettingsRepository reader(dbPath());
        reader.load();
        return reader.getHistory();
    }

    // Declared after the notifier and repository it uses, which the base fixtures have already
    // built. The counter follows it so that it can connect to an existing object.
    kwitomat::HistoryListNotifier list{notifier, repo};
    SignalCounter changed{&list, &kwitomat::HistoryListNotifier::entriesChanged};
};

TEST_F(HistoryHolder, FillsWhenTheFirstLoadCompletes) {
    {
        // The inner scope closes the writer's connection before the notifier loads.
        // addHistoryEntry() opens the file on its own, so no load is needed here.
        SettingsRepository writer(dbPath());
        writer.addHistoryEntry(entry({{u"data"_s, u"stary"_s}}));
    }
    EXPECT_TRUE(list.entries().isEmpty());
    notifier.load();
    ASSERT_EQ(list.entries().size(), 1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(list.entries().first().value(u"data"_s), u"stary"_s);
}

TEST_F(HistoryHolder, ADamagedSettingDoesNotHideTheHistory) {
    {
        SettingsRepository writer(dbPath());
        // Writes the full set of rows; without it the UPDATE below would match nothing and the
        // settings would load normally.
        writer.save({});
        writer.addHistoryEntry(entry({{u"data"_s, u"stary"_s}}));
    }
    RawDatabase(dbPath()).exec(
        u"UPDATE settings SET kind = 'text', value = 'x' WHERE key = 'cell_w'"_s);
    // This load fails and therefore emits no stateChanged, so the list must not depend on that
    // signal alone to be filled.
    notifier.load();
    EXPECT_TRUE(notifier.state().toMap().isEmpty());
    EXPECT_EQ(list.entries().size(), 1);
}

TEST_F(HistoryHolder, FollowsEveryChangeOfTheStoredList) {
    SettingsRepository other(dbPath());
    notifier.load();

    notifier.addHistoryEntry(entry({{u"data"_s, u"1"_s}}));
    EXPECT_EQ(list.entries(), readBack());
    EXPECT_EQ(list.entries().size(), 1);

    notifier.update({{u"shift_x"_s, 1.0}});
    EXPECT_EQ(list.entries(), readBack());

    other.addHistoryEntry(entry({{u"data"_s, u"z innego okna"_s}})); // another instance writes
    // The list learns of the other instance's entry here. A change to an unrelated setting is
    // enough for it to pick up the stored history again.
    notifier.update({{u"shift_x"_s, 2.0}});
    EXPECT_EQ(list.entries(), readBack());
    EXPECT_EQ(list.entries().size(), 2);
    // Asked twice on purpose: reading the list must not change it or add anything.
    EXPECT_EQ(list.entries().size(), 2);

    notifier.clearAll();
    EXPECT_TRUE(list.entries().isEmpty());
    EXPECT_TRUE(list.entries().isEmpty());
    // The list has to keep following the store after a reset, starting from the empty state.
    notifier.addHistoryEntry(entry({{u"data"_s, u"po resecie"_s}}));
    EXPECT_EQ(list.entries().size(), 1);
}

// An entry holding JSON nested 40 000 levels deep (80 kB, written by another program) used to
// overflow the stack when its value was turned into text, before the first frame of every start.
// It is read as fields like any text that is not a usable object; the others load as usual.
TEST_F(HistoryHolder, AHostileEntryIsReadAsFieldsAndTheStartGoesOn) {
    // Valid JSON of the form {"data":[[...]]}, about 80 000 characters long.
    const QString deep = u"{\"data\":"_s + QString(40000, u'[') + QString(40000, u']') + u'}';
    const QString normal =
        entry({{u"data"_s, u"2026-01-02 10:00"_s}, {u"kwota"_s, u"5,00"_s}}).encode();
    plantHistory(dbPath(), {deep, normal});
    notifier.load();
    ASSERT_EQ(list.entries().size(), 2);
    // The text contains no bar, so all of it lands in the first field and "kwota" stays empty. The
    // normal entry behind it must still decode as an object.
    EXPECT_EQ(list.entries().at(0).value(u"data"_s), deep);
    EXPECT_EQ(list.entries().at(0).value(u"kwota"_s), QString());
    EXPECT_EQ(list.entries().at(1).value(u"kwota"_s), u"5,00"_s);
    EXPECT_EQ(list.entries().size(), 2);
}

// A stored list that cannot be read is not passed off as an empty history: the list says why,
// and the user is told once, not at every recomputation, until it can be read again.
TEST_F(HistoryHolder, AnUnreadableListSaysWhyOnceUntilItCanBeReadAgain) {
    kwitomat::NoticeBoard board;
    QStringList told;
    // The checks below run right after each call, so the notice has to arrive synchronously. The
    // duration and the error flag are verified for each notice.
    QObject::connect(&board, &kwitomat::NoticeBoard::posted,
                     [&told](const QString& text, int durationMs, bool isError) {
                         EXPECT_EQ(durationMs, kwitomat::NoticeBoard::kStandardMs);
                         EXPECT_TRUE(isError);
                         told.append(text);
                     });
    const QString expected =
        u"Nie udało się odczytać historii: zapisana historia jest uszkodzona"_s;
    // Replaces the list with an object, leaving the settings themselves readable, so later updates
    // still succeed and only the history fails.
    const auto damage = [this] {
        RawDatabase(dbPath()).exec(
            u"INSERT OR REPLACE INTO settings VALUES ('historia', 'list', '{\"a\":1}')"_s);
    };
    notifier.load();
    damage();
    // The damage was done through another connection; this update makes the list read the store
    // again and find it.
    notifier.update({{u"shift_x"_s, 1.0}});
    EXPECT_TRUE(list.entries().isEmpty());
    EXPECT_EQ(list.readError(), expected);
    EXPECT_TRUE(told.isEmpty()) << "no board yet";

    // The failure happened before there was a board, so it has to be kept and delivered when one
    // is attached.
    list.setNotices(&board);
    EXPECT_EQ(told, QStringList{expected}) << "told as soon as there is a board";
    // Changes an unrelated row from another connection, so the file is different while the history
    // is still damaged in the same way. Neither that, the next update nor attaching the same board
    // again may repeat the notice.
    RawDatabase(dbPath()).exec(u"UPDATE settings SET value = 'Jan' WHERE key = 'nazwa'"_s);
    notifier.update({{u"shift_x"_s, 2.0}});
    list.setNotices(&board);
    EXPECT_EQ(told.size(), 1) << "the same failure again says nothing";

    // Removes the damaged row, which clears the error and lets a later failure be reported again.
    notifier.clearAll();
    EXPECT_EQ(list.readError(), QString());
    notifier.addHistoryEntry(entry({{u"data"_s, u"po resecie"_s}}));
    EXPECT_EQ(list.entries().size(), 1);
    damage();
    notifier.update({{u"shift_x"_s, 3.0}});
    // The text is identical to the first one, so the notice cannot be suppressed by comparing
    // messages alone; the readable state in between makes this a new failure.
    EXPECT_EQ(told, (QStringList{expected, expected})) << "a new failure is told again";
}

TEST_F(HistoryHolder, ASliderStepReusesTheDecodedList) {
    notifier.load();
    notifier.addHistoryEntry(entry({{u"data"_s, u"1"_s}}));
    changed.clear();
    for (int step = 0; step < 5; ++step) {
        // Five updates from 5.0 to 9.0, as when a slider is dragged. Each one changes the settings
        // but not the history.
        notifier.update({{u"cell_w"_s, 5.0 + step}});
    }
    // The list may announce a change only when its entries differ; otherwise a view showing the
    // history would be refreshed at each step.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(list.entries(), readBack());
}

} // namespace
