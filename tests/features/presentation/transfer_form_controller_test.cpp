// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/notice_board.h"
#include "features/payees/data/payee_repository.h"
#include "features/payees/domain/payee_notifier.h"
#include "features/settings/data/settings_keys.h"
#include "features/settings/data/settings_repository.h"
#include "features/settings/domain/history_list_notifier.h"
#include "features/settings/domain/settings_notifier.h"
#include "features/store_fixture.h"
#include "features/transfer/domain/transfer_notifier.h"
#include "features/transfer/presentation/transfer_form_controller.h"
#include "support/qt_printers.h"

#include <QCoreApplication>
#include <QDir>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

using namespace kwitomat;
using namespace Qt::Literals::StringLiterals;

namespace {

// Checks a transfer form controller through its edit methods, signals and posted notices, mostly
// with real notifiers and repositories behind it. An edit goes through the controller into the
// transfer record or, for payer data and calibration, into the settings, so tests compare three
// places: what the controller shows, what the notifiers hold, and what a fresh read of the
// database returns. The fixture builds that chain in a temporary folder and records each notice,
// and its start() can rebuild the chain on another database. A few tests need no fixture, because
// they call static formatting functions or use a controller with null holders. Tests that watch a
// signal attach the spy before the action they count.
const QString kValidKonto = u"61109010140000071219812874"_s;
// The cell-width slider, the last of the calibration panel.
constexpr int kCellWRow = 4;

// One posted message, kept as plain values so that a test can look at the text, the display time
// and the error flag after the controller call has returned.
struct Notification {
    QString text;
    int durationMs;
    bool isError;
};

// The holders of one application run in a throwaway folder, and a controller on them.
class FormFixture : public ::testing::Test {
protected:
    // Connects the recorder before start(), so a notice posted while the objects are being built
    // would be counted too. Tests that expect exactly one notification therefore also show that
    // starting up was silent.
    void SetUp() override {
        // Retried payer saves are queued behind the update that published the map.
        if (QCoreApplication::instance() == nullptr) {
            // QCoreApplication keeps a reference to argc and uses argv for as long as it exists.
            // The object is left alive after this function returns, so these variables have to be
            // static.
            static int argc = 1;
            static char name[] = "kwitomat_core_tests";
            static char* argv[] = {name, nullptr};
            new QCoreApplication(argc, argv); // lives until the process ends
        }
        // The connection has no context object and lasts as long as notices does. The lambda
        // writes into notifications, which is declared before notices and so is destroyed after
        // it.
        QObject::connect(&notices, &kwitomat::NoticeBoard::posted,
                         [this](const QString& text, int ms, bool isError) {
                             notifications.push_back({text, ms, isError});
                         });
        start(dir.filePath(u"settings.sqlite"_s));
    }

    // Also called from inside a test, to move to another database or another documents folder. The
    // transfer record, the notice board and the notifications recorded so far are kept across such
    // a restart; only the stores and the objects built on them are new.
    void start(const QString& databasePath, const QString& documents = {}) {
        // The dependants go first: the controller and the history list were given the settings
        // notifier, and the notifier refers to the repository that is replaced next.
        controller.reset();
        history.reset();
        settings.reset();
        settingsRepo = std::make_unique<SettingsRepository>(databasePath);
        settings = std::make_unique<SettingsNotifier>(*settingsRepo);
        // Loaded before the controller exists, so the controller starts out with the stored payer
        // data and calibration.
        settings->load();
        // Tests for null, not for empty: leaving the argument out selects the temporary folder,
        // while a path that is given is passed on as it stands, even without any text in it.
        const QString docs = documents.isNull() ? dir.path() : documents;
        // Captures the path by value, because the repository keeps the function and can call it
        // after this local variable is gone.
        payeeRepo = std::make_unique<PayeeRepository>([docs] { return docs; });
        payees = std::make_unique<PayeeNotifier>(*payeeRepo);
        payees->loadAll();
        history = std::make_unique<HistoryListNotifier>(*settings, *settingsRepo);
        controller = std::make_unique<TransferFormController>(&transfer, settings.get(),
                                                              payees.get(), history.get());
        controller->setNotices(&notices);
    }

    // Sets the four fields that a cleared form fails on: recipient, account, amount and first
    // title line. The currency is left alone, since its default PLN passes the checks. Tests start
    // from here and then spoil one field at a time.
    void fillValidTransfer() {
        controller->editOdbiorca(u"Jan Kowalski"_s);
        controller->editKonto(kValidKonto);
        controller->editKwota(u"12,50"_s);
        controller->editTytul1(u"Czynsz"_s);
    }

    // Reads the database again instead of asking the notifier, so it shows what was really saved.
    // A key that is not stored gives empty text.
    QString stored(const QString& key) { return settingsRepo->load().value(key).toString(); }

