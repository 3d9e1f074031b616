// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// Every screen as a screen reader meets it: the application's own window on a display, its
// accessible tree walked from the window down, held against what the window shows.
#include "features/settings/data/history_entry.h"
#include "features/settings/domain/settings_notifier.h"
#include "features/transfer/domain/transfer_notifier.h"
#include "support/temporary_home.h"
#include "ui/app_container.h"
#include "ui/main_window.h"
#include "ui/qml_modules.h"
#include "ui/router/router.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace kwitomat;
using namespace Qt::Literals::StringLiterals;

namespace {

// One node of the accessible tree, as a screen reader reads it.
struct Node {
    QAccessible::Role role;
    QString name;
    QString description;
    QString value;
    QAccessible::State state;
    QStringList actions;
    QObject* object;

    [[nodiscard]] bool says(const QString& text) const {
        return name.contains(text) || description.contains(text) || value.contains(text);
    }
    [[nodiscard]] QString describe() const {
        return u"role 0x%1 \"%2\" / \"%3\" / \"%4\" (%5)"_s.arg(
            QString::number(role, 16), name, description, value,
            object ? object->metaObject()->className() : "");
    }
};

// The window of one run: a throwaway home with a payee book, a history, the payer's data and
// a transfer, as a user has them after some use.
struct App {
    QTemporaryDir home;
    std::unique_ptr<AppContainer> container;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;
};
App* g_app = nullptr;

void collect(QAccessibleInterface* iface, std::vector<Node>& out) {
    if (iface == nullptr || !iface->isValid() || iface->state().invisible) {
        return;
    }
    QStringList actions;
    if (QAccessibleActionInterface* action = iface->actionInterface()) {
        actions = action->actionNames();
    }
    QString value = iface->text(QAccessible::Value);
    if (QAccessibleValueInterface* v = iface->valueInterface(); v && value.isEmpty()) {
        value = v->currentValue().toString();
    }
    out.push_back({iface->role(), iface->text(QAccessible::Name),
                   iface->text(QAccessible::Description), value, iface->state(), actions,
                   iface->object()});
    for (int i = 0; i < iface->childCount(); ++i) {
        collect(iface->child(i), out);
    }
}

std::vector<Node> accessibleTree() {
    // Controls fill in their accessible roles and states when told that a screen reader has
    // come; without a session bus nothing else tells them, and controls made later (a screen
    // just opened, a popup's items) are told anew.
    QAccessible::setActive(true);
    std::vector<Node> nodes;
    collect(QAccessible::queryAccessibleInterface(g_app->window), nodes);
    return nodes;
}

// Every Text the window draws where a user can see it: visible, not transparent, not empty.
void visibleTexts(QQuickItem* item, qreal opacity, QList<QQuickItem*>& out) {
    if (!item->isVisible() || opacity * item->opacity() <= 0.01) {
        return;
    }
    if (item->inherits("QQuickText") && !item->property("text").toString().trimmed().isEmpty()) {
        out.append(item);
    }
    for (QQuickItem* child : item->childItems()) {
        visibleTexts(child, opacity * item->opacity(), out);
    }
}

QQuickItem* currentScreen() {
    auto* stack = g_app->window->findChild<QQuickItem*>(u"screenStack"_s);
    return stack != nullptr ? stack->property("currentItem").value<QQuickItem*>() : nullptr;
}

// Opens a screen and waits until its transition is over and it has been drawn.
void open(const QString& path) {
    Router* router = g_app->container->routerProvider();
    while (router->pop()) {
    }
    if (path != u"/"_s) {
        ASSERT_TRUE(router->push(path));
    }
    auto* stack = g_app->window->findChild<QQuickItem*>(u"screenStack"_s);
    ASSERT_TRUE(QTest::qWaitFor([stack, router] {
        return stack->property("depth").toInt() == router->depth() &&
               !stack->property("busy").toBool();
    }));
    QTest::qWait(50); // one more frame for lazily made delegates
}

// What every screen must give a screen reader; a message per fault.
QStringList faults() {
    QStringList found;
    const std::vector<Node> nodes = accessibleTree();

    // Every text a sighted user reads is said by some node.
    QList<QQuickItem*> texts;
    visibleTexts(g_app->window->contentItem(), 1.0, texts);
    for (QQuickItem* text : texts) {
        const QString shown = text->property("text").toString().trimmed();
        const bool said = std::ranges::any_of(nodes, [&](const Node& n) { return n.says(shown); });
        if (!said) {
            found << u"text not exposed: \"%1\" (%2)"_s.arg(shown, text->objectName());
        }
    }

    static const QList<QAccessible::Role> pressable = {
        QAccessible::PushButton,  QAccessible::Link,       QAccessible::MenuItem,
        QAccessible::RadioButton, QAccessible::CheckBox,   QAccessible::ComboBox,
        QAccessible::ListItem,    QAccessible::ButtonMenu, QAccessible::ButtonDropDown};
    for (const Node& n : nodes) {
        const bool hasPress = n.actions.contains(QAccessibleActionInterface::pressAction());
        if (hasPress && !pressable.contains(n.role)) {
            found << u"press action on something that is not pressable: "_s + n.describe();
        }
        // A control that reacts to a press says so.
        if (qobject_cast<QQuickItem*>(n.object) != nullptr &&
            n.object->inherits("QQuickAbstractButton") && n.object->property("enabled").toBool() &&
            !hasPress) {
            found << u"button without a press action: "_s + n.describe();
        }
        if (pressable.contains(n.role) && n.name.trimmed().isEmpty()) {
            found << u"control without a name: "_s + n.describe();
        }
        // A choice says whether it is chosen.
        if (n.role == QAccessible::RadioButton || n.role == QAccessible::CheckBox) {
            if (!n.state.checkable) {
                found << u"choice not checkable: "_s + n.describe();
            }
            if (n.object != nullptr && n.object->inherits("QQuickAbstractButton") &&
                n.object->property("checkable").toBool() &&
                n.state.checked != n.object->property("checked").toBool()) {
                found << u"checked state differs from the screen: "_s + n.describe();
            }
        }
        if (n.object != nullptr && n.object->inherits("QQuickSwitch") &&
            (!n.state.checkable || n.state.checked != n.object->property("checked").toBool())) {
            found << u"switch without its state: "_s + n.describe();
        }
        // A drop-down says what is chosen.
        if (n.role == QAccessible::ComboBox && n.object != nullptr) {
            const QString shown = n.object->property("displayText").toString();
            if (!shown.isEmpty() && !n.says(shown)) {
                found << u"drop-down does not say \"%1\": "_s.arg(shown) + n.describe();
            }
        }
    }
    // Every control has a name of its own: two fields both called "Nr konta" cannot be told
    // apart by ear.
    QMap<QString, int> named;
    for (const Node& n : nodes) {
        if ((pressable.contains(n.role) || n.role == QAccessible::EditableText ||
             n.role == QAccessible::Slider) &&
            !n.name.trimmed().isEmpty()) {
            ++named[n.name];
        }
    }
    for (auto it = named.cbegin(); it != named.cend(); ++it) {
        if (it.value() > 1) {
            found << u"%1 controls share the name \"%2\""_s.arg(it.value()).arg(it.key());
        }
    }
    return found;
}

// The faults one per line, for a readable failure.
std::string faultReport() {
    return faults().join(u'\n').toStdString();
}

const Node* findNode(const std::vector<Node>& nodes, QAccessible::Role role, const QString& name) {
    const auto it = std::ranges::find_if(
        nodes, [&](const Node& n) { return n.role == role && n.name == name; });
    return it != nodes.end() ? &*it : nullptr;
}

QObject* byName(const QString& name) {
    return g_app->window->findChild<QObject*>(name);
}

// --- screens ---------------------------------------------------------------------------------

TEST(Accessibility, TransferForm) {
    open(u"/"_s);
    EXPECT_EQ(faultReport(), "");

    // The stub tiles are one choice of three; the record's choice is the checked one.
    const std::vector<Node> nodes = accessibleTree();
    const Node* oba = findNode(nodes, QAccessible::RadioButton, u"Oba odcinki"_s);
    const Node* gorny = findNode(nodes, QAccessible::RadioButton, u"Górny"_s);
    ASSERT_NE(oba, nullptr);
    ASSERT_NE(gorny, nullptr);
    EXPECT_TRUE(oba->state.checked);
    EXPECT_FALSE(gorny->state.checked);

    // Pressing a tile through the screen reader chooses it.
    QAccessibleInterface* tile = QAccessible::queryAccessibleInterface(gorny->object);
    tile->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(g_app->container->transferFormProvider()->state().odcinek(), Odcinek::Gorny);
    EXPECT_TRUE(tile->state().checked);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(oba->object)->state().checked);
    g_app->container->transferFormProvider()->updateOdcinek(Odcinek::Oba);
}

