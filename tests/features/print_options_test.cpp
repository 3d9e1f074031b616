// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// The preview's print options over a real settings store and a print service in memory.

#include "core/utils/notice_board.h"
#include "features/settings/data/settings_repository.h"
#include "features/settings/domain/settings_notifier.h"
#include "features/transfer/domain/print_options.h"
#include "store_fixture.h"
#include "support/core_application.h"
#include "support/recording_printer.h"

#include <QDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace kwitomat;
using namespace Qt::Literals::StringLiterals;

namespace {

// Exercises PrintOptions, which combines the printers reported by a print service with the choices
// kept in the settings. A test sets the list or the failure on the RecordingPrinter, asks for a
// refresh and reads the selection, the messages or the print request. The answer arrives later,
// through the event loop, so the list may be judged only after the wait in listed. What should
// outlast a run is checked by opening a second repository on the same database path.
const PrinterInfo kBiuro{u"biuro"_s, u"Biuro"_s, false};
const PrinterInfo kDom{u"dom"_s, u"Dom"_s, true};
const PrinterInfo kPiwnica{u"piwnica"_s, u"Piwnica"_s, false};

class PrintOptionsTest : public kwitomat::testing::StoreFixture {
protected:
    // QSignalSpy::wait runs an event loop, which needs a QCoreApplication to exist before the
    // first test.
    static void SetUpTestSuite() { test::ensureCoreApplication(); }

    // The members are complete before this body runs, so options already exists when the settings
    // are loaded and has to work with values that come in later.
    PrintOptionsTest() { settings.load(); }

    // Lists the printers and waits for the answer.
    static void listed(PrintOptions& options) {
        // The spy is in place before the refresh, so no signal can slip by between the request and
        // the wait.
        QSignalSpy changed(&options, &PrintOptions::printersChanged);
        options.refresh();
        // The loop goes by isLoading and not by the signal alone: a printersChanged sent while the
        // look-up is still out merely leads to another wait of up to five seconds. A timeout is
        // recorded as a failure but leaves only this helper; the calling test goes on.
        while (options.isLoading()) {
            ASSERT_TRUE(changed.wait(5000));
        }
    }