    // Declared first and so destroyed last: the folder is removed only after the objects that keep
    // files in it are gone.
    QTemporaryDir dir;
    TransferNotifier transfer;
    std::unique_ptr<SettingsRepository> settingsRepo;
    // Shares its name with the namespace of the key constants. Lookup of a name in front of ::
    // ignores variables, so settings::kNazwa still finds the namespace inside the tests, while
    // settings->state() finds this member.
    std::unique_ptr<SettingsNotifier> settings;
    std::unique_ptr<PayeeRepository> payeeRepo;
    std::unique_ptr<PayeeNotifier> payees;
    std::unique_ptr<HistoryListNotifier> history;
    std::unique_ptr<TransferFormController> controller;
    std::vector<Notification> notifications;
    kwitomat::NoticeBoard notices;
};

// --- account field -------------------------------------------------------------------------

struct KontoEdit {
    // Becomes the last part of the generated test name, so it has to be unique in the list and
    // made of letters, digits or underscores.
    const char* name;
    QString typed;
    QString shown; // also what the record holds
    // Named in test listings by its case name: the bytes of its texts' pointers would change
    // from build to build.
    friend void PrintTo(const KontoEdit& c, std::ostream* os) { *os << c.name; }
};

// Does without FormFixture: regrouping an account needs only the transfer record, so no database
// is opened for these cases.
class KontoRegrouping : public ::testing::TestWithParam<KontoEdit> {};

TEST_P(KontoRegrouping, ShowsAndStoresTheSameText) {
    TransferNotifier transfer;
    // The three null holders are settings, payees and history. Editing the account has to work
    // without them.
    TransferFormController controller(&transfer, nullptr, nullptr, nullptr);
    const KontoEdit& c = GetParam();
    // editKonto returns the text the field should display. Comparing both this result and the
    // record with one expected text keeps the screen and the data from drifting apart.
    EXPECT_EQ(controller.editKonto(c.typed), c.shown);
    EXPECT_EQ(transfer.state().konto(), c.shown);
}

// The cases mark out one rule: text is regrouped only if exactly 26 digits are left once the
// spaces are removed. It then becomes six groups of four and a last pair, 6 × 4 + 2 = 26. With 25
// or 27 digits, or with any letter, the text comes back untouched, so that the field does not
// change under someone still typing.
INSTANTIATE_TEST_SUITE_P(
    Typing, KontoRegrouping,
    ::testing::Values(
        KontoEdit{"plain26", u"61109010140000071219812874"_s,
                  u"6110 9010 1400 0007 1219 8128 74"_s},
        KontoEdit{"oddSpaces", u"6110 90101400 0007121981 2874 "_s,
                  u"6110 9010 1400 0007 1219 8128 74"_s},
        // A digit deleted from a grouped number: 25 digits stay as they are, spaces and all.
        KontoEdit{"deletedDigit", u"6110 9010 1400 0007 1219 8128 7"_s,
                  u"6110 9010 1400 0007 1219 8128 7"_s},
        // A space deleted: still 26 digits, so the grouping comes straight back.
        KontoEdit{"deletedSpace", u"61109010 1400 0007 1219 8128 74"_s,
                  u"6110 9010 1400 0007 1219 8128 74"_s},
        KontoEdit{"prefixKeptAsTyped", u"PL61109010140000071219812874"_s,
                  u"PL61109010140000071219812874"_s},
        // On the way to "PL" and 26 digits, typed key by key: 26 characters but not digits.
        KontoEdit{"prefixWith24Digits", u"PL611090101400000712198128"_s,
                  u"PL611090101400000712198128"_s},
        KontoEdit{"lettersCountNot", u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s,
                  u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s},
        KontoEdit{"twentySeven", u"611090101400000712198128741"_s,
                  u"611090101400000712198128741"_s},
        KontoEdit{"empty", u""_s, u""_s}),
    [](const auto& info) { return std::string(info.param.name); });

// --- validation and preview ----------------------------------------------------------------

TEST_F(FormFixture, FailingChecksGiveOneErrorNotificationAndNoPreview) {
    // Attached before the check runs, because a spy counts only the signals sent after it was
    // made.
    QSignalSpy preview(controller.get(), &TransferFormController::previewRequested);
    controller->clearAll();
    controller->validateAndProceed();
    // ASSERT rather than EXPECT: the lines below index the vector, which would be undefined
    // behaviour if nothing had been posted.
    ASSERT_EQ(notifications.size(), 1u);
    // The four messages are joined with line breaks into a single notice. Nothing is said about
    // the currency, because a cleared form has PLN there.
    EXPECT_EQ(notifications[0].text,
              u"Brak nazwy odbiorcy\nBrak numeru konta\n"
              u"Niepoprawna kwota (dodatnia liczba)\nBrak tytułu przelewu"_s);
    EXPECT_EQ(notifications[0].durationMs, 4000);
    EXPECT_TRUE(notifications[0].isError);
    EXPECT_EQ(preview.count(), 0);
}

// Gives the checks untidy but acceptable input: a lower-case country prefix with spaces, a
// lower-case currency with spaces around it, and a title only in the second line. The checks have
// to tidy such text for themselves, and the last expectation shows that the record still holds
// what was typed.
TEST_F(FormFixture, PassingChecksAskForThePreviewWithoutMessage) {
    QSignalSpy preview(controller.get(), &TransferFormController::previewRequested);
    fillValidTransfer();
    controller->editKonto(u"pl 6110 9010 1400 0007 1219 8128 74"_s);
    controller->editWaluta(u" eur "_s);
    controller->editTytul1(u""_s);
    controller->editTytul2(u"Tylko druga linia"_s);
    controller->validateAndProceed();
    EXPECT_TRUE(notifications.empty());
    EXPECT_EQ(preview.count(), 1);
    EXPECT_EQ(transfer.state().waluta(), u" eur "_s) << "the checks change nothing";
}

TEST_F(FormFixture, FailingChecksMarkEveryFailingFieldBeforeTheNotification) {
    std::vector<QString> events;
    // A connection to a lambda without a context object calls it directly while the signal is
    // being sent, so the order of entries in events is the true order of the two signals.
    QObject::connect(
        controller.get(), &TransferFormController::checkFailed, [&events](FormField field) {
            events.push_back(u"focus "_s + QMetaEnum::fromType<FormField>().valueToKey(int(field)));
        });
    QObject::connect(&notices, &kwitomat::NoticeBoard::posted,
                     [&events] { events.push_back(u"notification"_s); });
    controller->clearAll();
    // Two letters fail the three-letter rule, and the 201 characters on the next line are one over
    // the limit of 200. The first title line is empty but gives no error of its own, since the
    // second line has text. Together with the three empty fields this makes five failing fields.
    controller->editWaluta(u"PL"_s);
    controller->editTytul2(QString(201, u't'));
    controller->validateAndProceed();

    const QMap<FormField, QString> expected{
        {FormField::Odbiorca, u"Brak nazwy odbiorcy"_s},
        {FormField::Konto, u"Brak numeru konta"_s},
        {FormField::Waluta, u"Niepoprawna waluta (3 litery, np. PLN)"_s},
        {FormField::Kwota, u"Niepoprawna kwota (dodatnia liczba)"_s},
        {FormField::Tytul2, u"Pole „Tytułem (linia 2)” jest za długie (najwyżej 200 znaków)"_s}};
    // Five fields carry a message while checkFailed was sent for one of them only. Marking covers
    // each failing field; focus goes to a single one.
    EXPECT_EQ(controller->fieldErrors(), expected);
    // The field is focused (and scrolled to) first, so the notification can keep clear of it.
    EXPECT_EQ(events, (std::vector<QString>{u"focus Odbiorca"_s, u"notification"_s}));
}

// Runs the check three times on one form. Between runs takeFirst() empties the spy, so each ASSERT
// on the count means one signal for that run, not a running total.
TEST_F(FormFixture, TheFirstFailingFieldIsTheTopMostOneThatCanBeSeen) {
    QSignalSpy failed(controller.get(), &TransferFormController::checkFailed);
    fillValidTransfer();
    controller->editKwota(u"abc"_s);
    // The amount is wrong as well, but the payer's address stands higher on the form and so has to
    // win.
    controller->editSenderAdres(QString(201, u'a'));
    controller->validateAndProceed();
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.takeFirst().at(0).value<FormField>(), FormField::Adres)
        << "the payer is on top";

