// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/history_entries.h"
#include "features/settings/data/settings_repository.h"
#include "features/settings/domain/history_list_notifier.h"
#include "features/settings/domain/settings_notifier.h"
#include "features/store_fixture.h"
#include "features/transfer/domain/transfer_notifier.h"
#include "features/transfer/presentation/history_list_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using kwitomat::HistoryEntry;
using kwitomat::HistoryListModel;
using kwitomat::HistoryListNotifier;
using kwitomat::Odcinek;
using kwitomat::SettingsNotifier;
using kwitomat::SettingsRepository;
using kwitomat::TransferFormState;
using kwitomat::TransferNotifier;
using kwitomat::testing::RawDatabase;
using kwitomat::testing::SignalCounter;
using kwitomat::testing::StoreFixture;

using kwitomat::testing::fullHistoryEntry;
using kwitomat::testing::historyEntry;

namespace {

// Checks the account ending shown in a history row, first as a plain function of one entry, then
// through the list model over a real settings database. In the page tests a history is planted as
// raw rows, open() loads it and builds the repository, the notifiers and the model on top of each
// other, and later changes go in through the settings notifier and must reach the model by
// themselves. Planting has to come before open(), which is where the settings are loaded. Opening
// or loading a row writes into the shared transfer form.
TEST(HistoryAccountSuffix, FollowsTheStoredSuffixThenTheAccount) {
    struct Case {
        const char* why;
        HistoryEntry entry;
        QString suffix;
    };
    // A stored suffix decides whenever the field is present, even when it is empty; the account is
    // consulted only when the field is missing. An account of up to four characters comes back
    // whole, a longer one gives its last four, so "PL61109010140000071219812874" becomes "2874".
    const std::vector<Case> cases{
        {"stored suffix wins over the account",
         historyEntry({{u"konto"_s, u"12345678"_s}, {u"konto_suffix"_s, u"9999"_s}}), u"9999"_s},
        {"empty stored suffix stays empty",
         historyEntry({{u"konto"_s, u"12345678"_s}, {u"konto_suffix"_s, QString()}}), QString()},
        {"stored suffix without an account", historyEntry({{u"konto_suffix"_s, u"12"_s}}), u"12"_s},
        {"short account is shown whole", historyEntry({{u"konto"_s, u"123"_s}}), u"123"_s},
        {"four characters are the whole account", historyEntry({{u"konto"_s, u"1234"_s}}),
         u"1234"_s},
        {"long account gives its last four",
         historyEntry({{u"konto"_s, u"PL61109010140000071219812874"_s}}), u"2874"_s},
        {"empty account", historyEntry({{u"konto"_s, QString()}}), QString()},
        {"no account at all", historyEntry({{u"data"_s, u"x"_s}}), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HistoryListModel::accountSuffix(c.entry), c.suffix) << c.why;
    }
}

// The page over a real store with a history left by earlier runs.
class HistoryPageTest : public StoreFixture {
protected:
    // The texts go in as given, so a test can plant entries in the older pipe-separated form as
    // well as encoded ones. The first text becomes row 0, meaning the list is written newest
    // first.
    void plantHistory(const QStringList& texts) {
        QJsonArray list;
        for (const QString& text : texts) {
            list.append(text);
        }
        QString json = QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
        // The JSON ends up inside a single-quoted SQL literal, where a quote is written twice:
        // O'Neil must go in as O''Neil or the statement would end early. The text is inserted by a
        // single arg() call, so a percent sign within an entry is left as it is.
        json.replace(u'\'', u"''"_s);
        RawDatabase(dbPath()).exec(
            u"INSERT OR REPLACE INTO settings VALUES ('historia', 'list', '%1')"_s.arg(json));
    }

    // Builds the chain from the bottom up, with the settings loaded before the history notifier is
    // made over them. Call it after plantHistory(); a test that skips planting starts with an
    // empty list.
    void open() {
        repo = std::make_unique<SettingsRepository>(dbPath());
        settings = std::make_unique<SettingsNotifier>(*repo);
        settings->load();
        history = std::make_unique<HistoryListNotifier>(*settings, *repo);
        model = std::make_unique<HistoryListModel>();
        model->setHistory(history.get());
        model->setTransferForm(&form);
    }

