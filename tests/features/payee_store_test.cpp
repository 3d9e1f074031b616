// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/error.h"
#include "features/payees/data/payee_model.h"
#include "features/payees/data/payee_repository.h"
#include "features/payees/domain/payee_notifier.h"
#include "store_fixture.h"
#include "support/core_application.h"
#include "support/fifo.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;
using kwitomat::Error;
using kwitomat::PayeeConflict;
using kwitomat::PayeeConflictQuestion;
using kwitomat::PayeeModel;
using kwitomat::PayeeNotifier;
using kwitomat::PayeeRepository;
using kwitomat::testing::SignalCounter;
using kwitomat::testing::StoreFixture;

namespace {

using Book = QList<PayeeModel>;

class PayeeStore : public StoreFixture {
protected:
    void SetUp() override { QDir().mkpath(documentsDir()); }
    PayeeRepository repo{[this] { return documentsDir(); }};
};

TEST_F(PayeeStore, FileIsTheDocumentsFolderPlusTheBookName) {
    EXPECT_EQ(repo.filePath(), documentsDir() + u"/baza_adresowa.json"_s);
    QStandardPaths::setTestModeEnabled(true);
    EXPECT_EQ(PayeeRepository::defaultDocumentsDir(),
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QStandardPaths::setTestModeEnabled(false);
}

TEST_F(PayeeStore, MembersOfAnyShapeAreReadByTheBookRules) {
    const std::pair<QByteArray, Book> cases[] = {
        // a lower-case name, a two-line name and a one-line title, nothing else
        {R"({"jan":{"odbiorca":"Jan Kowalski\nul. Polna 1","tytul":"Czynsz"}})",
         {{u"JAN"_s, u"Jan Kowalski"_s, u"ul. Polna 1"_s, {}, {}, u"Czynsz"_s, {}}}},
        // a third line is dropped; the title follows the same rule
        {R"({"A":{"odbiorca":"1\n2\n3","tytul":"t1\nt2\nt3","tytulCd":5}})",
         {{u"A"_s, u"1"_s, u"2"_s, {}, {}, u"t1"_s, u"t2"_s}}},
        // a second line without a first gives nothing
        {R"({"A":{"odbiorcaCd":"tylko druga","tytul":null,"tytulCd":"x"}})",
         {{u"A"_s, {}, {}, {}, {}, {}, {}}}},
        // both lines as texts are taken unchanged, line feeds included
        {R"({"A":{"odbiorca":"a\nb","odbiorcaCd":"c","tytul":"d","tytulCd":""}})",
         {{u"A"_s, u"a\nb"_s, u"c"_s, {}, {}, u"d"_s, {}}}},
        // the account is taken as written; null means empty; other members are ignored
        {R"({"A":{"konto":" 61 1090 ","kwota":null,"extra":[1,2],"alias":"B"}})",
         {{u"A"_s, {}, {}, u" 61 1090 "_s, {}, {}, {}}}},
        // names that differ only in case: the later data in the earlier place
        {R"({"ala":{"kwota":"1"},"BOB":{"kwota":"2"},"Ala":{"kwota":"3"}})",
         {{u"ALA"_s, {}, {}, {}, u"3"_s, {}, {}}, {u"BOB"_s, {}, {}, {}, u"2"_s, {}, {}}}},
        // full Unicode upper case
        {R"({"żółw":{},"straße":{},"ǆ":{}})",
         {{u"ŻÓŁW"_s, {}, {}, {}, {}, {}, {}},
          {u"STRASSE"_s, {}, {}, {}, {}, {}, {}},
          {u"Ǆ"_s, {}, {}, {}, {}, {}, {}}}},
        // the file's order, not sorted
        {R"({"Z":{},"A":{},"M":{}})",
         {{u"Z"_s, {}, {}, {}, {}, {}, {}},
          {u"A"_s, {}, {}, {}, {}, {}, {}},
          {u"M"_s, {}, {}, {}, {}, {}, {}}}},
        {"{}", {}},
        {" \n{ }\n", {}},
    };
    for (const auto& [file, book] : cases) {
        SCOPED_TRACE(file.toStdString());
        writeBytes(bookPath(), file);
        PayeeRepository fresh{[this] { return documentsDir(); }};
        EXPECT_EQ(fresh.loadAll(), book);
    }
}

TEST_F(PayeeStore, AMissingFileIsAnEmptyBookAndIsNotCreatedByReading) {
    EXPECT_TRUE(repo.loadAll().isEmpty());
    EXPECT_FALSE(QFile::exists(bookPath()));
    repo.remove(u"NIKT"_s);
    EXPECT_EQ(readBytes(bookPath()), "{}");
}

TEST_F(PayeeStore, TheFileIsCompactUtf8InBookOrder) {
    repo.save({u"zus"_s, u"ZUS \"Oddział\""_s, u"ul. Szamocka 3\\5"_s,
               u"61 1090\t1014 0000\u00a00712 1981 2874"_s, u"1250,00"_s, u"Składka\n"_s,
               u"\u0001"_s});
    repo.save({u"Ąb"_s, {}, {}, {}, {}, {}, {}});
    EXPECT_EQ(
        readBytes(bookPath()),
        u"{\"ZUS\":{\"odbiorca\":\"ZUS \\\"Oddział\\\"\",\"odbiorcaCd\":\"ul. Szamocka 3\\\\5\","
        "\"konto\":\"61109010140000071219812874\",\"kwota\":\"1250,00\",\"tytul\":\"Składka\\n\","
        "\"tytulCd\":\"\\u0001\"},"
        "\"ĄB\":{\"odbiorca\":\"\",\"odbiorcaCd\":\"\",\"konto\":\"\",\"kwota\":\"\",\"tytul\":"
        "\"\","
        "\"tytulCd\":\"\"}}"_s.toUtf8());
    PayeeRepository reread{[this] { return documentsDir(); }};
    const Book book = reread.loadAll();
    ASSERT_EQ(book.size(), 2);
    EXPECT_EQ(book.first().odbiorca, u"ZUS \"Oddział\""_s);
    EXPECT_EQ(book.first().tytulCd, u"\u0001"_s);
}

TEST_F(PayeeStore, SavingReplacesInPlaceAndDeletingIgnoresCase) {
    const auto payee = [](const QString& alias, const QString& kwota) {
        return PayeeModel{alias, {}, {}, {}, kwota, {}, {}};
    };
    repo.save(payee(u"ala"_s, u"1"_s));
    repo.save(payee(u"BOB"_s, u"2"_s));
    repo.save(payee(u"Ala"_s, u"3"_s));
    repo.save(payee(u"ALA2"_s, u"4"_s)); // a new alias adds, the old one stays
    EXPECT_EQ(repo.loadAll(),
              (Book{payee(u"ALA"_s, u"3"_s), payee(u"BOB"_s, u"2"_s), payee(u"ALA2"_s, u"4"_s)}));

    repo.remove(u"bob"_s);
    repo.remove(u"ala"_s);
    EXPECT_EQ(PayeeRepository([this] { return documentsDir(); }).loadAll(),
              (Book{payee(u"ALA2"_s, u"4"_s)}));
    repo.remove(u"ala2"_s);
    EXPECT_EQ(readBytes(bookPath()), "{}");
}

TEST_F(PayeeStore, ABookHandedOutDoesNotChangeLater) {
    repo.save({u"A"_s, {}, {}, {}, {}, {}, {}});
    const Book copy = repo.loadAll();
    repo.save({u"B"_s, {}, {}, {}, {}, {}, {}});
    EXPECT_EQ(copy.size(), 1);
}

TEST_F(PayeeStore, AFileThatCannotBeUsedIsNeverOverwrittenAndIsReadAgainOnEveryCall) {
    const QByteArray cases[] = {
        QByteArray("{\"A\":{\"odbiorca\":\"Jan \xff\"}}"), // not UTF-8
        QByteArray("{\"A\":{\"odbiorca\":\"\xc5\"}}"),     // truncated UTF-8 sequence
        QByteArray("{\"A\":{\"odbiorca\":\"Jan\"}"),       // not JSON
        QByteArray(""),
        QByteArray("[{\"odbiorca\":\"Jan\"}]"), // not an object
        QByteArray("\"tekst\""),
        QByteArray("{\"A\":\"Jan\"}"), // a member that is not an object
        QByteArray("{\"A\":{},\"B\":[]}"),
        QByteArray("{\"A\":{\"konto\":61109010140000071219812874}}"),
        QByteArray("{\"A\":{\"kwota\":12.5}}"),
        QByteArray("{\"A\":{\"konto\":true}}"),
        QByteArray("{\"A\":{\"kwota\":{\"zl\":1}}}"),
        QByteArray("{\"A\":{\"x\":1e999}}"), // a number beyond a double
        // nested far deeper than any book: refused before anything recurses into it
        QByteArray("{\"A\":{\"x\":") + QByteArray(40000, '[') + QByteArray(40000, ']') + "}}",
    };
    for (const QByteArray& damaged : cases) {
        SCOPED_TRACE(damaged.toStdString());
        writeBytes(bookPath(), damaged);
        PayeeRepository store{[this] { return documentsDir(); }};
        PayeeNotifier notifier{store};
        SignalCounter published(&notifier, &PayeeNotifier::stateChanged);

        notifier.loadAll();
        EXPECT_FALSE(notifier.loadError().isEmpty());
        EXPECT_EQ(published.count(), 0);
        EXPECT_THROW(store.loadAll(), Error);
        EXPECT_THROW(notifier.save({u"NOWY"_s, {}, {}, {}, {}, {}, {}}), Error);
        EXPECT_THROW(notifier.remove(u"A"_s), Error);
        EXPECT_EQ(readBytes(bookPath()), damaged);
        EXPECT_TRUE(notifier.state().isEmpty());

        // once repaired, the next call reads it
        writeBytes(bookPath(), "{\"a\":{}}");
        notifier.save({u"nowy"_s, {}, {}, {}, {}, {}, {}});
        ASSERT_EQ(notifier.state().size(), 2);
        EXPECT_EQ(notifier.state().at(1).alias, u"NOWY"_s);
    }
}

// A FIFO or a device where the book should be would block the first read for ever, on the
// user interface thread. It is refused at once, like a damaged file, and left in place.
TEST_F(PayeeStore, ASpecialFileInPlaceOfTheBookIsRefusedWithoutBlocking) {
    ASSERT_NO_FATAL_FAILURE(kwitomat::testing::makeFifo(bookPath()));
    PayeeRepository store{[this] { return documentsDir(); }};
    const auto error = kwitomat::testing::withoutBlockingOn(bookPath(), [&store] {
        try {
            store.loadAll();
        } catch (const Error& e) {
            return e.text();
        }
        return QString();
    });
    EXPECT_EQ(error, u"nie można odczytać pliku %1: to nie jest zwykły plik"_s.arg(bookPath()));
    const auto saved = kwitomat::testing::withoutBlockingOn(bookPath(), [&store] {
        try {
            store.save({u"A"_s, {}, {}, {}, {}, {}, {}});
        } catch (const Error&) {
            return false;
        }
        return true;
    });
    EXPECT_EQ(saved, false);
    EXPECT_FALSE(QFileInfo(bookPath()).isFile()) << "the FIFO was replaced";
}

// A large book, written by another program with names in every letter case: the file's order,
// one payee per upper-case name, and what the store writes back reads the same.
TEST_F(PayeeStore, ALargeBookLoadsInFileOrderWithCaseDuplicatesMerged) {
    constexpr int kPayees = 20000;
    QByteArray file = "{";
    for (int i = kPayees - 1; i >= 0; --i) {
        file += u"\"alias %1\":{\"kwota\":\"%1\"},"_s.arg(i).toUtf8();
    }
    // Every hundredth alias again in upper case: later data, earlier place.
    for (int i = 0; i < kPayees; i += 100) {
        file += u"\"ALIAS %1\":{\"kwota\":\"nowa %1\"},"_s.arg(i).toUtf8();
    }
    file.chop(1);
    file += "}";
    writeBytes(bookPath(), file);

    const Book book = repo.loadAll();
    ASSERT_EQ(book.size(), kPayees);
    EXPECT_EQ(book.front().alias, u"ALIAS %1"_s.arg(kPayees - 1));
    EXPECT_EQ(book.back().alias, u"ALIAS 0"_s);
    EXPECT_EQ(book.back().kwota, u"nowa 0"_s);
    EXPECT_EQ(book.at(kPayees - 101).kwota, u"nowa 100"_s);
    EXPECT_EQ(book.at(kPayees - 102).kwota, u"101"_s);

    repo.save({u"ALIAS 5"_s, {}, {}, {}, u"zmieniona"_s, {}, {}});
    PayeeRepository again{[this] { return documentsDir(); }};
    const Book reread = again.loadAll();
    ASSERT_EQ(reread.size(), kPayees);
    EXPECT_EQ(reread, repo.loadAll());
    EXPECT_EQ(reread.at(kPayees - 6).kwota, u"zmieniona"_s);
}

TEST_F(PayeeStore, NoDocumentsFolderFailsEveryCallAndWritesNothing) {
    PayeeRepository nowhere{[] { return QString(); }};
    EXPECT_THROW(nowhere.filePath(), Error);
    EXPECT_THROW(nowhere.loadAll(), Error);
    EXPECT_THROW(nowhere.save({u"A"_s, {}, {}, {}, {}, {}, {}}), Error);
    EXPECT_THROW(nowhere.remove(u"A"_s), Error);
    PayeeNotifier notifier{nowhere};
    notifier.loadAll();
    EXPECT_FALSE(notifier.loadError().isEmpty());
    EXPECT_TRUE(notifier.state().isEmpty());
}

TEST_F(PayeeStore, AFailedWriteKeepsTheChangeForTheNextWriteAndPublishesNothing) {
    PayeeNotifier notifier{repo};
    notifier.loadAll();
    notifier.save({u"A"_s, u"pierwszy"_s, {}, {}, {}, {}, {}});
    const QByteArray before = readBytes(bookPath());
    SignalCounter published(&notifier, &PayeeNotifier::stateChanged);

    // a folder in the file's place makes the rename fail
    ASSERT_TRUE(QFile::rename(bookPath(), path(u"odlozony.json"_s)));
    ASSERT_TRUE(QDir().mkpath(bookPath() + u"/zajete"_s));
    EXPECT_THROW(notifier.save({u"B"_s, u"drugi"_s, {}, {}, {}, {}, {}}), Error);
    EXPECT_THROW(notifier.remove(u"A"_s), Error);
    EXPECT_EQ(published.count(), 0);
    EXPECT_EQ(notifier.state().size(), 1);
    const QStringList leftovers = QDir(documentsDir()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(u' ').toStdString();

    ASSERT_TRUE(QDir(bookPath()).removeRecursively());
    ASSERT_TRUE(QFile::rename(path(u"odlozony.json"_s), bookPath()));
    EXPECT_EQ(readBytes(bookPath()), before);
    notifier.save({u"C"_s, {}, {}, {}, {}, {}, {}});
    EXPECT_EQ(published.count(), 1);
    QStringList aliases;
    for (const PayeeModel& p : PayeeRepository([this] { return documentsDir(); }).loadAll()) {
        aliases.append(p.alias);
    }
    EXPECT_EQ(aliases, (QStringList{u"B"_s, u"C"_s})) << "the earlier change reaches the file too";
}

TEST_F(PayeeStore, TheHolderPublishesAfterEverySuccessfulChange) {
    writeBytes(bookPath(), R"({"a":{"odbiorca":"Jan"}})");
    PayeeNotifier notifier{repo};
    SignalCounter published(&notifier, &PayeeNotifier::stateChanged);
    EXPECT_TRUE(notifier.state().isEmpty());
    notifier.loadAll();
    notifier.save({u"B"_s, {}, {}, {}, {}, {}, {}});
    notifier.remove(u"a"_s);
    EXPECT_EQ(published.count(), 3);
    ASSERT_EQ(notifier.state().size(), 1);
    // What QML reads: the published book, each payee with its seven texts and its tax number.
    const auto forQml = notifier.property("payees").value<QList<kwitomat::PayeeModel>>();
    ASSERT_EQ(forQml.size(), 1);
    EXPECT_EQ(forQml.first().alias, u"B"_s);
    EXPECT_EQ(kwitomat::PayeeModel::staticMetaObject.propertyCount(), 8);
}

QStringList aliasesOf(const Book& book) {
    QStringList aliases;
    for (const PayeeModel& p : book) {
        aliases.append(p.alias);
    }
    return aliases;
}

PayeeModel czynsz(const QString& kwota) {
    return {u"CZYNSZ"_s, u"Spółdzielnia"_s, {}, u"61109010140000071219812874"_s, kwota, {}, {}};
}

// Two windows on one home, each with its own store over the same file: what one adds or
// deletes the other's next save keeps, and only the same payee changed on both sides is a
// conflict, which writes nothing until it is decided.
TEST_F(PayeeStore, TwoWindowsKeepEachOthersChangesAndStopAtARealConflict) {
    PayeeRepository a{[this] { return documentsDir(); }};
    PayeeRepository b{[this] { return documentsDir(); }};
    a.save(czynsz(u"100,00"_s));
    EXPECT_EQ(aliasesOf(b.loadAll()), QStringList{u"CZYNSZ"_s});

    a.save({u"PIERWSZY"_s, {}, {}, {}, {}, {}, {}});
    b.save({u"DRUGI"_s, {}, {}, {}, {}, {}, {}});
    const QStringList both{u"CZYNSZ"_s, u"PIERWSZY"_s, u"DRUGI"_s};
    EXPECT_EQ(aliasesOf(PayeeRepository([this] { return documentsDir(); }).loadAll()), both);
    EXPECT_EQ(aliasesOf(a.loadAll()), both) << "the changed file is read again";

    a.remove(u"PIERWSZY"_s);
    b.saveAll({{u"TRZECI"_s, {}, {}, {}, {}, {}, {}}});
    EXPECT_EQ(aliasesOf(a.loadAll()), (QStringList{u"CZYNSZ"_s, u"DRUGI"_s, u"TRZECI"_s}))
        << "a deleted payee came back";

    // The same change on both sides agrees; different changes of one payee do not.
    a.save(czynsz(u"200,00"_s));
    b.save(czynsz(u"200,00"_s));
    a.save(czynsz(u"300,00"_s));
    const QByteArray decided = readBytes(bookPath());
    try {
        b.save(czynsz(u"400,00"_s));
        ADD_FAILURE() << "no conflict";
    } catch (const PayeeConflict& conflict) {
        EXPECT_EQ(conflict.mine(), czynsz(u"400,00"_s));
        EXPECT_EQ(conflict.theirs(), czynsz(u"300,00"_s));
        EXPECT_EQ(conflict.text(),
                  u"odbiorca CZYNSZ został w międzyczasie zmieniony w innym oknie"_s);
    }
    EXPECT_EQ(readBytes(bookPath()), decided);
    b.save(czynsz(u"400,00"_s), true);
    EXPECT_EQ(a.loadAll().front(), czynsz(u"400,00"_s));

    // Deleted in one window while changed in the other.
    b.remove(u"DRUGI"_s);
    try {
        a.save({u"DRUGI"_s, u"zmieniony"_s, {}, {}, {}, {}, {}});
        ADD_FAILURE() << "no conflict";
    } catch (const PayeeConflict& conflict) {
        EXPECT_FALSE(conflict.theirs().has_value());
    }
}

TEST_F(PayeeStore, TheHolderAsksOnAConflictAndWritesWhatTheUserChose) {
    PayeeRepository other{[this] { return documentsDir(); }};
    PayeeNotifier notifier{repo};
    notifier.save(czynsz(u"1,00"_s));
    SignalCounter asked(&notifier, &PayeeNotifier::conflictChanged);
    for (const bool keepMine : {false, true}) {
        SCOPED_TRACE(keepMine);
        const QString theirs = keepMine ? u"5,00"_s : u"2,00"_s;
        other.save(czynsz(theirs));
        EXPECT_NO_THROW(notifier.save(czynsz(u"3,00"_s)));
        const PayeeConflictQuestion conflict = notifier.conflict();
        EXPECT_TRUE(conflict.pending);
        EXPECT_EQ(conflict.mine.kwota, u"3,00"_s);
        EXPECT_EQ(conflict.theirs.kwota, theirs);
        EXPECT_EQ(notifier.state().front(), czynsz(theirs)) << "the other window's version";

        EXPECT_EQ(notifier.resolveConflict(keepMine), QString());
        EXPECT_FALSE(notifier.conflict().pending);
        const QString kept = keepMine ? u"3,00"_s : theirs;
        EXPECT_EQ(notifier.state().front(), czynsz(kept));
        EXPECT_EQ(PayeeRepository([this] { return documentsDir(); }).loadAll().front(),
                  czynsz(kept));
    }
    EXPECT_EQ(asked.count(), 4); // raised and cleared, twice
}

// The first load happens on a worker thread: nothing is published before control returns to
// the event loop, and the book arrives whole. It also clears what a killed write left.
TEST_F(PayeeStore, TheFirstLoadRunsOnAWorkerAndPublishesOnArrival) {
    kwitomat::test::ensureCoreApplication();
    writeBytes(bookPath(), R"({"a":{"odbiorca":"Jan"},"b":{}})");
    const QString leftover = documentsDir() + u"/baza_adresowa.json.XyZ123"_s;
    writeBytes(leftover, "{");
    {
        QFile file(leftover);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-600),
                                     QFileDevice::FileModificationTime));
    }
    PayeeNotifier notifier{repo};
    QSignalSpy loaded(&notifier, &PayeeNotifier::loaded);
    notifier.loadInBackground();
    EXPECT_TRUE(notifier.state().isEmpty());
    ASSERT_TRUE(loaded.wait(20000));
    EXPECT_EQ(aliasesOf(notifier.state()), (QStringList{u"A"_s, u"B"_s}));
    EXPECT_FALSE(QFile::exists(leftover));