    // The payer's account field is hidden while paying in cash: the next failing one is taken.
    controller->editSenderAdres(u"ul. Polna 1"_s);
    // At 201 digits this breaks the length limit. The check still records the error, as the last
    // expectation of this step shows, yet a field that is not visible cannot take the focus.
    controller->editSenderKonto(QString(201, u'1'));
    ASSERT_TRUE(controller->wplataGotowkowa());
    controller->validateAndProceed();
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.takeFirst().at(0).value<FormField>(), FormField::Kwota);
    EXPECT_TRUE(controller->fieldErrors().contains(FormField::KontoZleceniodawcy));

    // Two messages about one field are both shown under it.
    controller->editSenderKonto(u""_s);
    controller->editKwota(u"12,50"_s);
    // 201 digits break two rules at once, the 26-digit form and the limit of 200 characters. The
    // expected map has this one key only, which also shows that the errors of the earlier steps
    // have been taken away.
    controller->editKonto(QString(201, u'1'));
    controller->validateAndProceed();
    EXPECT_EQ(controller->fieldErrors(),
              (QMap<FormField, QString>{
                  {FormField::Konto, u"Niepoprawny numer konta (26 cyfr)\n"
                                     u"Pole „Nr konta” jest za długie (najwyżej 200 znaków)"_s}}));
}

// Errors appear only when validateAndProceed() runs, and edits can only take them away. That keeps
// the form from complaining while a field is half typed.
TEST_F(FormFixture, AFieldErrorGoesWhenItsFieldPassesAndNotBefore) {
    controller->clearAll();
    controller->validateAndProceed();
    ASSERT_EQ(controller->fieldErrors().size(), 4);
    QSignalSpy changed(controller.get(), &TransferFormController::fieldErrorsChanged);

    // Still failing while typed: the message stays as the check gave it.
    controller->editKonto(u"6110"_s);
    // Four digits would now deserve a different message, but the text is not recalculated during
    // typing, and so no change is signalled either.
    EXPECT_EQ(controller->fieldErrors().value(FormField::Konto), u"Brak numeru konta"_s);
    EXPECT_EQ(changed.count(), 0);

    controller->editKonto(kValidKonto);
    EXPECT_FALSE(controller->fieldErrors().contains(FormField::Konto));
    // One title line is enough: the second line's text clears the first line's error.
    controller->editTytul2(u"Czynsz"_s);
    EXPECT_FALSE(controller->fieldErrors().contains(FormField::Tytul1));
    // QMap returns its keys sorted, here by enum value, so the list has a fixed order whatever
    // order the errors were found in.
    EXPECT_EQ(controller->fieldErrors().keys(),
              (QList<FormField>{FormField::Odbiorca, FormField::Kwota}));
    // One signal for the account and one for the title. The failing edit to 6110 added none.
    EXPECT_EQ(changed.count(), 2);

    // A cleared form starts unmarked, though its fields fail again.
    controller->clearAll();
    EXPECT_TRUE(controller->fieldErrors().isEmpty());
}

// --- lengths ------------------------------------------------------------------------------

FieldFit length(const QString& counter, const QString& note, const QString& level) {
    // An empty note and level describe text that fits, as for the 26/26 account below.
    return {.counter = counter, .note = note, .level = level};
}

// A field appears in lengths() when there is something to tell. The 31 characters exceed the 27
// boxes and are reported as squeezed, while the 12-character recipient gets no entry. The account
// is listed even though it fits, and is counted without its prefix and spaces: 26 of 26.
TEST_F(FormFixture, LengthsFollowTheTypingThePayerAndTheCalibration) {
    EXPECT_EQ(controller->lengths(), (QMap<FormField, FieldFit>()));
    QSignalSpy changed(controller.get(), &TransferFormController::lengthsChanged);
    controller->editTytul1(QString(31, u'x'));
    controller->editKonto(u"pl 6110 9010 1400 0007 1219 8128 74"_s);
    controller->editOdbiorca(u"Jan Kowalski"_s);
    // One signal for each edit, including the recipient's, which adds no entry to the map.
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(
        controller->lengths(),
        (QMap<FormField, FieldFit>{
            {FormField::Tytul1,
             length(u"31/27"_s, u"31 znaków w 27 polach: wydruk ściśnięty."_s, u"squeezed"_s)},
            {FormField::Konto, length(u"26/26"_s, {}, {})},
        }));

    // The payer's data counts as typed, before it is stored.
    controller->editSenderNazwa(QString(80, u'n'));
    EXPECT_EQ(
        controller->lengths().value(FormField::Nazwa),
        length(u"80/27"_s, u"80 znaków w 27 polach: wydruk mniejszą czcionką."_s, u"smaller"_s));
    // The rule reads the calibration: a new font size is a new answer.
    changed.clear();
    // Goes through the settings notifier and not through the controller, so it shows that the
    // controller listens for calibration changes. At least one signal is asked for, leaving open
    // how many one update may cause.
    settings->update({{u"font_size"_s, 20.0}});
    EXPECT_GE(changed.count(), 1);

    // Past 200 characters the answer changes in kind: instead of a smaller print the note says
    // that the text cannot go on the form at all. Back at six characters the entry is removed, not
    // set to an empty one.
    controller->editTytul1(QString(210, u'x'));
    EXPECT_EQ(controller->lengths().value(FormField::Tytul1),
              length(u"210/27"_s,
                     u"210 znaków: nie zmieści się na blankiecie (najwyżej 200 znaków)."_s,
                     u"tooLong"_s));
    controller->editTytul1(u"Czynsz"_s);
    EXPECT_FALSE(controller->lengths().contains(FormField::Tytul1));
}

// --- quick save ----------------------------------------------------------------------------

