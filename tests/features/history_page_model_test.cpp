/*
 * Checks how stored history entries turn into list rows, and how picking a row fills the transfer
 * form and moves the router. The first tests call the page model's static functions on entries
 * built in memory. The fixture tests run the whole chain on a database file: plantHistory() writes
 * the stored list, then open() loads the settings and connects repository, notifiers, model, form
 * and router. Planting therefore comes before open(), and later changes go through the settings
 * notifier, which the model is expected to follow.
 */
#include "ui/router/router.h"
#include "features/settings/data/settings_repository.h"
#include "features/settings/domain/history_list_notifier.h"
#include "features/settings/domain/settings_notifier.h"
#include "features/transfer/domain/transfer_notifier.h"
#include "features/transfer/presentation/history_page_model.h"
#include "store_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using kwitomat::HistoryEntry;
using kwitomat::HistoryListNotifier;
using kwitomat::HistoryPageModel;
using kwitomat::Router;
using kwitomat::SettingsNotifier;
using kwitomat::SettingsRepository;
using kwitomat::TransferFormState;
using kwitomat::TransferNotifier;
using kwitomat::testing::RawDatabase;
using kwitomat::testing::SignalCounter;
using kwitomat::testing::StoreFixture;

namespace {

// Only the given keys exist in the entry, so a test can tell a missing key from one that is
// present with an empty value.
HistoryEntry entry(std::initializer_list<std::pair<QString, QString>> fields) {
    return HistoryEntry{QList<std::pair<QString, QString>>(fields)};
}

// The currency and the stub choice differ from the fallbacks PLN and oba, so a field that wrongly
// took its fallback would show. The stored suffix equals the last four characters of the account,
// so this entry cannot tell which of the two was used; the suffix cases below do that.
HistoryEntry fullEntry() {
    return entry({{u"data"_s, u"2026-12-14 09:30"_s},
                  {u"odbiorca"_s, u"Wspólnota Mieszkaniowa"_s},
                  {u"odbiorcaCd"_s, u"ul. Lipowa 3"_s},
                  {u"konto"_s, u"61109010140000071219812874"_s},
                  {u"konto_suffix"_s, u"2874"_s},
                  {u"waluta"_s, u"EUR"_s},
                  {u"kwota"_s, u"1234,50"_s},
                  {u"tytul1"_s, u"Czynsz"_s},
                  {u"tytul2"_s, u"grudzień"_s},
                  {u"odcinek"_s, u"gorny"_s}});
}

// A stored suffix decides whenever its key exists, even when empty; only without that key is the
// account cut. 12345678 with a stored 9999 gives 9999, while the same account with an empty suffix
// gives an empty text and not 5678.
TEST(HistoryAccountSuffix, FollowsTheStoredSuffixThenTheAccount) {
    struct Case {
        const char* why;
        HistoryEntry entry;
        QString suffix;
    };
    const std::vector<Case> cases{
        {"stored suffix wins over the account",
         entry({{u"konto"_s, u"12345678"_s}, {u"konto_suffix"_s, u"9999"_s}}), u"9999"_s},
        {"empty stored suffix stays empty",
         entry({{u"konto"_s, u"12345678"_s}, {u"konto_suffix"_s, QString()}}), QString()},
        {"stored suffix without an account", entry({{u"konto_suffix"_s, u"12"_s}}), u"12"_s},
        {"short account is shown whole", entry({{u"konto"_s, u"123"_s}}), u"123"_s},
        {"four characters are the whole account", entry({{u"konto"_s, u"1234"_s}}), u"1234"_s},
        {"long account gives its last four",
         entry({{u"konto"_s, u"PL61109010140000071219812874"_s}}), u"2874"_s},
        {"empty account", entry({{u"konto"_s, QString()}}), QString()},
        {"no account at all", entry({{u"data"_s, u"x"_s}}), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HistoryPageModel::accountSuffix(c.entry), c.suffix) << c.why;
    }
}

TEST(HistoryTransferFields, MissingKeysTakeTheFallbacksAndPresentOnesAreKeptEvenWhenEmpty) {
    // The delimited form carries just date, name, account and amount, so every other field here
    // has to come from a fallback: empty for the second name line and both titles, PLN for the
    // currency and oba for the stub.
    const TransferFormState::Fields delimited = HistoryPageModel::transferFieldsOf(
        HistoryEntry::decode(u"2024-01-01 10:00|Jan Nowak|12345678|10,00"_s));
    EXPECT_EQ(delimited.odbiorca, u"Jan Nowak"_s);
    EXPECT_EQ(delimited.konto, u"12345678"_s);
    EXPECT_EQ(delimited.kwota, u"10,00"_s);
    EXPECT_EQ(delimited.odbiorcaCd, QString());
    EXPECT_EQ(delimited.tytul1, QString());
    EXPECT_EQ(delimited.tytul2, QString());
    EXPECT_EQ(delimited.waluta, u"PLN"_s);
    EXPECT_EQ(delimited.odcinek, u"oba"_s);

    const TransferFormState::Fields full = HistoryPageModel::transferFieldsOf(fullEntry());
    EXPECT_EQ(full.odbiorca, u"Wspólnota Mieszkaniowa"_s);
    EXPECT_EQ(full.odbiorcaCd, u"ul. Lipowa 3"_s);
    EXPECT_EQ(full.konto, u"61109010140000071219812874"_s);
    EXPECT_EQ(full.waluta, u"EUR"_s);
    EXPECT_EQ(full.kwota, u"1234,50"_s);
    EXPECT_EQ(full.tytul1, u"Czynsz"_s);
    EXPECT_EQ(full.tytul2, u"grudzień"_s);
    EXPECT_EQ(full.odcinek, u"gorny"_s);

    // A key that is there keeps its value, even empty: the fallbacks are only for missing keys.
    const TransferFormState::Fields empty = HistoryPageModel::transferFieldsOf(
        entry({{u"waluta"_s, QString()}, {u"odcinek"_s, QString()}}));
    // QString() compares equal to any empty string, so this rules out PLN but does not tell a null
    // text from an empty one.
    EXPECT_EQ(empty.waluta, QString());
    EXPECT_EQ(empty.odcinek, QString());
}

// The page over a real store with a history left by earlier runs.
class HistoryPageTest : public StoreFixture {
protected:
    // Stores the texts as one JSON array of strings, each either an encoded entry or the older
    // delimited line. The first text becomes row 0, so callers list the newest entry first.
    void plantHistory(const QStringList& texts) {
        QJsonArray list;
        for (const QString& text : texts) {
            list.append(text);
        }
        QString json = QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
        // The JSON goes into a quoted SQL literal, where a single quote has to be doubled or it
        // would end the literal early.
        json.replace(u'\'', u"''"_s);
        RawDatabase(dbPath()).exec(
            u"INSERT OR REPLACE INTO settings VALUES ('historia', 'list', '%1')"_s.arg(json));
    }