// The payee list, open: its items are pressable, and the box then says what was chosen.
TEST(Accessibility, PayeeChoiceSaysWhatIsChosen) {
    open(u"/"_s);
    QObject* picker = byName(u"payeePicker"_s);
    ASSERT_NE(picker, nullptr);
    QObject* popup = picker->property("popup").value<QObject*>();
    QMetaObject::invokeMethod(popup, "open");
    ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->property("opened").toBool(); }));
    EXPECT_EQ(faultReport(), "");
    const std::vector<Node> nodes = accessibleTree();
    const auto zus = std::ranges::find_if(nodes, [](const Node& n) {
        return n.name == u"ZUS"_s && n.actions.contains(QAccessibleActionInterface::pressAction());
    });
    ASSERT_NE(zus, nodes.end());
    QAccessible::queryAccessibleInterface(zus->object)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([popup] { return !popup->property("visible").toBool(); }));
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(picker);
    EXPECT_EQ(box->text(QAccessible::Name), u"Wybierz z bazy"_s);
    EXPECT_EQ(box->text(QAccessible::Description), u"ZUS"_s);
    EXPECT_EQ(g_app->container->transferFormProvider()->state().kwota(), u"1600,32"_s);
}

TEST(Accessibility, OtherScreens) {
    for (const QString& path : {u"/payees"_s, u"/history"_s, u"/settings"_s, u"/preview"_s}) {
        open(path);
        EXPECT_EQ(faultReport(), "") << path.toStdString();
    }
}

