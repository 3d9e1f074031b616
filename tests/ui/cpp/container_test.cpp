// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/payees/domain/payee_notifier.h"
#include "features/settings/data/settings_repository.h"
#include "features/settings/domain/settings_notifier.h"
#include "ui/app_container.h"
#include "ui/theme/app_theme_mode_notifier.h"
#include "ui/title_bar_sync.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWindow>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {
namespace {

// A container over a throwaway settings file and Documents folder, recording title-bar calls.
struct ContainerFixture {
    QTemporaryDir dir;
    QList<bool> titleBarCalls;
    // Built from dir, so it must stay declared after it: members are initialised in declaration
    // order.
    QString dbPath = dir.filePath(u"settings.sqlite"_s);

    // The callbacks capture this, so the fixture has to outlive the container; the tests declare f
    // first and it is destroyed last. Making the container on request lets a test fill the store
    // beforehand.
    std::unique_ptr<AppContainer> make() {
        return std::make_unique<AppContainer>(AppContainer::Options{
            .settingsDatabasePath = dbPath,
            .documentsDir = [this] { return dir.path(); },
            .titleBarBackend = [this](QWindow*, bool isDark) { titleBarCalls.append(isDark); },
        });
    }
};

TEST(AppContainer, HandsOutOneLoadedInstancePerHolder) {
    ContainerFixture f;
    // The temporary repository is gone at the end of this statement, before the container is made
    // on the same path.
    SettingsRepository(f.dbPath).save({{u"nazwa"_s, u"Jan Kowalski"_s}});
    QFile book(f.dir.filePath(u"baza_adresowa.json"_s));
    ASSERT_TRUE(book.open(QIODevice::WriteOnly));
    book.write(
        R"({"ZUS":{"odbiorca":"ZUS","odbiorcaCd":"","konto":"","kwota":"","tytul":"","tytulCd":""}})");
    // Closing flushes the buffered bytes, so the container's worker finds the whole book on disk.
    book.close();

    auto container = f.make();
    SettingsNotifier* settings = container->settingsStateProvider();
    EXPECT_EQ(settings, container->settingsStateProvider());
    EXPECT_EQ(settings->state().toMap().value(u"nazwa"_s).toString(), u"Jan Kowalski"_s)
        << "the stored values are published before the holder is handed out";
    // The payee book is read on a worker and published when it arrives, so a large book never
    // holds back the first frame.
    PayeeNotifier* payees = container->payeeStateProvider();
    EXPECT_EQ(payees, container->payeeStateProvider());
    // The spy has to be connected before the signal comes: wait() succeeds only on an emission
    // that arrives while it runs the event loop, for at most 10 seconds here.
    QSignalSpy loaded(payees, &PayeeNotifier::loaded);
    EXPECT_TRUE(payees->state().isEmpty());
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_EQ(payees->state().size(), 1);
    // Addresses are compared, not contents: the container and the notifier must share one
    // repository object.
    EXPECT_EQ(&container->settingsRepositoryProvider(), &settings->repository());
}

struct TitleBarCase {
    const char* name;
    QVariantMap stored;
    // The full list of calls expected after attach, true for dark; a second call with the same
    // value would fail the comparison too.
    QList<bool> atStart;
    // Named in test listings by its case name: the bytes of its texts' pointers would change
    // from build to build.
    friend void PrintTo(const TitleBarCase& c, std::ostream* os) { *os << c.name; }
};

class TitleBarAtStart : public ::testing::TestWithParam<TitleBarCase> {};

TEST_P(TitleBarAtStart, AsksOnceForTheStoredLook) {
    ContainerFixture f;
    // With an empty map nothing is saved, so the container starts without stored settings.
    if (!GetParam().stored.isEmpty()) {
        SettingsRepository(f.dbPath).save(GetParam().stored);
    }
    auto container = f.make();
    QWindow window;
    container->titleBar()->attach(&window);
    EXPECT_EQ(f.titleBarCalls, GetParam().atStart);
}

// The match is case-sensitive: "Office" is not "office" and gets the dark bar, as an empty store
// does.
INSTANTIATE_TEST_SUITE_P(
    Stores, TitleBarAtStart,
    ::testing::Values(TitleBarCase{"empty_store", {}, {true}},
                      TitleBarCase{"office", {{u"theme_mode"_s, u"office"_s}}, {false}},
                      TitleBarCase{"dark", {{u"theme_mode"_s, u"dark"_s}}, {true}},
                      TitleBarCase{"unknown_key", {{u"theme_mode"_s, u"Office"_s}}, {true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TitleBar, FollowsEveryChangeOfTheLookAndNothingElse) {
    ContainerFixture f;
    auto container = f.make();
    QWindow window;
    container->titleBar()->attach(&window);
    SettingsNotifier& settings = *container->settingsStateProvider();

    settings.update({{u"theme_mode"_s, u"office"_s}});
    settings.update({{u"nazwa"_s, u"Anna"_s}});
    settings.update({{u"theme_mode"_s, u"office"_s}});
    settings.clearAll();
    // Attaching gives true and office gives false; the new name and the repeated office add
    // nothing; clearing drops the stored look, which brings back dark and the last true.
    EXPECT_EQ(f.titleBarCalls, (QList<bool>{true, false, true}));
}

TEST(TitleBar, AGoneWindowIsLeftAlone) {
    ContainerFixture f;
    auto container = f.make();
    {
        // The inner scope destroys the window while the container lives on. The switch to office
        // would otherwise append false, so the single true from attaching shows that no call
        // followed.
        QWindow window;
        container->titleBar()->attach(&window);
    }
    container->settingsStateProvider()->update({{u"theme_mode"_s, u"office"_s}});
    EXPECT_EQ(f.titleBarCalls, QList<bool>{true});
}

} // namespace
} // namespace kwitomat