    // Builds the objects in order of dependency, since each notifier takes references to the ones
    // made before it. The settings are loaded before the history list is created over them.
    void open() {
        repo = std::make_unique<SettingsRepository>(dbPath());
        settings = std::make_unique<SettingsNotifier>(*repo);
        settings->load();
        history = std::make_unique<HistoryListNotifier>(*settings, *repo);
        model = std::make_unique<HistoryPageModel>();
        model->setHistory(history.get());
        model->setTransferForm(&form);
        model->setRouter(&router);
    }

    QVariant at(int row, HistoryPageModel::Role role) const {
        return model->data(model->index(row), role);
    }

    // Members are destroyed in reverse order, so of these four the model goes first and the
    // repository last, after the notifiers that refer to it.
    std::unique_ptr<SettingsRepository> repo;
    std::unique_ptr<SettingsNotifier> settings;
    std::unique_ptr<HistoryListNotifier> history;
    std::unique_ptr<HistoryPageModel> model;
    TransferNotifier form;
    Router router;
};

TEST_F(HistoryPageTest, RowsShowEveryEntryNewestFirstWithNameDateAmountAndSuffix) {
    plantHistory({fullEntry().encode(),
                  u"2023-05-06 07:08|Stary Odbiorca|PL12345678901234567890123456|99,99"_s,
                  entry({{u"konto"_s, u"123"_s}}).encode(),
                  entry({{u"konto"_s, u"12345678"_s}, {u"konto_suffix"_s, QString()}}).encode()});
    open();

    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->count(), 4);
    EXPECT_EQ(at(0, HistoryPageModel::OdbiorcaRole), u"Wspólnota Mieszkaniowa"_s);
    EXPECT_EQ(at(0, HistoryPageModel::DataRole), u"2026-12-14 09:30"_s);
    EXPECT_EQ(at(0, HistoryPageModel::KwotaRole), u"1234,50"_s);
    EXPECT_EQ(at(0, HistoryPageModel::SuffixRole), u"…2874"_s);

    EXPECT_EQ(at(1, HistoryPageModel::OdbiorcaRole), u"Stary Odbiorca"_s);
    EXPECT_EQ(at(1, HistoryPageModel::DataRole), u"2023-05-06 07:08"_s);
    EXPECT_EQ(at(1, HistoryPageModel::KwotaRole), u"99,99"_s); // as stored, no currency
    // The delimited line has no suffix key, so the last four characters of its account are used:
    // PL12345678901234567890123456 gives 3456.
    EXPECT_EQ(at(1, HistoryPageModel::SuffixRole), u"…3456"_s);

