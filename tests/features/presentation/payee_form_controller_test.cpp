// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/notice_board.h"
#include "features/payees/data/payee_repository.h"
#include "features/payees/domain/payee_notifier.h"
#include "features/payees/presentation/payee_form_controller.h"
#include "features/store_fixture.h"
#include "support/qt_printers.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;
using kwitomat::PayeeFormController;
using kwitomat::PayeeModel;
using kwitomat::PayeeNotifier;
using kwitomat::PayeeRepository;
using kwitomat::testing::SignalCounter;
using kwitomat::testing::StoreFixture;

namespace kwitomat {
// Found by GoogleTest through the record's namespace.
void PrintTo(const PayeeModel& p, std::ostream* os);
// GoogleTest calls this when an EXPECT_EQ on payees fails, so the message shows the field texts in
// place of a raw dump of the object's bytes.
void PrintTo(const PayeeModel& p, std::ostream* os) {
    *os << '{';
    // Walks pointers so that no string is copied into the list. The quotes put around each text
    // make stray spaces and empty fields visible. A field added to the model has to be listed here
    // too, or a mismatch in it alone prints two records that look the same.
    for (const QString* f :
         {&p.alias, &p.odbiorca, &p.odbiorcaCd, &p.konto, &p.kwota, &p.tytul, &p.tytulCd, &p.nip}) {
        *os << '"' << f->toStdString() << "\" ";
    }
    *os << '}';
}
} // namespace kwitomat

namespace {

// Twenty-six digits with no prefix and no spaces. The cases below derive their good and bad
// accounts from it by adding spaces, adding a prefix, dropping a digit or appending one.
const QString kValid = u"61109010140000071219812874"_s;
// Right shape, wrong control digits: the sheet stores it, the transfer form rejects it later.
const QString kWrongControl = u"61109010140000071219812875"_s;

// A sheet's controller over a real book in a throwaway Documents folder.
class PayeeSheet : public StoreFixture {
protected:
    // Creates the folder before the load and gives the sheet its notice board before a test can
    // save. There is no book file yet, so the notifier starts out empty.
    void SetUp() override {
        QDir().mkpath(documentsDir());
        notifier.loadAll();
        sheet.setNotices(&notices);
        // Copies each posted notice into a list, so a test can check both how many came and their
        // exact text.
        QObject::connect(&notices, &kwitomat::NoticeBoard::posted,
                         [this](const QString& text) { notifications.append(text); });
    }

    // Keeps the order of the notifier's list, so comparing the result also proves where an entry
    // stands.
    QStringList aliases() const {
        QStringList out;
        for (const PayeeModel& p : notifier.state()) {
            out.append(p.alias);
        }
        return out;
    }