// The preview's values are heard with the labels they belong to.
TEST(Accessibility, PreviewValuesCarryTheirLabels) {
    open(u"/preview"_s);
    const std::vector<Node> nodes = accessibleTree();
    for (const auto& [label, value] :
         {std::pair{u"Odbiorca"_s, u"Zakład Ubezpieczeń Społecznych"_s},
          std::pair{u"Konto"_s, u"8310"_s}}) {
        const bool together = std::ranges::any_of(
            nodes, [&](const Node& n) { return n.says(label) && n.says(value); });
        EXPECT_TRUE(together) << label.toStdString();
    }
}

// The payer's and the payee's account fields are told apart.
TEST(Accessibility, AccountFieldsHaveNamesOfTheirOwn) {
    open(u"/"_s);
    g_app->container->settingsStateProvider()->update({{u"wplata_gotowkowa"_s, false}});
    ASSERT_TRUE(QTest::qWaitFor([] {
        QObject* field = byName(u"senderKonto"_s);
        return field != nullptr && field->property("visible").toBool();
    }));
    const std::vector<Node> nodes = accessibleTree();
    EXPECT_NE(findNode(nodes, QAccessible::EditableText, u"Nr konta zleceniodawcy"_s), nullptr);
    EXPECT_NE(findNode(nodes, QAccessible::EditableText, u"Nr konta odbiorcy"_s), nullptr);
    EXPECT_EQ(faultReport(), "");
    g_app->container->settingsStateProvider()->update({{u"wplata_gotowkowa"_s, true}});
}

TEST(Accessibility, SettingsDialogsAndChoices) {
    open(u"/settings"_s);
    std::vector<Node> nodes = accessibleTree();
    // The about rows: each value with its label; only the address reacts to a press.
    const auto email =
        std::ranges::find_if(nodes, [](const Node& n) { return n.role == QAccessible::Link; });
    ASSERT_NE(email, nodes.end());
    EXPECT_TRUE(email->actions.contains(QAccessibleActionInterface::pressAction()));
    EXPECT_TRUE(std::ranges::any_of(
        nodes, [](const Node& n) { return n.says(u"Wersja"_s) && n.says(u"2.0.0"_s); }));
    // The labels are heard on their own as well, whatever a reader makes of the values.
    for (const QString& label : {u"Wersja"_s, u"Autor"_s, u"Email"_s}) {
        EXPECT_NE(findNode(nodes, QAccessible::StaticText, label), nullptr) << label.toStdString();
    }

    // The look's list, open: every item is a menu item that a press chooses.
    QObject* themeBox = byName(u"themeModeBox"_s);
    ASSERT_NE(themeBox, nullptr);
    QObject* popup = themeBox->property("popup").value<QObject*>();
    QMetaObject::invokeMethod(popup, "open");
    ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->property("opened").toBool(); }));
    EXPECT_EQ(faultReport(), "");
    nodes = accessibleTree();
    const Node* office = findNode(nodes, QAccessible::MenuItem, u"Biuro"_s);
    ASSERT_NE(office, nullptr);
    ASSERT_TRUE(office->actions.contains(QAccessibleActionInterface::pressAction()));
    QAccessible::queryAccessibleInterface(office->object)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([] {
        return g_app->container->settingsStateProvider()->state().toMap().value(u"theme_mode"_s) ==
               u"office"_s;
    }));
    EXPECT_TRUE(QTest::qWaitFor([popup] { return !popup->property("visible").toBool(); }));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(themeBox)
                    ->text(QAccessible::Description)
                    .contains(u"Biuro"_s));
    g_app->container->settingsStateProvider()->update({{u"theme_mode"_s, u"dark"_s}});

    // The reset question is heard with its title.
    QObject* dialog = byName(u"resetDialog"_s);
    ASSERT_NE(dialog, nullptr);
    QMetaObject::invokeMethod(dialog, "open");
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return dialog->property("opened").toBool(); }));
    EXPECT_EQ(faultReport(), "");
    nodes = accessibleTree();
    EXPECT_TRUE(std::ranges::any_of(nodes, [](const Node& n) {
        return n.says(u"Usunąć wszystkie zapisane dane (ustawienia, historię przelewów)?"_s);
    }));
    QMetaObject::invokeMethod(dialog, "reject");
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->property("visible").toBool(); }));
}