TEST_F(FormFixture, QuickSaveBuildsThePayeeFromTheTrimmedFields) {
    // The alias is the trimmed name in capitals, cut to 20 characters. ZAKŁAD, USŁUG and their two
    // spaces take 13, which leaves room for seven letters of the third word. The payee itself
    // keeps the whole name in its own case.
    controller->editOdbiorca(u"  zakład usług łódzkich sp. z o.o.  "_s); // 32 characters trimmed
    controller->editOdbiorcaCd(u" ul. Długa 1 "_s);
    controller->editKonto(u"PL 6110 9010 1400 0007 1219 8128 74"_s);
    controller->editKwota(u" 99,90 "_s);
    controller->editTytul1(u" Faktura "_s);
    controller->editTytul2(u""_s);
    controller->quickSavePayee();

    ASSERT_EQ(payees->state().size(), 1);
    const PayeeModel& p = payees->state().first();
    EXPECT_EQ(p.alias, u"ZAKŁAD USŁUG ŁÓDZKIC"_s);
    EXPECT_EQ(p.odbiorca, u"zakład usług łódzkich sp. z o.o."_s);
    EXPECT_EQ(p.odbiorcaCd, u"ul. Długa 1"_s);
    // The spaces are removed but the country prefix stays, so the book holds 28 characters here.
    EXPECT_EQ(p.konto, u"PL61109010140000071219812874"_s);
    EXPECT_EQ(p.kwota, u"99,90"_s);
    EXPECT_EQ(p.tytul, u"Faktura"_s);
    EXPECT_EQ(p.tytulCd, u""_s);
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ(notifications[0].text, u"Odbiorca \"ZAKŁAD USŁUG ŁÓDZKIC\" zapisany"_s);
    EXPECT_EQ(notifications[0].durationMs, 3000);
    EXPECT_FALSE(notifications[0].isError);
}

// Only the alias is shortened to 20 letters; the 25-letter name is kept whole. Saving again under
// the same name changes the amount in place, so the book still has one payee.
TEST_F(FormFixture, QuickSaveOfTheSameNameReplacesThePayee) {
    controller->editOdbiorca(u"Abcdefghijklmnopqrstuvwxy"_s); // 25 characters
    controller->editKwota(u"1"_s);
    controller->quickSavePayee();
    controller->editKwota(u"2"_s);
    controller->quickSavePayee();
    ASSERT_EQ(payees->state().size(), 1);
    EXPECT_EQ(payees->state().first().alias, u"ABCDEFGHIJKLMNOPQRST"_s);
    EXPECT_EQ(payees->state().first().odbiorca, u"Abcdefghijklmnopqrstuvwxy"_s);
    EXPECT_EQ(payees->state().first().kwota, u"2"_s);
}

TEST_F(FormFixture, QuickSaveWithoutNameSavesNothing) {
    // Spaces alone count as no name, since the name is trimmed before it is tested. An amount
    // being present does not help.
    controller->editOdbiorca(u"   "_s);
    controller->editKwota(u"5"_s);
    controller->quickSavePayee();
    EXPECT_TRUE(payees->state().isEmpty());
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ(notifications[0].text, u"Wpisz nazwę odbiorcy przed zapisem"_s);
    EXPECT_EQ(notifications[0].durationMs, 2000);
}

// The book keeps a tax number only as its ten checked digits: a wrong one typed in the form is
// said, not dropped from a payee reported as saved.
TEST_F(FormFixture, QuickSaveWithAWrongNipSavesNothingAndSaysWhy) {
    controller->editOdbiorca(u"Jan Kowalski"_s);
    // The tenth digit of a NIP is a check digit: the first nine are multiplied by 6, 5, 7, 2, 3,
    // 4, 5, 6, 7 and the sum is taken modulo 11. For 526025027 the sum is 169 and the remainder 4,
    // so a number ending in 5 is wrong although its length is right.
    controller->editNip(u"5260250275"_s);
    controller->quickSavePayee();
    EXPECT_TRUE(payees->state().isEmpty());
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ(notifications[0].text,
              u"Niepoprawny NIP odbiorcy (10 cyfr z poprawną cyfrą kontrolną)"_s);
    EXPECT_TRUE(notifications[0].isError);
}

TEST_F(FormFixture, QuickSaveFailureIsReportedAsAnError) {
    // Rebuilds the objects on the same settings file, so only the payee book is affected and
    // saving a payee is the step that fails.
    start(dir.filePath(u"settings.sqlite"_s), u""_s); // no Documents folder
    controller->editOdbiorca(u"Jan"_s);
    controller->quickSavePayee();
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_TRUE(notifications[0].text.startsWith(u"Błąd zapisu: "_s))
        << notifications[0].text.toStdString();
    // The prefix is 13 characters long with its trailing space, so anything longer means that a
    // reason follows it.
    EXPECT_GT(notifications[0].text.size(), 13);
    EXPECT_TRUE(notifications[0].isError);
    EXPECT_EQ(notifications[0].durationMs, 4000);
}

// The limit of 20 is counted in UTF-16 code units. Cutting there would leave half a surrogate
// pair, which is not valid text, so the whole emoji is dropped and the alias has 19 letters.
TEST(TransferFormAlias, NeverSplitsACharacterOutsideTheBasicPlane) {
    // 19 letters and an emoji: the 20th code unit is the first half of the emoji.
    const QString name = u"abcdefghijklmnopqrs😀xyz"_s;
    EXPECT_EQ(TransferFormController::aliasForName(name), u"ABCDEFGHIJKLMNOPQRS"_s);
    // A name below the limit is kept whole, and the capitals have to cover Polish letters as well
    // as ASCII.
    EXPECT_EQ(TransferFormController::aliasForName(u"żółw"_s), u"ŻÓŁW"_s);
}

// --- clearing, payee pick, aliases ---------------------------------------------------------