    // The order of these members matters: they are initialised from top to bottom, and settings is
    // built from repo, options from printer and settings.
    SettingsRepository repo{dbPath()};
    SettingsNotifier settings{repo};
    std::shared_ptr<test::RecordingPrinter> printer = std::make_shared<test::RecordingPrinter>();
    PrintOptions options{printer, settings};
};

// The remembered printer wins only while it is in the list. With "piwnica" stored but just Biuro
// and Dom present, the default Dom is taken at index 1; without a default it is the first entry.
// An empty list gives index -1 and no name, even though "dom" is remembered.
TEST_F(PrintOptionsTest, PicksTheRememberedPrinterWhileItExistsElseTheDefaultElseTheFirst) {
    const struct {
        const char* name;
        QList<PrinterInfo> printers;
        QString remembered;
        QString selected;
        int index;
    } cases[] = {
        {"remembered", {kBiuro, kDom, kPiwnica}, u"piwnica"_s, u"piwnica"_s, 2},
        {"remembered one gone", {kBiuro, kDom}, u"piwnica"_s, u"dom"_s, 1},
        {"nothing remembered", {kBiuro, kDom}, {}, u"dom"_s, 1},
        {"no default", {kPiwnica, kBiuro}, {}, u"piwnica"_s, 0},
        {"no printers", {}, u"dom"_s, {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one store and one options object, so the key is written anew in each
        // round; otherwise the previous choice would still count.
        settings.update({{u"drukarka"_s, c.remembered}});
        printer->list = c.printers;
        listed(options);
        EXPECT_EQ(options.selectedPrinter(), c.selected);
        EXPECT_EQ(options.selectedIndex(), c.index);
        EXPECT_EQ(options.request().printer, c.selected);
    }
}

TEST_F(PrintOptionsTest, APickIsRememberedForTheNextRun) {
    printer->list = {kBiuro, kDom};
    listed(options);
    // Index 0 is Biuro, while Dom is the system default. The pick therefore differs from what
    // would be selected with nothing remembered, and finding "biuro" again below proves that it
    // was stored.
    options.choose(0);
    EXPECT_EQ(options.selectedPrinter(), u"biuro"_s);
    options.choose(5); // out of range: nothing changes
    options.choose(-1);
    EXPECT_EQ(options.selectedPrinter(), u"biuro"_s);

    // A second repository and notifier on the same path play the next start of the program;
    // nothing held in memory by the first pair can reach them.
    SettingsRepository reopened(dbPath());
    SettingsNotifier nextRun(reopened);
    nextRun.load();
    EXPECT_EQ(nextRun.state().toMap().value(u"drukarka"_s), u"biuro"_s);
    PrintOptions next(printer, nextRun);
    listed(next);
    EXPECT_EQ(next.selectedPrinter(), u"biuro"_s);
}

// Goes through the states one after another on the same object, so each step also shows that the
// message of the step before has been replaced.
TEST_F(PrintOptionsTest, SaysWhyThereIsNoListAndWhyThereIsNoPrinting) {
    EXPECT_EQ(options.unavailableReason(), u"Brak drukarki: system nie ma żadnej drukarki"_s);
    QSignalSpy selection(&options, &PrintOptions::selectionChanged);
    options.refresh();
    // Read without waiting: the look-up has begun but its answer has not been handled, so the
    // reason is the search and not a lack of printers.
    EXPECT_EQ(options.unavailableReason(), u"Szukanie drukarek…"_s);
    EXPECT_GE(selection.count(), 1);

    printer->failWith = u"nie można połączyć się z serwerem wydruku CUPS (localhost)"_s;
    // This flag chooses the wording. While it is set, the reason is a fixed sentence about the
    // connection and the service's own text appears only in problem(); once it is cleared, the
    // reason quotes the text itself.
    printer->unreachable = true;
    listed(options);
    EXPECT_EQ(options.problem(),
              u"Błąd druku: nie można połączyć się z serwerem wydruku CUPS (localhost)"_s);
    EXPECT_EQ(options.selectedIndex(), -1);
    EXPECT_EQ(options.unavailableReason(),
              u"Brak drukarki: nie udało się połączyć z usługą drukowania"_s);

    printer->unreachable = false;
    printer->failWith = u"brak uprawnień do drukowania (Forbidden)"_s;
    listed(options);
    EXPECT_EQ(options.unavailableReason(),
              u"Brak drukarki: brak uprawnień do drukowania (Forbidden)"_s);

    // The failure must be removed as well, since an empty list that was answered properly has its
    // own message.
    printer->failWith.reset();
    printer->list.clear();
    listed(options);
    EXPECT_EQ(options.problem(), u"Brak drukarek w systemie CUPS"_s);
    EXPECT_EQ(options.unavailableReason(), u"Brak drukarki: system nie ma żadnej drukarki"_s);

    printer->list = {kDom};
    // Forgets the signals of the earlier steps, so the count below belongs to the printer that has
    // just appeared.
    selection.clear();
    listed(options);
    EXPECT_TRUE(options.problem().isEmpty());
    EXPECT_EQ(options.selectedPrinter(), u"dom"_s);
    EXPECT_TRUE(options.unavailableReason().isEmpty());
    EXPECT_GE(selection.count(), 1);
}

// A second refresh while the first is still out is answered once the first is back, so the
// list ends as the service has it at the last refresh.
TEST_F(PrintOptionsTest, ARefreshDuringALookUpIsNotLost) {
    printer->list = {kDom};
    QSignalSpy changed(&options, &PrintOptions::printersChanged);
    options.refresh();
    // The list changes between the two requests, which makes the answers distinguishable: one
    // printer for the old state, two for the new.
    printer->list = {kBiuro, kDom};
    options.refresh();
    // Waiting for the end of loading alone could stop at an answer that holds only Dom, so the
    // loop also asks for the second printer.
    while (options.isLoading() || options.printers().size() != 2) {
        ASSERT_TRUE(changed.wait(5000));
    }
    EXPECT_EQ(options.printers(), (QList<PrinterInfo>{kBiuro, kDom}));
}

TEST_F(PrintOptionsTest, CopiesStayBetweenOneAndNinetyNine) {
    // Values outside the range are moved to the nearer end, 0 and -3 to 1 and 100 to 99, and the
    // request must carry the corrected number too. Only the first entry names std::pair; the list
    // takes its type from it.
    for (const auto& [asked, kept] : {std::pair{0, 1}, {-3, 1}, {7, 7}, {99, 99}, {100, 99}}) {
        options.setCopies(asked);
        EXPECT_EQ(options.copies(), kept) << asked;
        EXPECT_EQ(options.request().copies, kept) << asked;
    }
}

TEST_F(PrintOptionsTest, TextOnlyIsAStoredSetting) {
    EXPECT_FALSE(options.textOnly());
    QSignalSpy textOnly(&options, &PrintOptions::textOnlyChanged);
    options.setTextOnly(true);
    EXPECT_TRUE(options.textOnly());
    EXPECT_GE(textOnly.count(), 1);
    // Read through a new repository, so the value must have reached the database and not just the
    // notifier's state.
    EXPECT_EQ(SettingsRepository(dbPath()).load().value(u"tylko_tekst"_s), true);

    // Changed elsewhere (the settings page's reset): the option follows.
    settings.clearAll();
    EXPECT_FALSE(options.textOnly());
}

TEST_F(PrintOptionsTest, AFailedStoreSaysSo) {
    // A folder where the database file should be: the store cannot be written.
    const QString blocked = path(u"blocked.sqlite"_s);
    ASSERT_TRUE(QDir().mkpath(blocked));
    SettingsRepository broken(blocked);
    SettingsNotifier brokenSettings(broken);
    PrintOptions brokenOptions(printer, brokenSettings);
    kwitomat::NoticeBoard notices;
    // The board has to be attached before the switch is set, because the notice is posted during
    // that call.
    brokenOptions.setNotices(&notices);
    QSignalSpy notified(&notices, &kwitomat::NoticeBoard::posted);
    brokenOptions.setTextOnly(true);
    // Fatal, because the lines below index the first recorded signal.
    ASSERT_EQ(notified.count(), 1);
    EXPECT_TRUE(notified[0][0].toString().startsWith(u"Błąd zapisu: "_s));
    EXPECT_TRUE(notified[0][2].toBool());
    // A switch that could not be stored keeps its old value, so the option never shows a state the
    // settings do not have.
    EXPECT_FALSE(brokenOptions.textOnly());
}

} // namespace