TEST(Accessibility, PayeeSheetAndDeleteQuestion) {
    open(u"/payees"_s);
    QQuickItem* screen = currentScreen();
    ASSERT_NE(screen, nullptr);
    QVariant sheetValue;
    ASSERT_TRUE(QMetaObject::invokeMethod(screen, "_showForm", Q_RETURN_ARG(QVariant, sheetValue),
                                          Q_ARG(QVariant, QVariant())));
    auto* sheet = sheetValue.value<QObject*>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([sheet] { return sheet->property("opened").toBool(); }));
    EXPECT_EQ(faultReport(), "");
    QMetaObject::invokeMethod(sheet, "close");
    ASSERT_TRUE(QTest::qWaitFor([&] { return byName(u"payeeFormSheet"_s) == nullptr; }));

    QMetaObject::invokeMethod(screen, "_confirmDelete", Q_ARG(QVariant, u"ZUS"_s));
    QObject* dialog = byName(u"deletePayeeDialog"_s);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return dialog->property("opened").toBool(); }));
    EXPECT_EQ(faultReport(), "");
    QMetaObject::invokeMethod(dialog, "reject");
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->property("visible").toBool(); }));
}

bool seed(App& app) {
    const QString docs = app.home.path() + u"/Documents"_s;
    QFile book(docs + u"/baza_adresowa.json"_s);
    if (!book.open(QIODevice::WriteOnly)) {
        return false;
    }
    book.write(R"({"ZUS":{"odbiorca":"Zakład Ubezpieczeń Społecznych","odbiorcaCd":"",)"
               R"("konto":"83101010230000261395100000","kwota":"1600,32",)"
               R"("tytul":"Składki za 03/2026","tytulCd":""}})");
    book.close();
    SettingsNotifier& settings = *app.container->settingsStateProvider();
    settings.update({{u"nazwa"_s, u"Jan Kowalski"_s},
                     {u"adres"_s, u"ul. Polna 1"_s},
                     {u"konto_zleceniodawcy"_s, u"61109010140000071219812874"_s},
                     {u"wplata_gotowkowa"_s, false}});
    settings.addHistoryEntry(HistoryEntry::decode(
        uR"({"data":"2026-03-02 09:15","odbiorca":"Zakład Ubezpieczeń Społecznych",)"
        uR"("kwota":"1600,32","waluta":"PLN","konto":"83101010230000261395100000",)"
        uR"("tytul1":"Składki za 02/2026","tytul2":"","odcinek":"oba"})"_s));
    TransferFormState::Fields fields;
    fields.odbiorca = u"Zakład Ubezpieczeń Społecznych"_s;
    fields.konto = u"83101010230000261395100000"_s;
    fields.waluta = u"PLN"_s;
    fields.kwota = u"1600,32"_s;
    fields.tytul1 = u"Składki za 03/2026"_s;
    fields.odcinek = Odcinek::Oba;
    app.container->transferFormProvider()->loadFromHistory(fields);
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication qapp(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);

    auto app = std::make_unique<App>();
    const QString home = app->home.path();
    kwitomat::testing::useAsHome(home);
    qputenv("CUPS_SERVER", (home + u"/no-cups.sock"_s).toUtf8());
    prepareApplication();
    app->container = std::make_unique<AppContainer>(AppContainer::Options{
        .settingsDatabasePath = home + u"/settings.sqlite"_s,
        .documentsDir = [home] { return home + u"/Documents"_s; },
    });
    if (!seed(*app)) {
        return 1;
    }
    app->engine = std::make_unique<QQmlApplicationEngine>();
    // The page picture's plugin, which the preview loads, in the build tree.
    app->engine->addImportPath(QStringLiteral(KWITOMAT_QML_DIR));
    if (!loadMainWindow(*app->container, *app->engine)) {
        return 1;
    }
    app->window = qobject_cast<QQuickWindow*>(app->engine->rootObjects().value(0));
    if (app->window == nullptr || !QTest::qWaitForWindowExposed(app->window)) {
        return 1;
    }
    g_app = app.get();
    const int result = RUN_ALL_TESTS();
    g_app = nullptr;
    // The window goes before the holders its bindings read.
    app->engine.reset();
    app->container.reset();
    return result;
}