TEST_F(FormFixture, ClearingEmptiesTheTransferAndKeepsThePayer) {
    // Payer data is written to the settings and the rest of the form to the transfer record.
    // Clearing resets only the record, and the three stored values are read back from the database
    // to show that they were left alone.
    controller->editSenderNazwa(u"Anna Nowak"_s);
    controller->editSenderAdres(u"ul. Polna 2\n00-001 Warszawa"_s);
    controller->toggleWplataGotowkowa();
    controller->editSenderKonto(u"123"_s);
    fillValidTransfer();
    controller->editWaluta(u"EUR"_s);
    controller->chooseOdcinek(Odcinek::Gorny);

    controller->clearAll();
    // The record goes back to a plain default instance, and the form still reads PLN and both
    // stubs from it. The EUR and the upper stub chosen above leave no trace.
    EXPECT_TRUE(transfer.state().isDefaultInstance());
    EXPECT_EQ(controller->form().waluta(), u"PLN"_s);
    EXPECT_EQ(controller->form().odcinek(), Odcinek::Oba);
    EXPECT_EQ(controller->senderNazwa(), u"Anna Nowak"_s);
    EXPECT_EQ(controller->senderKonto(), u"123"_s);
    EXPECT_FALSE(controller->wplataGotowkowa());
    EXPECT_EQ(stored(settings::kNazwa), u"Anna Nowak"_s);
    EXPECT_EQ(stored(settings::kAdres), u"ul. Polna 2\n00-001 Warszawa"_s);
    EXPECT_EQ(stored(settings::kKontoZleceniodawcy), u"123"_s);
}

TEST_F(FormFixture, PickingAPayeeKeepsCurrencyAndStubAndTheStoredAccount) {
    // Saved without a second name line and a second title line. Picking this payee has to empty
    // those form fields, or the old second line typed below would be printed with the new
    // recipient.
    payees->save({.alias = u"CZYNSZ"_s,
                  .odbiorca = u"Spółdzielnia"_s,
                  .konto = kValidKonto,
                  .kwota = u"450,00"_s,
                  .tytul = u"Czynsz"_s});
    controller->chooseOdcinek(Odcinek::Dolny);
    controller->editWaluta(u"eur"_s);
    controller->editOdbiorcaCd(u"stara linia"_s);

    controller->pickPayee(u"CZYNSZ"_s);
    const TransferFormState form = controller->form();
    EXPECT_EQ(form.odcinek(), Odcinek::Dolny);
    EXPECT_EQ(form.waluta(), u"eur"_s);
    EXPECT_EQ(form.odbiorca(), u"Spółdzielnia"_s);
    EXPECT_EQ(form.odbiorcaCd(), u""_s);
    EXPECT_EQ(form.konto(), kValidKonto) << "shown as stored, not regrouped";
    EXPECT_EQ(form.kwota(), u"450,00"_s);
    EXPECT_EQ(form.tytul1(), u"Czynsz"_s);
    EXPECT_EQ(form.tytul2(), u""_s);

    // An unknown alias and an empty one are both ignored. Counting stateChanged is stricter than
    // comparing the fields, because it would also catch a write of identical values.
    QSignalSpy changed(&transfer, &TransferNotifier::stateChanged);
    controller->pickPayee(u"NIEMA"_s);
    controller->pickPayee(u""_s);
    EXPECT_EQ(changed.count(), 0);
}

// The payee's tax number rides with the payee both ways, and a wrong one is marked like any
// other failing field.
TEST_F(FormFixture, TheTaxNumberTravelsWithThePayeeAndIsChecked) {
    payees->save({.alias = u"GAZ"_s, .odbiorca = u"PGNiG"_s, .nip = u"5260250274"_s});
    // Has no tax number on purpose, so that picking it after the first payee shows the number
    // being emptied.
    payees->save({.alias = u"WODA"_s, .odbiorca = u"Wodociągi"_s});
    controller->pickPayee(u"GAZ"_s);
    EXPECT_EQ(controller->form().nip(), u"5260250274"_s);
    controller->pickPayee(u"WODA"_s);
    EXPECT_EQ(controller->form().nip(), u""_s) << "another payee's number must not stay";

    fillValidTransfer();
    // The hyphens are accepted, so what fails here is the check digit. The other fields are valid,
    // which makes the tax number the one field that can be reported.
    controller->editNip(u"526-025-02-75"_s);
    QSignalSpy failed(controller.get(), &TransferFormController::checkFailed);
    QSignalSpy preview(controller.get(), &TransferFormController::previewRequested);
    controller->validateAndProceed();
    EXPECT_EQ(preview.count(), 0);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.first().first().value<FormField>(), FormField::Nip);
    EXPECT_EQ(controller->fieldErrors().value(FormField::Nip),
              u"Niepoprawny NIP odbiorcy (10 cyfr z poprawną cyfrą kontrolną)"_s);

    // The prefix and the hyphens are ignored and the digit 4 is right, so the mark goes during the
    // edit itself, before the next check.
    controller->editNip(u"PL 526-025-02-74"_s);
    EXPECT_FALSE(controller->fieldErrors().contains(FormField::Nip));
    controller->validateAndProceed();
    EXPECT_EQ(preview.count(), 1);
    controller->quickSavePayee();
    // Searches by alias through a projection, because the book already holds the two payees saved
    // above and the position of the new one is not what is being tested.
    const auto saved = std::ranges::find(payees->state(), u"JAN KOWALSKI"_s, &PayeeModel::alias);
    ASSERT_NE(saved, payees->state().end());
    EXPECT_EQ(saved->nip, u"5260250274"_s) << "stored as its ten digits";
}

TEST_F(FormFixture, AliasesAreOrderedByUtf16CodeUnits) {
    // Saved in mixed order, so the sorted result cannot come from the order of saving. Comparing
    // code units is not Polish dictionary order: Z (0x5A) comes before Ą (0x104), so ZENON stands
    // ahead of ĄCKI.
    for (const QString& alias : {u"ŻABA"_s, u"ZENON"_s, u"ĄCKI"_s, u"ADAM"_s, u"ＡＢＣ"_s,
                                 u"😀 UŚMIECH"_s, u"ŁUKASZ"_s, u"1 FIRMA"_s}) {
        payees->save({.alias = alias, .odbiorca = alias});
    }
    // The emoji's surrogate (0xD83D) sorts before the full-width letter (0xFF21), although
    // its code point is the larger one.
    EXPECT_EQ(controller->payeeAliases(),
              (QStringList{u"1 FIRMA"_s, u"ADAM"_s, u"ZENON"_s, u"ĄCKI"_s, u"ŁUKASZ"_s, u"ŻABA"_s,
                           u"😀 UŚMIECH"_s, u"ＡＢＣ"_s}));
}

// --- history -------------------------------------------------------------------------------