    QVariant at(int row, HistoryListModel::Role role) const {
        return model->data(model->index(row), role);
    }

    // Each of these four is built over one or more of those above it, so the reverse order of
    // destruction releases the model first and the repository last.
    std::unique_ptr<SettingsRepository> repo;
    std::unique_ptr<SettingsNotifier> settings;
    std::unique_ptr<HistoryListNotifier> history;
    std::unique_ptr<HistoryListModel> model;
    TransferNotifier form;
};

TEST_F(HistoryPageTest, RowsShowEveryEntryNewestFirstWithNameDateAmountAndSuffix) {
    // Row 0 is a full encoded entry, row 1 the older "date|recipient|account|amount" text, row 2
    // has nothing but a three-character account, and row 3 has a stored suffix that is empty
    // although its account is not.
    plantHistory(
        {fullHistoryEntry().encode(),
         u"2023-05-06 07:08|Stary Odbiorca|PL12345678901234567890123456|99,99"_s,
         historyEntry({{u"konto"_s, u"123"_s}}).encode(),
         historyEntry({{u"konto"_s, u"12345678"_s}, {u"konto_suffix"_s, QString()}}).encode()});
    open();

    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->count(), 4);
    EXPECT_EQ(at(0, HistoryListModel::OdbiorcaRole), u"Wspólnota Mieszkaniowa"_s);
    EXPECT_EQ(at(0, HistoryListModel::DataRole), u"2026-12-14 09:30"_s);
    EXPECT_EQ(at(0, HistoryListModel::KwotaRole), u"1234,50"_s);
    EXPECT_EQ(at(0, HistoryListModel::SuffixRole), u"…2874"_s);

    EXPECT_EQ(at(1, HistoryListModel::OdbiorcaRole), u"Stary Odbiorca"_s);
    EXPECT_EQ(at(1, HistoryListModel::DataRole), u"2023-05-06 07:08"_s);
    EXPECT_EQ(at(1, HistoryListModel::KwotaRole), u"99,99"_s); // as stored, no currency
    // The older form carries no suffix of its own, so this comes from the end of the account.
    EXPECT_EQ(at(1, HistoryListModel::SuffixRole), u"…3456"_s);

    EXPECT_EQ(at(2, HistoryListModel::OdbiorcaRole), QString());
    EXPECT_EQ(at(2, HistoryListModel::KwotaRole), QString());
    EXPECT_EQ(at(2, HistoryListModel::SuffixRole), u"…123"_s);
    // The empty stored suffix wins over account 12345678, which leaves the ellipsis alone.
    EXPECT_EQ(at(3, HistoryListModel::SuffixRole), u"…"_s);

    // Row 4 is one past the end of four rows and gives an invalid value, unlike the missing fields
    // of row 2, which give an empty string.
    EXPECT_FALSE(at(4, HistoryListModel::OdbiorcaRole).isValid());
    const QHash<int, QByteArray> names = model->roleNames();
    EXPECT_EQ(names.value(HistoryListModel::SuffixRole), "suffix");
    EXPECT_EQ(names.value(HistoryListModel::OdbiorcaRole), "odbiorca");
}

TEST_F(HistoryPageTest, FollowsTheHistoryListThroughNewDocumentsAndAReset) {
    open();
    EXPECT_EQ(model->rowCount(), 0);
    // Attached after open(), so the reset caused by connecting the history is not counted. Two
    // additions and one clearing then make three of each signal.
    SignalCounter resets(model.get(), &HistoryListModel::modelReset);
    SignalCounter counts(model.get(), &HistoryListModel::countChanged);

    settings->addHistoryEntry(fullHistoryEntry());
    settings->addHistoryEntry(historyEntry({{u"odbiorca"_s, u"Drugi"_s}}));
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(at(0, HistoryListModel::OdbiorcaRole), u"Drugi"_s);

    settings->clearAll();
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(resets.count(), 3);
    EXPECT_EQ(counts.count(), 3);
}