    writeBytes(bookPath(), "{");
    PayeeRepository damagedRepo{[this] { return documentsDir(); }};
    PayeeNotifier damaged{damagedRepo};
    QSignalSpy failed(&damaged, &PayeeNotifier::loaded);
    damaged.loadInBackground();
    ASSERT_TRUE(failed.wait(20000));
    EXPECT_TRUE(damaged.loadError().contains(u"niepoprawny JSON"_s))
        << damaged.loadError().toStdString();
    EXPECT_TRUE(damaged.state().isEmpty());
}

// Books written before payees had a tax number hold none: they load and are written back byte
// for byte (TheFileIsCompactUtf8InBookOrder); a payee with one keeps it through the file.
TEST_F(PayeeStore, ATaxNumberGoesAfterTheTitleAndComesBack) {
    PayeeModel gaz{u"GAZ"_s, u"PGNiG"_s, {}, u"61109010140000071219812874"_s, {}, u"Gaz"_s, {}};
    gaz.nip = u"5260250274"_s;
    repo.save(gaz);
    repo.save({u"WODA"_s, u"Wodociągi"_s, {}, {}, {}, {}, {}});
    EXPECT_EQ(readBytes(bookPath()),
              u"{\"GAZ\":{\"odbiorca\":\"PGNiG\",\"odbiorcaCd\":\"\",\"konto\":"
              "\"61109010140000071219812874\",\"kwota\":\"\",\"tytul\":\"Gaz\",\"tytulCd\":\"\","
              "\"nip\":\"5260250274\"},"
              "\"WODA\":{\"odbiorca\":\"Wodociągi\",\"odbiorcaCd\":\"\",\"konto\":\"\","
              "\"kwota\":\"\",\"tytul\":\"\",\"tytulCd\":\"\"}}"_s.toUtf8());
    PayeeRepository reread{[this] { return documentsDir(); }};
    EXPECT_EQ(reread.loadAll(), (Book{gaz, {u"WODA"_s, u"Wodociągi"_s, {}, {}, {}, {}, {}}}));

    // Written by hand or another program: null is no number, anything but a text is refused.
    writeBytes(bookPath(), R"({"A":{"nip":null},"B":{"nip":"5260250274"}})");
    const Book book = PayeeRepository([this] { return documentsDir(); }).loadAll();
    ASSERT_EQ(book.size(), 2);
    EXPECT_EQ(book.at(0).nip, QString());
    EXPECT_EQ(book.at(1).nip, u"5260250274"_s);
    EXPECT_THROW(PayeeModel::fromJson(u"a"_s, nlohmann::json::parse(R"({"nip":5260250274})")),
                 Error);
}

TEST(PayeeJson, ToJsonWritesSixTextsInFixedOrder) {
    const PayeeModel payee{u"A"_s, u"o"_s, u"oc"_s, u" 1 2\n3 "_s, u"k"_s, u"t"_s, u"tc"_s};
    EXPECT_EQ(
        payee.toJson().dump(),
        R"({"odbiorca":"o","odbiorcaCd":"oc","konto":"123","kwota":"k","tytul":"t","tytulCd":"tc"})");
    EXPECT_EQ(PayeeModel::fromJson(u"a"_s, payee.toJson()),
              (PayeeModel{u"A"_s, u"o"_s, u"oc"_s, u"123"_s, u"k"_s, u"t"_s, u"tc"_s}));
    EXPECT_THROW(PayeeModel::fromJson(u"a"_s, nlohmann::json::parse(R"({"konto":1})")), Error);
}

} // namespace