TEST_F(FormFixture, ReloadingADelimitedEntryFillsThreeFieldsAndDefaults) {
    // The form is filled with a title, EUR and the upper stub first, so that anything the loaded
    // entry fails to overwrite would show up in the expectations below.
    fillValidTransfer();
    controller->editWaluta(u"EUR"_s);
    controller->chooseOdcinek(Odcinek::Gorny);
    // The delimited form has four parts: time, recipient, account and amount. Currency, stub and
    // titles are not in it, so they have to come out as defaults and not as whatever the form held
    // before.
    settings->addHistoryEntry(HistoryEntry::decode(u"2023-05-01 12:00|Jan Nowak|123456|10,00"_s));

    ASSERT_TRUE(controller->recentHistory()->loadEntry(0));
    const TransferFormState& s = transfer.state();
    EXPECT_EQ(s.odbiorca(), u"Jan Nowak"_s);
    EXPECT_EQ(s.konto(), u"123456"_s);
    EXPECT_EQ(s.kwota(), u"10,00"_s);
    EXPECT_EQ(s.waluta(), u"PLN"_s);
    EXPECT_EQ(s.odcinek(), Odcinek::Oba);
    EXPECT_EQ(s.odbiorcaCd(), u""_s);
    EXPECT_EQ(s.tytul1(), u""_s);
    EXPECT_EQ(s.tytul2(), u""_s);
}

TEST_F(FormFixture, AnEmptyStoredValueIsNotReplacedByItsDefault) {
    HistoryEntry entry;
    // The currency key is present with no text. Defaults are only for keys that an entry lacks, so
    // the record ends up with an empty currency and not with PLN.
    entry.fields = {{u"odbiorca"_s, u"A"_s}, {u"waluta"_s, u""_s}, {u"odcinek"_s, u"dolny"_s}};
    settings->addHistoryEntry(entry);
    ASSERT_TRUE(controller->recentHistory()->loadEntry(0));
    EXPECT_EQ(transfer.state().waluta(), u""_s);
    EXPECT_EQ(transfer.state().odcinek(), Odcinek::Dolny);
}

// The newest entry is on top: of seven entries, row r shows number 7 − r. Row 0 is number 7, row 4
// is number 3, and numbers 1 and 2 are not listed.
TEST_F(FormFixture, RecentListShowsTheFiveNewestAndRowsOpenThePreview) {
    for (int i = 1; i <= 7; ++i) {
        HistoryEntry entry;
        entry.fields = {{u"data"_s, u"2024-01-0%1 10:00"_s.arg(i)},
                        {u"odbiorca"_s, u"Odbiorca %1"_s.arg(i)},
                        {u"kwota"_s, u"%1,00"_s.arg(i)}};
        if (i == 7) {
            // Takes off the amount, which is last in the list built above. Adding another field
            // after it would change what this line removes.
            entry.fields.removeLast(); // a missing key shows as empty text
        }
        settings->addHistoryEntry(entry);
    }
    HistoryListModel& rows = *controller->recentHistory();
    const auto cell = [&rows](int row, HistoryListModel::Role role) {
        return rows.data(rows.index(row), role).toString();
    };
    ASSERT_EQ(rows.rowCount(), 5);
    EXPECT_EQ(cell(0, HistoryListModel::OdbiorcaRole), u"Odbiorca 7"_s);
    EXPECT_EQ(cell(0, HistoryListModel::KwotaRole), u""_s);
    EXPECT_EQ(cell(4, HistoryListModel::DataRole), u"2024-01-03 10:00"_s);

    QSignalSpy preview(controller.get(), &TransferFormController::previewRequested);
    // Loads entry 6 into the form without asking for the preview. The openEntry() call below does
    // both, loading entry 5 and sending the signal once.
    rows.loadEntry(1);
    EXPECT_EQ(preview.count(), 0) << "the edit icon only reloads";
    rows.openEntry(2);
    EXPECT_EQ(preview.count(), 1);
    EXPECT_EQ(transfer.state().odbiorca(), u"Odbiorca 5"_s);

    // Seven entries are stored, so a sixth one exists; the row is refused because the list ends at
    // five. Refused rows leave both the record and the preview count as they were.
    EXPECT_FALSE(rows.loadEntry(5)) << "only the five shown rows";
    EXPECT_FALSE(rows.openEntry(-1));
    EXPECT_EQ(preview.count(), 1);
    EXPECT_EQ(transfer.state().odbiorca(), u"Odbiorca 5"_s);
}

// --- payer data ----------------------------------------------------------------------------

TEST_F(FormFixture, PayerToggleStoresFalseAndEveryKeystrokeIsStored) {
    EXPECT_TRUE(controller->wplataGotowkowa());
    controller->toggleWplataGotowkowa();
    EXPECT_FALSE(controller->wplataGotowkowa());
    // Compares with a real false. When the key is absent the flag reads as true, as the first line
    // of this test shows, so switching it off has to be stored explicitly.
    EXPECT_EQ(settingsRepo->load().value(settings::kWplataGotowkowa), QVariant(false));

    // Types the name one key at a time, with a space at the end. The controller has to hand back
    // exactly that text, since trimming it would make it impossible to type a second word.
    for (const QString& text : {u"J"_s, u"Ja"_s, u"Jan"_s, u"Jan "_s}) {
        controller->editSenderNazwa(text);
        EXPECT_EQ(controller->senderNazwa(), text);
    }
    EXPECT_EQ(stored(settings::kNazwa), u"Jan "_s) << "untrimmed, the last text typed";
    EXPECT_EQ(settings->state().toMap().value(settings::kWplataGotowkowa), QVariant(false));
}

TEST_F(FormFixture, PayerDataChangedElsewhereReachesTheFields) {
    controller->editSenderNazwa(u"Jan"_s);
    QSignalSpy changed(controller.get(), &TransferFormController::senderChanged);
    // Updates the settings notifier directly, as another page would. The controller has to take
    // over the new values and announce them, even though its own last edit held a different name.
    settings->update({{settings::kNazwa, u"Firma"_s}, {settings::kWplataGotowkowa, false}});
    EXPECT_EQ(controller->senderNazwa(), u"Firma"_s);
    EXPECT_FALSE(controller->wplataGotowkowa());
    EXPECT_GE(changed.count(), 1);

    settings->clearAll(); // the settings page's reset: the empty map means the defaults
    EXPECT_EQ(controller->senderNazwa(), u""_s);
    EXPECT_TRUE(controller->wplataGotowkowa());
}