    // Declaration order matters from here on: the notifier takes the repository, the sheet takes
    // the notifier's address and the counter takes the sheet's, and members are built from top to
    // bottom. The folder is handed over as a callable rather than a fixed path.
    PayeeRepository repo{[this] { return documentsDir(); }};
    PayeeNotifier notifier{repo};
    PayeeFormController sheet{&notifier};
    // Counts from construction on, so the number covers the whole test and not just the latest
    // save.
    SignalCounter closed{&sheet, &PayeeFormController::closeRequested};
    QStringList notifications;
    kwitomat::NoticeBoard notices;
};

TEST(PayeeSheetMode, TitleAndButtonFollowTheGivenPayee) {
    // Built without a notifier, which is enough here because the test only reads titles and texts
    // and never saves.
    PayeeFormController sheet;
    EXPECT_FALSE(sheet.editing());
    EXPECT_EQ(sheet.title(), u"Dodaj odbiorcę"_s);
    EXPECT_EQ(sheet.buttonText(), u"Dodaj odbiorcę"_s);
    EXPECT_EQ(sheet.alias(), u""_s);

    const PayeeModel stored{u"CZYNSZ"_s,  u"Spółdzielnia"_s, u"ul. Długa 1"_s, kValid,
                            u"1250,00"_s, u"Czynsz"_s,       u"marzec"_s};
    sheet.setPayee(stored);
    EXPECT_TRUE(sheet.editing());
    EXPECT_EQ(sheet.title(), u"Edytuj odbiorcę"_s);
    EXPECT_EQ(sheet.buttonText(), u"Zapisz zmiany"_s);
    // Rebuilds a record from the getters in the model's field order. The tax number is left out on
    // both sides, so it plays no part in this comparison.
    EXPECT_EQ((PayeeModel{sheet.alias(), sheet.odbiorca(), sheet.odbiorcaCd(), sheet.konto(),
                          sheet.kwota(), sheet.tytul(), sheet.tytulCd()}),
              stored);
}

TEST(PayeeSheetChecks, MessagesForAliasAndAccount) {
    struct Case {
        QString alias;
        QString konto;
        QString aliasError;
        QString kontoError;
    };
    const QString required = u"Alias jest wymagany"_s;
    const QString badKonto = u"Nieprawidłowy numer konta"_s;
    // An account of blanks counts as none and passes. Length is tested on both sides of 26 with 25
    // and 27 digits. The row ending in the letter O still has 26 characters, so counting
    // characters alone would let it through. The last row fails both checks at once, showing that
    // they are independent.
    const Case cases[] = {
        {u""_s, u""_s, required, u""_s},
        {u" \t "_s, u""_s, required, u""_s},
        {u"a"_s, u"   "_s, u""_s, u""_s},
        {u"a"_s, kValid, u""_s, u""_s},
        {u"a"_s, kWrongControl, u""_s, u""_s},
        {u"a"_s, u"6110 9010 1400 0007 1219 8128 74"_s, u""_s, u""_s},
        {u"a"_s, u"pl"_s + kValid, u""_s, u""_s},
        {u"a"_s, u" PL "_s + kValid + u" "_s, u""_s, u""_s},
        {u"a"_s, kValid.left(25), u""_s, badKonto},
        {u"a"_s, kValid + u"0"_s, u""_s, badKonto},
        {u"a"_s, u"DE"_s + kValid, u""_s, badKonto},
        {u"a"_s, u"6110901014000007121981287O"_s, u""_s, badKonto},
        {u""_s, u"123"_s, required, badKonto},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alias.toStdString() + " / " + c.konto.toStdString());
        EXPECT_EQ(PayeeFormController::aliasMessage(c.alias), c.aliasError);
        EXPECT_EQ(PayeeFormController::kontoMessage(c.konto), c.kontoError);
    }
}

