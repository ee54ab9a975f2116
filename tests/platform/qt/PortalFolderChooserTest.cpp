// The folder chooser through a stand-in for the desktop portal on a private bus: what the
// portal is asked, the answer taken from its Response, and the app's own dialog wherever the
// portal cannot show one.
#include <gtest/gtest.h>

#include <functional>

#include <QTest>
#include <QTimer>

#include "platform/FakeFolderChooser.hpp"
#include "platform/qt/PortalFolderChooser.hpp"
#include "support/FakeFileChooserPortal.hpp"
#include "support/PrivateBus.hpp"

using namespace stackyard;
using test::FakeFileChooserPortal;

namespace {

bool personPresent() { return true; }

class PortalFolderChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!bus.start()) GTEST_SKIP() << "dbus-daemon could not be started";
        client = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus.address, "chooser-client"));
    }
    void TearDown() override {
        client.reset();
        QDBusConnection::disconnectFromBus("chooser-client");
    }
    // Asks without blocking; the answer lands in `answers`.
    void ask(PortalFolderChooser& chooser, const FolderChooserOptions& options) {
        chooser.chooseFolder(options, [this](const std::optional<std::string>& chosen) { answers.push_back(chosen); });
    }
    bool waitForCalls(FakeFileChooserPortal& portal, std::size_t count) {
        return QTest::qWaitFor([&] { return portal.calls().size() >= count; }, 5000);
    }
    // Acts from the loop the chooser waits in, once the portal has been asked `count` times.
    // Waiting inside a posted task instead would hold the chooser's own loops, which must
    // return before it asks.
    static void whenCalled(FakeFileChooserPortal& portal, std::size_t count, std::function<void()> act) {
        auto* timer = new QTimer;
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, &portal, count, act = std::move(act)] {
            if (portal.calls().size() < count) return;
            timer->stop();
            timer->deleteLater();
            act();
        });
        timer->start();
    }

    test::PrivateBus bus;
    std::unique_ptr<QDBusConnection> client;
    FakeFolderChooser fallback;
    std::vector<std::optional<std::string>> answers;
};

TEST_F(PortalFolderChooserTest, ChoosingAFolderAsksThePortalsOpenFileAndTakesItsAnswer) {
    FakeFileChooserPortal portal(bus.address);
    PortalFolderChooser chooser(fallback, *client, personPresent);
    ask(chooser, {.prompt = "Use Folder",
                  .message = "Pick a folder you already keep projects in.",
                  .directory = "/srv/work",
                  .canCreateDirectories = true});
    ASSERT_TRUE(waitForCalls(portal, 1));
    const auto call = portal.calls().at(0);
    EXPECT_EQ(call.method, "OpenFile");
    EXPECT_EQ(call.title, "Pick a folder you already keep projects in.");
    EXPECT_EQ(call.parentWindow, "") << "no window asked";
    EXPECT_EQ(call.options.value("accept_label").toString(), "Use Folder");
    EXPECT_TRUE(call.options.value("directory").toBool());
    EXPECT_FALSE(call.options.value("multiple").toBool());
    EXPECT_TRUE(call.options.value("modal").toBool());
    EXPECT_EQ(test::portalPathOption(call.options.value("current_folder")), "/srv/work");
    EXPECT_TRUE(answers.empty()) << "no answer before the Response";

    portal.respond(0, "/srv/work/Clients");
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 1; }, 5000));
    EXPECT_EQ(answers[0], std::optional<std::string>("/srv/work/Clients"));

    // Cancelled, or the dialog closed some other way: nothing chosen.
    for (const unsigned code : {1u, 2u}) {
        ask(chooser, {.prompt = "Use Folder"});
        ASSERT_TRUE(waitForCalls(portal, answers.size() + 1));
        portal.respond(code);
        ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 1 + code; }, 5000));
        EXPECT_EQ(answers.back(), std::nullopt) << code;
    }
    EXPECT_TRUE(fallback.shown.empty());
}

TEST_F(PortalFolderChooserTest, NamingANewFolderAsksTheSaveDialogWithTheNameOffered) {
    FakeFileChooserPortal portal(bus.address, 1);  // an old portal still saves
    PortalFolderChooser chooser(fallback, *client, personPresent);
    ask(chooser, {.prompt = "Create",
                  .message = "Choose where your “Stackyard” folder should live.",
                  .directory = "/home/ann/Documents",
                  .selectedName = "Stackyard",
                  .canCreateDirectories = true,
                  .mode = FolderChooserMode::save});
    ASSERT_TRUE(waitForCalls(portal, 1));
    const auto call = portal.calls().at(0);
    EXPECT_EQ(call.method, "SaveFile");
    EXPECT_EQ(call.options.value("current_name").toString(), "Stackyard");
    EXPECT_EQ(call.options.value("accept_label").toString(), "Create");
    EXPECT_EQ(test::portalPathOption(call.options.value("current_folder")), "/home/ann/Documents");
    EXPECT_FALSE(call.options.contains("directory"));
    portal.respond(0, "/home/ann/Documents/Stackyard");
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 1; }, 5000));
    EXPECT_EQ(answers[0], std::optional<std::string>("/home/ann/Documents/Stackyard"));

    // That portal cannot choose folders: the app's own dialog does.
    fallback.answers = {"/home/ann/Code"};
    ask(chooser, {.prompt = "Use Folder"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 2; }, 5000));
    EXPECT_EQ(answers[1], std::optional<std::string>("/home/ann/Code"));
    EXPECT_EQ(portal.calls().size(), 1u);
}

// No portal on the bus, or one that refuses to show a dialog: the app's own dialog answers the
// same call.
TEST_F(PortalFolderChooserTest, WithoutAPortalTheFallbackAnswers) {
    {
        PortalFolderChooser chooser(fallback, *client, personPresent);
        fallback.answers = {"/srv/one", "/srv/two"};
        ask(chooser, {.prompt = "Use Folder"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 1; }, 5000));
        EXPECT_EQ(answers[0], std::optional<std::string>("/srv/one"));
        EXPECT_EQ(chooser.chooseFolderAndWait({.prompt = "Grant Access"}), std::optional<std::string>("/srv/two"));
        ASSERT_EQ(fallback.shown.size(), 2u);
        EXPECT_EQ(fallback.shown[1].prompt, "Grant Access");
    }
    FakeFileChooserPortal portal(bus.address);
    portal.setRefusing(true);
    PortalFolderChooser chooser(fallback, *client, personPresent);
    fallback.answers = {"/srv/three"};
    ask(chooser, {.prompt = "Use Folder"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 2; }, 5000));
    EXPECT_EQ(answers[1], std::optional<std::string>("/srv/three"));
}

// The mailbox's blocking question: answered by the Response, or closed when the command that
// asked stops waiting.
TEST_F(PortalFolderChooserTest, AWaitedDialogIsAnsweredOrClosed) {
    FakeFileChooserPortal portal(bus.address);
    PortalFolderChooser chooser(fallback, *client, personPresent);
    whenCalled(portal, 1, [&] { portal.respond(0, "/srv/granted"); });
    EXPECT_EQ(chooser.chooseFolderAndWait({.prompt = "Grant Access", .directory = "/srv"}),
              std::optional<std::string>("/srv/granted"));

    whenCalled(portal, 2, [&] { chooser.dismiss(); });
    EXPECT_EQ(chooser.chooseFolderAndWait({.prompt = "Grant Access"}), std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return portal.closed().size() == 1; }, 5000));
    EXPECT_EQ(portal.closed().at(0), portal.calls().at(1).handle);
    EXPECT_TRUE(fallback.shown.empty());
}

}  // namespace