TEST_F(FormFixture, AFailedPayerSaveKeepsTheTypedTextAndIsStoredLater) {
    // A folder where the database file should be: the store cannot be opened until it goes.
    const QString blocked = dir.filePath(u"blocked.sqlite"_s);
    ASSERT_TRUE(QDir().mkpath(blocked));
    // The settings are now loaded from a path that cannot be opened. The cash flag still starts as
    // true, which is why one toggle below gives false.
    start(blocked);

    controller->editSenderNazwa(u"Ja"_s);
    controller->editSenderNazwa(u"Jan"_s);
    controller->toggleWplataGotowkowa();
    EXPECT_EQ(controller->senderNazwa(), u"Jan"_s);
    EXPECT_FALSE(controller->wplataGotowkowa());
    // Two edits and one toggle could not be saved, yet only the first failure is announced. The
    // typed values stay visible, because the controller holds them until they can be stored.
    ASSERT_EQ(notifications.size(), 1u) << "reported once, not on every keystroke";
    EXPECT_TRUE(notifications[0].text.startsWith(u"Błąd zapisu: "_s));

    // The store works again; a calibration step publishes a map with the old payer data, which
    // must not bring it back: the typed data is stored instead.
    ASSERT_TRUE(QDir(blocked).removeRecursively());
    controller->calibration()->setValue(kCellWRow, 6);
    // The retry is queued, not run inside setValue(), so the event loop has to turn once before
    // the database holds the payer data.
    QCoreApplication::processEvents();
    EXPECT_EQ(controller->senderNazwa(), u"Jan"_s);
    EXPECT_FALSE(controller->wplataGotowkowa());
    EXPECT_EQ(stored(settings::kNazwa), u"Jan"_s);
    EXPECT_EQ(settingsRepo->load().value(settings::kWplataGotowkowa), QVariant(false));
    EXPECT_EQ(settingsRepo->load().value(settings::kCellW).toDouble(), 6.0);
}

// Another program holds the settings database locked. Typing must go on at its pace: the first
// save fails after a short wait, the next keystrokes do not touch the store at all, and once
// the lock is gone the typed data is stored without any further edit.
TEST_F(FormFixture, ALockedStoreNeverHoldsUpTypingAndGetsTheTypedDataLater) {
    const QString path = dir.filePath(u"settings.sqlite"_s);
    // A second connection to the same file plays the other program. BEGIN IMMEDIATE takes SQLite's
    // write lock straight away without changing anything, and reading stays possible, so stored()
    // still works on the next line.
    kwitomat::testing::RawDatabase other(path);
    other.exec(u"BEGIN IMMEDIATE"_s);
    const QString before = stored(settings::kNazwa);

    // Every try on a locked store waits for the lock, so typing stays quick only when the
    // keystrokes after a failed save leave the store alone. The lock goes away half-way: a
    // keystroke that still tried would now succeed and leave its text in the store at once.
    const QString typed = u"Jan Kowalski z Łodzi"_s;
    // The text has 20 characters, so ten keystrokes arrive under the lock and ten after it is
    // released. No events are processed between them, so a timed retry cannot run in the middle of
    // the typing.
    const qsizetype half = typed.size() / 2;
    for (qsizetype n = 1; n <= half; ++n) {
        controller->editSenderNazwa(typed.left(n));
    }
    other.exec(u"COMMIT"_s);
    for (qsizetype n = half + 1; n <= typed.size(); ++n) {
        controller->editSenderNazwa(typed.left(n));
    }
    // The lock is already gone here, so an unchanged store shows that the later keystrokes made no
    // attempt to save, and not that their attempts failed.
    EXPECT_EQ(stored(settings::kNazwa), before);
    EXPECT_EQ(controller->senderNazwa(), typed);
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ(notifications[0].text,
              u"Błąd zapisu: błąd bazy ustawień: baza jest zajęta przez inny program"_s);

    // The paused save comes back by itself with everything typed meanwhile.
    EXPECT_TRUE(QTest::qWaitFor([&] { return stored(settings::kNazwa) == typed; }, 20000));
    EXPECT_EQ(controller->senderNazwa(), typed);
    // The late save succeeds without a word: the count is still the one failure reported at the
    // start.
    EXPECT_EQ(notifications.size(), 1u);
}

// --- calibration ---------------------------------------------------------------------------

// The rows of two more sliders, counted from the top of the panel.
constexpr int kFontSizeRow = 2;
constexpr int kOffsetYRow = 3;

// Collects the display texts in panel order: the two shifts, the font size, the vertical offset
// and the cell width. One comparison then covers both the values and the order of the rows.
QStringList shownValues(const CalibrationModel& model) {
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row) {
        shown << model.data(model.index(row), CalibrationModel::ValueTextRole).toString();
    }
    return shown;
}

TEST_F(FormFixture, CalibrationStartsFromTheDefaultsAndStoresTheExactReal) {
    start(dir.filePath(u"fresh.sqlite"_s));
    settings->clearAll(); // the empty map: every slider shows its default
    CalibrationModel& model = *controller->calibration();
    EXPECT_EQ(shownValues(model),
              (QStringList{u"-2.0"_s, u"-1.0"_s, u"11.0"_s, u"3.5"_s, u"5.0"_s}));

    QSignalSpy reset(&model, &CalibrationModel::modelReset);
    QSignalSpy changed(&model, &CalibrationModel::dataChanged);
    // Two decimals go in on purpose. The settings, the database and ValueRole keep 12.34, and only
    // the displayed text is rounded to 12.3, so showing a value never makes it less exact.
    model.setValue(kFontSizeRow, 12.34);
    EXPECT_EQ(settings->state().toMap().value(settings::kFontSize).toDouble(), 12.34);
    EXPECT_EQ(settingsRepo->load().value(settings::kFontSize).toDouble(), 12.34);
    EXPECT_EQ(shownValues(model)[kFontSizeRow], u"12.3"_s);
    EXPECT_EQ(model.data(model.index(kFontSizeRow), CalibrationModel::ValueRole).toDouble(), 12.34);
    // The rows change in place: a reset would take the slider from under a drag.
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(reset.count(), 0);
}