TEST_F(HistoryPageTest, OpeningARowLoadsTheWholeTransferAndAsksForThePreview) {
    plantHistory(
        {fullHistoryEntry().encode(), u"2023-05-06 07:08|Stary Odbiorca|12345678|99,99"_s});
    open();
    // These values are leftovers that the older entry has no fields for. Opening it has to replace
    // them with an empty title, PLN and Odcinek::Oba, not merge the entry into what was on the
    // form.
    form.updateTytul1(u"poprzedni tytuł"_s);
    form.updateWaluta(u"USD"_s);
    form.updateOdcinek(Odcinek::Dolny);
    SignalCounter opened(model.get(), &HistoryListModel::openRequested);

    ASSERT_TRUE(model->openEntry(1));

    const TransferFormState& state = form.state();
    EXPECT_EQ(state.odbiorca(), u"Stary Odbiorca"_s);
    EXPECT_EQ(state.konto(), u"12345678"_s);
    EXPECT_EQ(state.kwota(), u"99,99"_s);
    EXPECT_EQ(state.odbiorcaCd(), QString());
    EXPECT_EQ(state.tytul1(), QString());
    EXPECT_EQ(state.tytul2(), QString());
    EXPECT_EQ(state.waluta(), u"PLN"_s);
    EXPECT_EQ(state.odcinek(), Odcinek::Oba);
    EXPECT_EQ(opened.count(), 1);

    // Loading alone (the form page's edit icon) asks for nothing more.
    ASSERT_TRUE(model->loadEntry(0));
    EXPECT_EQ(form.state().odbiorca(), u"Wspólnota Mieszkaniowa"_s);
    EXPECT_EQ(opened.count(), 1);
}

TEST_F(HistoryPageTest, ATapOnARowThatIsGoneChangesNothing) {
    plantHistory({fullHistoryEntry().encode()});
    open();
    form.updateOdbiorca(u"Wpisany"_s);
    SignalCounter opened(model.get(), &HistoryListModel::openRequested);

    // One below the range, the first row past a list of one, and one far outside.
    for (int row : {-1, 1, 1000}) {
        EXPECT_FALSE(model->loadEntry(row)) << row;
        EXPECT_FALSE(model->openEntry(row)) << row;
    }
    EXPECT_EQ(form.state().odbiorca(), u"Wpisany"_s);
    EXPECT_EQ(opened.count(), 0);
}

TEST_F(HistoryPageTest, ALimitKeepsTheNewestRowsAndFollowsTheList) {
    // Planted newest first, so a limit of two shows C and B and leaves A out.
    plantHistory({historyEntry({{u"odbiorca"_s, u"C"_s}}).encode(),
                  historyEntry({{u"odbiorca"_s, u"B"_s}}).encode(),
                  historyEntry({{u"odbiorca"_s, u"A"_s}}).encode()});
    open();
    // A second model over the same history notifier, so one list feeds both and the limit belongs
    // to this model alone.
    kwitomat::HistoryListModel recent(2);
    recent.setHistory(history.get());
    recent.setTransferForm(&form);
    ASSERT_EQ(recent.count(), 2);
    EXPECT_EQ(recent.data(recent.index(1), HistoryListModel::OdbiorcaRole), u"B"_s);
    // Row 2 exists in the full history as A, so the refusal shows that the limit applies to
    // loading as well as to display.
    EXPECT_FALSE(recent.loadEntry(2)) << "a row past the limit is not there";

    // D enters at the top and pushes B over the limit: the count stays at two while the rows
    // become D and C.
    settings->addHistoryEntry(historyEntry({{u"odbiorca"_s, u"D"_s}}));
    ASSERT_EQ(recent.count(), 2);
    EXPECT_EQ(recent.data(recent.index(0), HistoryListModel::OdbiorcaRole), u"D"_s);
    EXPECT_EQ(recent.data(recent.index(1), HistoryListModel::OdbiorcaRole), u"C"_s);
}

} // namespace