TEST(PayeeSheetRecord, StoredTrimmedWithAliasUpperCaseAndAccountWithoutWhitespace) {
    struct Case {
        const char* why;
        PayeeModel typed;
        PayeeModel stored;
    };
    // Fields not named in a row stay empty on both sides, so each row also shows that nothing else
    // gets filled in. Upper-casing may change the length: the six letters of "straße" become the
    // seven of "STRASSE".
    const Case cases[] = {
        {"every text trimmed, inner spaces kept",
         {u"  czynsz  "_s, u" Jan  Kowalski "_s, u"\tul. Długa 1 "_s, u" "_s + kValid,
          u" 1250,00 "_s, u" Opłata  za lokal "_s, u" marzec\n"_s},
         {u"CZYNSZ"_s, u"Jan  Kowalski"_s, u"ul. Długa 1"_s, kValid, u"1250,00"_s,
          u"Opłata  za lokal"_s, u"marzec"_s}},
        {"Polish letters upper-cased", {.alias = u"żółta łódź"_s}, {.alias = u"ŻÓŁTA ŁÓDŹ"_s}},
        {"full Unicode upper-casing", {.alias = u"straße"_s}, {.alias = u"STRASSE"_s}},
        {"account spaces and tabs gone, lower-case prefix kept",
         {.alias = u"A"_s, .konto = u"pl61 1090\t1014 0000 0712 1981 2874"_s},
         {.alias = u"A"_s, .konto = u"pl61109010140000071219812874"_s}},
        {"amount not checked",
         {.alias = u"A"_s, .kwota = u" dużo "_s},
         {.alias = u"A"_s, .kwota = u"dużo"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(PayeeFormController::buildPayee(c.typed), c.stored);
    }
}

TEST_F(PayeeSheet, ASavedPayeeReachesTheBookAndTheFileAndClosesTheSheet) {
    sheet.setAlias(u" czynsz "_s);
    sheet.setOdbiorca(u"Spółdzielnia"_s);
    sheet.setKonto(u"6110 9010 1400 0007 1219 8128 74"_s);
    sheet.setKwota(u"1250,00"_s);

    EXPECT_TRUE(sheet.save());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(notifications.isEmpty());
    ASSERT_EQ(notifier.state().size(), 1);
    EXPECT_EQ(notifier.state().at(0), (PayeeModel{.alias = u"CZYNSZ"_s,
                                                  .odbiorca = u"Spółdzielnia"_s,
                                                  .konto = kValid,
                                                  .kwota = u"1250,00"_s}));
    // A second repository reads the folder afresh, which proves the payee is in the file and not
    // only in the notifier's memory.
    EXPECT_EQ(PayeeRepository([this] { return documentsDir(); }).loadAll(), notifier.state());
}

TEST_F(PayeeSheet, FailedChecksShowBothMessagesStoreNothingAndKeepTheSheetOpen) {
    SignalCounter errorsChanged(&sheet, &PayeeFormController::errorsChanged);
    sheet.setAlias(u"   "_s);
    sheet.setKonto(u"12 34"_s);
    EXPECT_EQ(errorsChanged.count(), 0) << "no check runs while typing";

    EXPECT_FALSE(sheet.save());
    EXPECT_EQ(sheet.aliasError(), u"Alias jest wymagany"_s);
    EXPECT_EQ(sheet.kontoError(), u"Nieprawidłowy numer konta"_s);
    EXPECT_EQ(closed.count(), 0);
    // Loading in SetUp creates no file, so its absence shows that the refused save never got as
    // far as writing.
    EXPECT_FALSE(QFile::exists(bookPath()));
    EXPECT_TRUE(notifier.state().isEmpty());

    sheet.setAlias(u"gaz"_s);
    EXPECT_EQ(sheet.aliasError(), u"Alias jest wymagany"_s) << "messages stay until the next save";
    // The second save runs both checks again: the alias "gaz" now passes and its message goes,
    // while "12 34" is still too short and keeps its own.
    EXPECT_FALSE(sheet.save());
    EXPECT_EQ(sheet.aliasError(), u""_s);
    EXPECT_EQ(sheet.kontoError(), u"Nieprawidłowy numer konta"_s);

    sheet.setKonto({});
    EXPECT_TRUE(sheet.save());
    EXPECT_EQ(sheet.kontoError(), u""_s);
    EXPECT_EQ(aliases(), QStringList{u"GAZ"_s});
    EXPECT_EQ(notifier.state().at(0).konto, u""_s) << "an empty account is accepted";
}

// The tax number is optional; a given one must pass its check digit and is stored as ten digits,
// however the bill wrote it. Editing shows what is stored.
TEST_F(PayeeSheet, ATaxNumberIsCheckedOnSaveAndStoredAsItsDigits) {
    const QString badNip = u"Nieprawidłowy NIP (10 cyfr z poprawną cyfrą kontrolną)"_s;
    // One wrong check digit, one number a digit short, and one with a word in front. For 526025027
    // the weights 6, 5, 7, 2, 3, 4, 5, 6, 7 give a sum of 169, and 169 mod 11 is 4, so the tenth
    // digit must be 4 and not 5.
    for (const QString& wrong : {u"5260250275"_s, u"526025027"_s, u"NIP 5260250274"_s}) {
        SCOPED_TRACE(wrong.toStdString());
        sheet.clearPayee();
        // Set again in each round, so the tax number is the only reason for the save to fail.
        sheet.setAlias(u"gaz"_s);
        sheet.setNip(wrong);
        EXPECT_FALSE(sheet.save());
        EXPECT_EQ(sheet.nipError(), badNip);
        EXPECT_EQ(sheet.aliasError(), u""_s);
        EXPECT_TRUE(notifier.state().isEmpty());
    }
    // Continues with the alias from the last round. The country prefix, the space and the hyphens
    // are dropped, leaving ten digits, whereas the word "NIP" in front was refused above.
    sheet.setNip(u"PL 526-025-02-74"_s);
    EXPECT_TRUE(sheet.save());
    EXPECT_EQ(sheet.nipError(), u""_s);
    ASSERT_EQ(notifier.state().size(), 1);
    EXPECT_EQ(notifier.state().at(0).nip, u"5260250274"_s);

    PayeeFormController edit{&notifier};
    edit.setPayee(notifier.state().at(0));
    EXPECT_EQ(edit.nip(), u"5260250274"_s);
    // A lone blank is trimmed to nothing and so counts as no number. The alias is the payee's own,
    // so the save goes through without a question.
    edit.setNip(u" "_s);
    EXPECT_TRUE(edit.save());
    EXPECT_EQ(notifier.state().at(0).nip, u""_s) << "a number can be taken away again";
}

// Every field pasted far beyond a row's cells is named in one notification; nothing is stored,
// the sheet stays open with what was typed.
TEST_F(PayeeSheet, TooLongTextsAreNamedAndNothingIsStored) {
    sheet.setAlias(u"gaz"_s);
    // One character over the limit of 200. The other text is far over it, and both must appear in
    // the same notice, one line each.
    sheet.setOdbiorca(QString(201, u'a'));
    sheet.setTytulCd(QString(100000, u't'));
    EXPECT_FALSE(sheet.save());
    EXPECT_EQ(notifications,
              QStringList{u"Pole „Nazwa odbiorcy (linia 1)” jest za długie (najwyżej 200 znaków)\n"
                          u"Pole „Tytułem (linia 2)” jest za długie (najwyżej 200 znaków)"_s});
    EXPECT_EQ(closed.count(), 0);
    EXPECT_FALSE(QFile::exists(bookPath()));
    // The text is refused whole rather than cut down to the limit.
    EXPECT_EQ(sheet.odbiorca().size(), 201);

    // Exactly 200 characters are still accepted, which fixes the limit as inclusive.
    sheet.setOdbiorca(QString(200, u'a'));
    sheet.setTytulCd({});
    EXPECT_TRUE(sheet.save());
    EXPECT_EQ(aliases(), QStringList{u"GAZ"_s});
}

TEST_F(PayeeSheet, AnAliasOfAnotherPayeeAsksFirstAndReplacesInPlaceOnlyWhenConfirmed) {
    // Goes straight to the notifier, past the form's trimming and upper-casing, so the aliases are
    // written here in their stored form.
    notifier.save({u"GAZ"_s, u"Stary"_s, {}, kValid, u"10,00"_s, {}, {}});
    notifier.save({u"PRĄD"_s, u"Elektrownia"_s, {}, {}, {}, {}, {}});
    // Taken after both entries are saved. Comparing bytes also catches a rewrite that would leave
    // the same payees in the file.
    const QByteArray before = readBytes(bookPath());
    SignalCounter asked{&sheet, &PayeeFormController::replaceChanged};

    sheet.setAlias(u" gaz "_s);
    sheet.setOdbiorca(u"Nowy"_s);
    // The typed " gaz " becomes GAZ before it is looked up, hence the clash. A false result covers
    // both a refusal and a pending question, and askingToReplace() tells them apart.
    EXPECT_FALSE(sheet.save());
    ASSERT_TRUE(sheet.askingToReplace());
    EXPECT_EQ(sheet.replaceQuestion(), u"Odbiorca o aliasie GAZ już istnieje — zastąpić?"_s);
    EXPECT_EQ(sheet.existingPayee().odbiorca, u"Stary"_s);
    EXPECT_EQ(sheet.existingPayee().konto, kValid);
    EXPECT_EQ(sheet.replacingPayee().alias, u"GAZ"_s);
    EXPECT_EQ(sheet.replacingPayee().odbiorca, u"Nowy"_s);
    EXPECT_EQ(readBytes(bookPath()), before) << "nothing written while asking";
    EXPECT_EQ(closed.count(), 0);
    // At least one signal, since the exact number of emissions is not part of what is promised.
    EXPECT_GE(asked.count(), 1);

    // Declined: the texts stay as typed, the book as it was, and a second try asks again.
    sheet.cancelReplace();
    EXPECT_FALSE(sheet.askingToReplace());
    EXPECT_EQ(sheet.alias(), u" gaz "_s);
    EXPECT_EQ(sheet.odbiorca(), u"Nowy"_s);
    EXPECT_EQ(readBytes(bookPath()), before);
    EXPECT_FALSE(sheet.save());
    EXPECT_TRUE(sheet.askingToReplace());

    // A text changed while asked: the question no longer stands, and confirming does nothing.
    sheet.setTytul(u"Rachunek"_s);
    EXPECT_FALSE(sheet.askingToReplace());
    EXPECT_FALSE(sheet.confirmReplace());
    EXPECT_EQ(readBytes(bookPath()), before);

    // The edit dropped the earlier question, so a new save has to raise it again before
    // confirmReplace() can act.
    EXPECT_FALSE(sheet.save());
    ASSERT_TRUE(sheet.confirmReplace());
    EXPECT_FALSE(sheet.askingToReplace());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(aliases(), (QStringList{u"GAZ"_s, u"PRĄD"_s})) << "replaced in place";
    // The new record takes the old one's place as a whole. Nothing is merged: the old account and
    // the amount 10,00 are gone because the sheet left them empty.
    EXPECT_EQ(notifier.state().at(0),
              (PayeeModel{u"GAZ"_s, u"Nowy"_s, {}, {}, {}, u"Rachunek"_s, {}}));
}

TEST_F(PayeeSheet, EditingSavesUnderItsOwnAliasWithoutAskingAndAsksBeforeTakingAnother) {
    notifier.save({u"GAZ"_s, u"Gazownia"_s, {}, {}, {}, {}, {}});
    notifier.save({u"PRĄD"_s, u"Elektrownia"_s, {}, {}, {}, {}, {}});

    PayeeFormController edit{&notifier};
    edit.setPayee(notifier.state().at(1));
    edit.setAlias(u"prąd"_s);
    edit.setKwota(u"99,00"_s);
    // "prąd" becomes PRĄD, the alias of the payee being edited, so it does not count as a clash.
    ASSERT_TRUE(edit.save()) << "its own alias, in another case";
    EXPECT_FALSE(edit.askingToReplace());
    EXPECT_EQ(notifier.state().at(1).kwota, u"99,00"_s);

    // Renamed to a new alias: a new entry beside the old, no question.
    edit.setPayee(notifier.state().at(1));
    edit.setAlias(u"Prąd domowy"_s);
    ASSERT_TRUE(edit.save());
    // PRĄD keeps its place at index 1, and the next step picks it up from there again.
    EXPECT_EQ(aliases(), (QStringList{u"GAZ"_s, u"PRĄD"_s, u"PRĄD DOMOWY"_s}));
    EXPECT_EQ(notifier.state().at(2).odbiorca, u"Elektrownia"_s);

    // Renamed onto another payee's alias: that would wipe GAZ, so it asks.
    edit.setPayee(notifier.state().at(1));
    edit.setAlias(u"gaz"_s);
    EXPECT_FALSE(edit.save());
    EXPECT_TRUE(edit.askingToReplace());
    EXPECT_EQ(edit.existingPayee().odbiorca, u"Gazownia"_s);
    // The entry under threat is unchanged while the question stands.
    EXPECT_EQ(notifier.state().at(0).odbiorca, u"Gazownia"_s);
}

TEST_F(PayeeSheet, AStoreThatCannotWriteKeepsTheSheetOpenWithItsTextsAndSaysWhy) {
    // Puts a folder with something inside it where the book file belongs, so the write has to
    // fail. This comes after SetUp has loaded the still missing book, so it is the save that fails
    // and not the load.
    ASSERT_TRUE(QDir().mkpath(bookPath() + u"/zajete"_s));
    sheet.setAlias(u"woda"_s);
    sheet.setTytul(u"Rachunek"_s);

    EXPECT_FALSE(sheet.save());
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(sheet.alias(), u"woda"_s);
    EXPECT_EQ(sheet.tytul(), u"Rachunek"_s);
    ASSERT_EQ(notifications.size(), 1);
    EXPECT_TRUE(notifications.at(0).startsWith(u"Błąd zapisu: "_s))
        << notifications.at(0).toStdString();
    // The payee must not show up in memory when it could not be written, or the list would
    // disagree with the disk.
    EXPECT_TRUE(notifier.state().isEmpty());
}

TEST_F(PayeeSheet, ADamagedBookIsNeverOverwrittenBySaving) {
    // Well-formed JSON, but the account is a number where the book keeps text.
    writeBytes(bookPath(), R"({"A":{"konto":5}})");
    // The fixture's notifier loaded before the damage was written. This new one has not loaded at
    // all, so the save itself has to run into the damaged book and stop.
    PayeeRepository fresh{[this] { return documentsDir(); }};
    PayeeNotifier freshNotifier{fresh};
    PayeeFormController onDamaged{&freshNotifier};
    onDamaged.setAlias(u"B"_s);

    EXPECT_FALSE(onDamaged.save());
    // The book must survive byte for byte, so its content can still be recovered by hand.
    EXPECT_EQ(readBytes(bookPath()), QByteArray(R"({"A":{"konto":5}})"));
}

} // namespace