TEST_F(FormFixture, CalibrationStaysInsideTheSliderRanges) {
    CalibrationModel& model = *controller->calibration();
    ASSERT_EQ(model.rowCount(), 5);
    const auto cell = [&model](int row, CalibrationModel::Role role) {
        return model.data(model.index(row), role);
    };
    EXPECT_EQ(cell(kCellWRow, CalibrationModel::KeyRole), settings::kCellW);
    EXPECT_EQ(cell(kCellWRow, CalibrationModel::LabelRole), u"Szer. komórki"_s);
    EXPECT_EQ(cell(kCellWRow, CalibrationModel::MinRole).toDouble(), 1.0);
    EXPECT_EQ(cell(kCellWRow, CalibrationModel::MaxRole).toDouble(), 10.0);

    // A value outside the range is moved to the nearest end: 0 becomes the minimum 1.0, and 25
    // becomes 20.0 for the vertical offset.
    model.setValue(kCellWRow, 0);
    EXPECT_EQ(settings->state().toMap().value(settings::kCellW).toDouble(), 1.0);
    model.setValue(kOffsetYRow, 25);
    EXPECT_EQ(settings->state().toMap().value(settings::kOffsetY).toDouble(), 20.0);
    // The five sliders are rows 0 to 4. A row on either side has to be ignored, and comparing the
    // whole settings map shows that no other key was written by mistake.
    const QVariantMap before = settings->state().toMap();
    model.setValue(5, 3); // no such slider
    model.setValue(-1, 3);
    EXPECT_EQ(settings->state().toMap(), before);
}

// A template unit is 0.21 mm (595.28 pt over a thousand units); the offset is in points.
TEST(TransferFormCalibration, ShiftsAreShownAsDistancesOnPaper) {
    // Worked out: a shift of 0.6 units is 0.6 × 0.21 = 0.126, shown as 0,13 mm. An offset of 3.5
    // points is 3.5 × 25.4 / 72 = 1.235, shown as 1,23 mm. Font size and cell width give no text,
    // as they do not move the print.
    const struct {
        const QString& key;
        double value;
        QString text;
    } cases[] = {
        {settings::kShiftX, -2, u"-0,42 mm"_s},   {settings::kShiftX, 10, u"2,10 mm"_s},
        {settings::kShiftY, -10, u"-2,10 mm"_s},  {settings::kShiftY, 0.6, u"0,13 mm"_s},
        {settings::kShiftY, -0.01, u"0,00 mm"_s}, // never "-0,00"
        {settings::kOffsetY, 3.5, u"1,23 mm"_s},  {settings::kOffsetY, 20, u"7,06 mm"_s},
        {settings::kOffsetY, -10, u"-3,53 mm"_s}, {settings::kFontSize, 11, QString()},
        {settings::kCellW, 5, QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CalibrationModel::formatMillimetres(c.key, c.value), c.text)
            << c.key.toStdString() << " " << c.value;
    }
}

TEST_F(FormFixture, CalibrationRowsShowTheStoredShiftInMillimetres) {
    CalibrationModel& model = *controller->calibration();
    QSignalSpy changed(&model, &CalibrationModel::dataChanged);
    // Row 0 is the horizontal shift: 5 × 0.21 = 1.05 mm. The other rows keep their defaults.
    model.setValue(0, 5);
    ASSERT_GE(changed.count(), 1);
    // The third argument of dataChanged lists the roles that changed. A view refreshes only those,
    // so the millimetre text has to be named there or it would stay out of date next to a moving
    // slider.
    EXPECT_TRUE(
        changed.last().at(2).value<QList<int>>().contains(CalibrationModel::MillimetresRole));
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row) {
        shown << model.data(model.index(row), CalibrationModel::MillimetresRole).toString();
    }
    EXPECT_EQ(shown, (QStringList{u"1,05 mm"_s, u"-0,21 mm"_s, {}, u"1,23 mm"_s, {}}));
}

TEST_F(FormFixture, CalibrationResetStoresTheFiveDefaultsAndNothingElse) {
    // The five calibration values all differ from their defaults, so a slider skipped by the reset
    // would be noticed. The payer's name is there to show that the reset leaves other settings
    // alone.
    settings->update({{settings::kShiftX, 4.0},
                      {settings::kShiftY, -6.5},
                      {settings::kFontSize, 14.0},
                      {settings::kOffsetY, 0.0},
                      {settings::kCellW, 8.0},
                      {settings::kNazwa, u"Jan"_s}});
    controller->calibration()->resetToDefaults();
    EXPECT_EQ(shownValues(*controller->calibration()),
              (QStringList{u"-2.0"_s, u"-1.0"_s, u"11.0"_s, u"3.5"_s, u"5.0"_s}));
    // This local map hides the fixture's stored() function until the end of the test. It is read
    // from the database, so the reset must have been saved and not merely shown.
    const QVariantMap stored = settingsRepo->load();
    for (const auto& [key, value] :
         std::initializer_list<std::pair<QString, QVariant>>{{settings::kShiftX, -2.0},
                                                             {settings::kShiftY, -1.0},
                                                             {settings::kFontSize, 11.0},
                                                             {settings::kOffsetY, 3.5},
                                                             {settings::kCellW, 5.0},
                                                             {settings::kNazwa, u"Jan"_s}}) {
        EXPECT_EQ(stored.value(key), value) << key.toStdString();
    }
    EXPECT_TRUE(notifications.empty());
}

TEST_F(FormFixture, AFailedCalibrationResetSaysSo) {
    const QString blocked = dir.filePath(u"blocked.sqlite"_s);
    ASSERT_TRUE(QDir().mkpath(blocked));
    start(blocked);
    // The reset covers five values but is expected to fail with a single notice, not with one for
    // each slider.
    controller->calibration()->resetToDefaults();
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_TRUE(notifications[0].text.startsWith(u"Błąd zapisu: "_s))
        << notifications[0].text.toStdString();
    EXPECT_TRUE(notifications[0].isError);
}

TEST(TransferFormCalibration, ValueIsShownWithOneDecimalAndAPoint) {
    // 9.96 rounds up to 10.0, so rounding has to carry into the whole part. The separator here is
    // a point, while the millimetre texts use a comma.
    const std::vector<std::pair<double, QString>> cases{
        {-2, u"-2.0"_s}, {3.5, u"3.5"_s}, {12.34, u"12.3"_s}, {9.96, u"10.0"_s}, {-10, u"-10.0"_s}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(CalibrationModel::formatValue(value), text) << value;
    }
}

} // namespace
