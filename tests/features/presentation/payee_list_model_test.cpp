// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/notice_board.h"
#include "features/payees/data/payee_repository.h"
#include "features/payees/domain/payee_notifier.h"
#include "features/payees/domain/payee_search.h"
#include "features/payees/presentation/payee_list_model.h"
#include "features/store_fixture.h"
#include "support/qt_printers.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <random>

using namespace Qt::Literals::StringLiterals;
using kwitomat::PayeeListModel;
using kwitomat::PayeeModel;
using kwitomat::PayeeNotifier;
using kwitomat::PayeeRepository;
using kwitomat::testing::SignalCounter;
using kwitomat::testing::StoreFixture;

namespace {

// One row event as a view sees it: '+' rows inserted, '-' removed, '~' changed, 'R' reset.
struct RowEvent {
    char kind;
    int first;
    int last;
    // Comparing whole vectors of events makes a missing, additional or reordered event fail a
    // check, not just a wrong row number.
    friend bool operator==(const RowEvent&, const RowEvent&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RowEvent. A failed check then prints an event as "+1..1" instead of raw bytes.
void PrintTo(const RowEvent& e, std::ostream* os) {
    *os << e.kind << e.first << ".." << e.last;
}

// The list page's model over a real book in a throwaway Documents folder, checked by Qt's model
// tester after every change.
class PayeeList : public StoreFixture {
protected:
    // The order matters: the book is loaded before the model exists and the recorders are
    // connected last, so events starts empty in each test. In Fatal mode a broken model contract
    // aborts the whole run.
    void SetUp() override {
        QDir().mkpath(documentsDir());
        notifier.loadAll();
        model = std::make_unique<PayeeListModel>(&notifier);
        tester = std::make_unique<QAbstractItemModelTester>(
            model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        model->setNotices(&notices);
        // The handler also asserts that the notice is an error, so a success notice from the model
        // fails whichever test caused it.
        QObject::connect(&notices, &kwitomat::NoticeBoard::posted,
                         [this](const QString& text, int, bool isError) {
                             notifications.append(text);
                             EXPECT_TRUE(isError);
                         });
        // Builds a handler for one kind of event. The kind is captured by value because the
        // handler outlives the call that made it.
        const auto record = [this](char kind) {
            return [this, kind](const QModelIndex&, int first, int last) {
                events.push_back({kind, first, last});
            };
        };
        QObject::connect(model.get(), &QAbstractItemModel::rowsInserted, record('+'));
        QObject::connect(model.get(), &QAbstractItemModel::rowsRemoved, record('-'));
        QObject::connect(model.get(), &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& a, const QModelIndex& b) {
                             events.push_back({'~', a.row(), b.row()});
                         });
        // A reset carries no row range, so zeros fill the two fields.
        QObject::connect(model.get(), &QAbstractItemModel::modelReset, [this] {
            events.push_back({'R', 0, 0});
        });
    }

    // Saves through the notifier and not through the model, so the rows change only if the model
    // follows the notifier. An alias already in the book is replaced, not added twice.
    void add(const QString& alias, const QString& odbiorca = {}, const QString& kwota = {}) {
        notifier.save(PayeeModel{.alias = alias, .odbiorca = odbiorca, .kwota = kwota});
    }

    // Reads the aliases through index() and data(), the way a view does, so the result shows what
    // the page would show under the current filter.
    QStringList rows() const {
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r) {
            out.append(model->data(model->index(r), PayeeListModel::AliasRole).toString());
        }
        return out;
    }

    QVariant role(int row, PayeeListModel::Role r) const {
        return model->data(model->index(row), r);
    }

    // Members are destroyed in reverse order: the tester goes before the model it watches, the
    // model before its notifier, and the notifier before the repository it was built on. Keep this
    // order when adding members.
    PayeeRepository repo{[this] { return documentsDir(); }};
    PayeeNotifier notifier{repo};
    std::unique_ptr<PayeeListModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    std::vector<RowEvent> events;
    QStringList notifications;
    kwitomat::NoticeBoard notices;
};

TEST_F(PayeeList, RowsAreTheBookInAliasOrderWithTheTileTexts) {
    // Saved out of order on purpose. The row numbers below are sorted positions: the empty alias
    // is 0, A is 1, Z is 2 and Ł is 3. Ł comes after Z here, unlike in the Polish alphabet.
    add(u"Z"_s, u"Zakład"_s);
    add(u"Ł"_s, u"Łączność"_s, u"1250,00"_s);
    add(u"A"_s, u"Apteka"_s);
    add(u""_s);

    EXPECT_EQ(rows(), (QStringList{u""_s, u"A"_s, u"Z"_s, u"Ł"_s}));
    EXPECT_EQ(model->count(), 4);
    EXPECT_EQ(role(3, PayeeListModel::OdbiorcaRole), u"Łączność"_s);
    EXPECT_EQ(role(3, PayeeListModel::KwotaRole), u"1250,00"_s);
    EXPECT_EQ(role(1, PayeeListModel::KwotaRole), u""_s);
    EXPECT_EQ(role(3, PayeeListModel::InitialRole), u"Ł"_s);
    EXPECT_EQ(role(0, PayeeListModel::InitialRole), u""_s) << "an empty alias, an empty square";
    const QVariant payee = role(2, PayeeListModel::PayeeRole);
    // Stops here on a wrong type, because value() would otherwise return a default payee and hide
    // the reason.
    ASSERT_TRUE(payee.canConvert<PayeeModel>());
    EXPECT_EQ(payee.value<PayeeModel>(), (PayeeModel{.alias = u"Z"_s, .odbiorca = u"Zakład"_s}))
        << "the whole payee, as stored";
    EXPECT_EQ(model->roleNames().value(PayeeListModel::PayeeRole), "payee");
}

TEST_F(PayeeList, EmptyStateFollowsTheBookNotTheSearch) {
    // Expected to count two flips: the first save makes the book non-empty and the last delete
    // makes it empty. Setting and clearing the filter must add none.
    SignalCounter emptyChanged(model.get(), &PayeeListModel::bookEmptyChanged);
    EXPECT_TRUE(model->bookEmpty());
    add(u"CZYNSZ"_s);
    EXPECT_FALSE(model->bookEmpty());

    model->setFilter(u"nic takiego"_s);
    EXPECT_EQ(model->count(), 0);
    EXPECT_FALSE(model->bookEmpty()) << "a search that finds nothing is not an empty book";

    model->setFilter({});
    // The lower-case alias must find the stored CZYNSZ, so deleting ignores case.
    model->remove(u"czynsz"_s);
    EXPECT_TRUE(model->bookEmpty());
    EXPECT_EQ(model->count(), 0);
    EXPECT_EQ(emptyChanged.count(), 2);
}

TEST_F(PayeeList, EachChangeMovesOnlyTheRowsItConcerns) {
    add(u"A"_s);
    add(u"C"_s);
    add(u"E"_s);
    // Drops the insertions from the setup, so the next comparison sees a single change.
    events.clear();

    // B sorts between A and C, so one row is inserted at 1.
    add(u"B"_s);
    EXPECT_EQ(events, (std::vector<RowEvent>{{'+', 1, 1}}));
    events.clear();

    // The rows are now A, B, C, E, which puts C at row 2.
    model->remove(u"C"_s);
    EXPECT_EQ(events, (std::vector<RowEvent>{{'-', 2, 2}}));
    events.clear();

    // Typed in lower case, it still replaces A: the row changes in place, and the alias reads "A"
    // at the end of the test.
    add(u"a"_s, u"Nowa nazwa"_s);
    EXPECT_EQ(events, (std::vector<RowEvent>{{'~', 0, 0}})) << "a replaced payee keeps its row";
    EXPECT_EQ(role(0, PayeeListModel::OdbiorcaRole), u"Nowa nazwa"_s);
    events.clear();

    // Only E matches. A and B are neighbours, so they must leave in one removal of rows 0 to 1,
    // not in two.
    model->setFilter(u"e"_s);
    EXPECT_EQ(events, (std::vector<RowEvent>{{'-', 0, 1}}));
    EXPECT_EQ(rows(), QStringList{u"E"_s});
    events.clear();

    model->setFilter({});
    EXPECT_EQ(events, (std::vector<RowEvent>{{'+', 0, 1}}));
    EXPECT_EQ(rows(), (QStringList{u"A"_s, u"B"_s, u"E"_s}));
}

// Random saves, deletes and searches: after each the rows must be exactly the sorted, narrowed
// book, and the model tester checks every insertion and removal on the way.
TEST_F(PayeeList, RowsStayTheSortedNarrowedBookThroughAnySequenceOfChanges) {
    const QStringList aliases{u"A"_s,   u"AB"_s,  u"B"_s, u"Ł"_s,   u"Z"_s,    u"1"_s,
                              u"ŻUK"_s, u"ZUS"_s, u""_s,  u"GAZ"_s, u"PRĄD"_s, u"CZYNSZ"_s};
    const QStringList filters{u""_s, u"a"_s, u"z"_s, u"u"_s, u"l"_s, u"prad"_s, u"xyz"_s};
    // The fixed seed and the plain modulo repeat the same sequence with every standard library,
    // which the standard distributions do not promise. A failing step number can therefore be
    // reproduced.
    std::mt19937 random(7);
    const auto pick = [&random](const QStringList& from) {
        return from.at(static_cast<qsizetype>(random() % from.size()));
    };
    for (int step = 0; step < 300; ++step) {
        switch (random() % 3) {
        case 0:
            // The step number makes the recipient new each time, so a replaced payee whose row
            // still shows old data is caught below.
            add(pick(aliases), u"krok %1"_s.arg(step));
            break;
        case 1:
            // The alias may not be in the book, so deletes that find nothing are part of the run.
            model->remove(pick(aliases));
            break;
        default:
            model->setFilter(pick(filters));
            break;
        }
        // Built afresh from the notifier's state with the search functions themselves. This checks
        // that the model's step-by-step updates end in the same place, not the rules of sorting
        // and matching.
        QStringList expected;
        for (const PayeeModel& p : kwitomat::payee_search::sortedByAlias(notifier.state())) {
            if (kwitomat::payee_search::matches(p, model->filter())) {
                expected.append(p.alias);
            }
        }
        // Ends the test at the first wrong step, since later steps would build on it. The lookup
        // below also relies on it: each alias shown is now known to be in the book.
        ASSERT_EQ(rows(), expected) << "step " << step;
        ASSERT_EQ(model->bookEmpty(), notifier.state().isEmpty());
        for (int r = 0; r < model->rowCount(); ++r) {
            const QString alias = rows().at(r);
            const auto stored = std::find_if(notifier.state().cbegin(), notifier.state().cend(),
                                             [&](const PayeeModel& p) { return p.alias == alias; });
            ASSERT_EQ(role(r, PayeeListModel::OdbiorcaRole), stored->odbiorca) << "step " << step;
        }
    }
    // The events pile up over all 300 steps. A reset would pass the row checks above, yet make a
    // view drop its selection.
    EXPECT_TRUE(std::none_of(events.cbegin(), events.cend(),
                             [](const RowEvent& e) { return e.kind == 'R'; }));
}

TEST_F(PayeeList, ADeleteThatCannotBeWrittenKeepsTheTileAndSaysWhy) {
    add(u"CZYNSZ"_s);
    // a folder in the file's place makes the write fail
    ASSERT_TRUE(QFile::remove(bookPath()));
    // The inner folder keeps the one at the book's path non-empty, so a file cannot simply be
    // moved over it.
    ASSERT_TRUE(QDir().mkpath(bookPath() + u"/zajete"_s));

    // The row may go only after the book is written, so a failed write leaves it in place.
    model->remove(u"CZYNSZ"_s);
    EXPECT_EQ(rows(), QStringList{u"CZYNSZ"_s});
    ASSERT_EQ(notifications.size(), 1);
    EXPECT_TRUE(notifications.at(0).startsWith(u"Błąd zapisu: "_s))
        << notifications.at(0).toStdString();
}

TEST_F(PayeeList, AHolderThatGoesAwayLeavesAnEmptyList) {
    // Reads the same folder as the fixture's repository, so the second notifier finds the payee
    // saved below. The save must come before loadAll(), and the repository must outlive the
    // notifier built on it.
    PayeeRepository otherRepo{[this] { return documentsDir(); }};
    auto other = std::make_unique<PayeeNotifier>(otherRepo);
    add(u"A"_s);
    other->loadAll();
    model->setPayeeNotifier(other.get());
    EXPECT_EQ(rows(), QStringList{u"A"_s});
    // The notifier is destroyed while the model still uses it. The model has to let go by itself
    // and show an empty book.
    other.reset();
    EXPECT_EQ(model->count(), 0);
    EXPECT_TRUE(model->bookEmpty());
    // With no notifier a delete does nothing and posts no error.
    model->remove(u"A"_s);
    EXPECT_TRUE(notifications.isEmpty());
}

TEST(PayeeDeleteQuestion, QuotesTheAliasWithStraightQuotes) {
    EXPECT_EQ(PayeeListModel::deleteQuestion(u"CZYNSZ"_s), u"Czy na pewno usunąć \"CZYNSZ\"?"_s);
    // The alias contains "%1", the mark QString::arg() replaces. It must come through unchanged,
    // so the question may not be run through a further substitution after the alias is in it.
    EXPECT_EQ(PayeeListModel::deleteQuestion(u"50%1 ZNIŻKI"_s),
              u"Czy na pewno usunąć \"50%1 ZNIŻKI\"?"_s);
}

} // namespace