    EXPECT_EQ(at(2, HistoryPageModel::OdbiorcaRole), QString());
    EXPECT_EQ(at(2, HistoryPageModel::KwotaRole), QString());
    EXPECT_EQ(at(2, HistoryPageModel::SuffixRole), u"…123"_s);
    // The ellipsis is put in front of whatever the suffix is, so an empty stored suffix leaves it
    // standing alone.
    EXPECT_EQ(at(3, HistoryPageModel::SuffixRole), u"…"_s);

    // With four rows, row 4 is one past the end. It gives an invalid QVariant, unlike a missing
    // field in an existing row, which gives an empty string.
    EXPECT_FALSE(at(4, HistoryPageModel::OdbiorcaRole).isValid());
    const QHash<int, QByteArray> names = model->roleNames();
    EXPECT_EQ(names.value(HistoryPageModel::SuffixRole), "suffix");
    EXPECT_EQ(names.value(HistoryPageModel::OdbiorcaRole), "odbiorca");
}

TEST_F(HistoryPageTest, FollowsTheHistoryListThroughNewDocumentsAndAReset) {
    open();
    EXPECT_EQ(model->rowCount(), 0);
    // The counters start after open(), so the signals of the first fill are not counted.
    SignalCounter resets(model.get(), &HistoryPageModel::modelReset);
    SignalCounter counts(model.get(), &HistoryPageModel::countChanged);

    settings->addHistoryEntry(fullEntry());
    settings->addHistoryEntry(entry({{u"odbiorca"_s, u"Drugi"_s}}));
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(at(0, HistoryPageModel::OdbiorcaRole), u"Drugi"_s);

    settings->clearAll();
    EXPECT_EQ(model->rowCount(), 0);
    // Two added entries and one clearing make three changes, and each has to give exactly one
    // reset and one count signal.
    EXPECT_EQ(resets.count(), 3);
    EXPECT_EQ(counts.count(), 3);
}

TEST_F(HistoryPageTest, ATapLoadsTheWholeTransferAndReplacesTheHistoryWithThePreview) {
    plantHistory({fullEntry().encode(), u"2023-05-06 07:08|Stary Odbiorca|12345678|99,99"_s});
    open();
    // These leftovers are fields that the delimited entry lacks. Loading has to overwrite them
    // with the fallbacks, or the old title, USD and dolny would be mixed into the loaded transfer.
    form.updateTytul1(u"poprzedni tytuł"_s);
    form.updateWaluta(u"USD"_s);
    form.updateOdcinek(u"dolny"_s);
    router.push(u"/history"_s);

    ASSERT_TRUE(model->loadEntry(1));

    const TransferFormState& state = form.state();
    EXPECT_EQ(state.odbiorca(), u"Stary Odbiorca"_s);
    EXPECT_EQ(state.konto(), u"12345678"_s);
    EXPECT_EQ(state.kwota(), u"99,99"_s);
    EXPECT_EQ(state.odbiorcaCd(), QString());
    EXPECT_EQ(state.tytul1(), QString());
    EXPECT_EQ(state.tytul2(), QString());
    EXPECT_EQ(state.waluta(), u"PLN"_s);
    EXPECT_EQ(state.odcinek(), u"oba"_s);
    // The history page on top of the stack is replaced, not covered: a plain push would leave
    // three pages, and going back would lead to the history.
    EXPECT_EQ(router.stack(), (QStringList{u"/"_s, u"/preview"_s}));

    // Back from the preview leads to the form, which still holds the loaded transfer.
    ASSERT_TRUE(router.pop());
    EXPECT_EQ(router.stack(), QStringList{u"/"_s});
    EXPECT_EQ(form.state().odbiorca(), u"Stary Odbiorca"_s);
}

TEST_F(HistoryPageTest, ATapOnARowThatIsGoneChangesNothing) {
    plantHistory({fullEntry().encode()});
    open();
    router.push(u"/history"_s);
    form.updateOdbiorca(u"Wpisany"_s);

    // With one entry only row 0 exists, so these are the row before it, the first one past the end
    // and one far beyond.
    for (int row : {-1, 1, 1000}) {
        EXPECT_FALSE(model->loadEntry(row)) << row;
    }
    EXPECT_EQ(form.state().odbiorca(), u"Wpisany"_s);
    EXPECT_EQ(router.stack(), (QStringList{u"/"_s, u"/history"_s}));
}

} // namespace
