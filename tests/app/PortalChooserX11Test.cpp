// The folder choosers of the real app through a stand-in for the desktop portal on a private
// session bus, on a private X server: the portal is asked with the asking window as the parent
// of its dialog, and the folder it answers is adopted as the app's own dialog's would be.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/AppDelegate.hpp"
#include "app/InProcessApp.hpp"
#include "core/Paths.hpp"
#include "sheets/EditRootSheet.hpp"
#include "sheets/EditRootSheetView.hpp"
#include "state/AppState.hpp"
#include "support/FakeFileChooserPortal.hpp"
#include "support/PrivateBus.hpp"
#include "tour/OnboardingWindow.hpp"
#include "tour/TourControls.hpp"
#include "tour/TourModel.hpp"
#include "viewsupport/SheetHost.hpp"

namespace stackyard {
namespace {

test::PrivateBus*& portalTestBus() {
    static test::PrivateBus* bus = nullptr;
    return bus;
}

// The portal's name for `window`'s X window.
QString portalParentOf(const QWidget& window) {
    return QStringLiteral("x11:") + QString::number(window.windowHandle()->winId(), 16);
}

class PortalChooserX11 : public test::InProcessAppWithCodeTest {
protected:
    void SetUp() override {
        if (!portalTestBus()) GTEST_SKIP() << "dbus-daemon could not be started";
        portal = std::make_unique<test::FakeFileChooserPortal>(portalTestBus()->address);
        InProcessAppWithCodeTest::SetUp();
    }
    void TearDown() override {
        InProcessAppWithCodeTest::TearDown();
        portal.reset();
    }
    std::optional<test::FakeFileChooserPortal::Call> waitForPortalCall() {
        if (!QTest::qWaitFor([&] { return !portal->calls().empty(); }, 5000)) return std::nullopt;
        return portal->calls().back();
    }

    std::unique_ptr<test::FakeFileChooserPortal> portal;
};

TEST_F(PortalChooserX11, AddLocationsChooseAsksThePortalOverTheLauncherAndTakesItsFolder) {
    const std::string clients = home->dir().makeFolder("Clients");
    summon();
    delegate->state().setOverlay(Overlay{Overlay::EditRoot{std::nullopt}});
    EditRootSheetView* sheet = nullptr;
    QWidget* choose = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            sheet = dynamic_cast<EditRootSheetView*>(root().findChild<SheetHost*>()->topmostSheet());
            choose = sheet ? sheet->widgetFor(EditLocationField::of(EditLocationField::Kind::choose)) : nullptr;
            return choose != nullptr;
        },
        3000));
    QTest::mouseClick(choose, Qt::LeftButton);

    const auto call = waitForPortalCall();
    ASSERT_TRUE(call) << "the portal was not asked";
    EXPECT_EQ(call->method, "OpenFile");
    EXPECT_EQ(call->parentWindow, portalParentOf(panel()));
    EXPECT_EQ(call->options.value("accept_label").toString(), "Use Folder");
    EXPECT_TRUE(call->options.value("directory").toBool());
    EXPECT_TRUE(panel().isVisible()) << "the launcher stays while the desktop's chooser asks";

    portal->respond(0, QString::fromStdString(clients));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sheet->sheet().draft().rootDir == "~/Clients"; }, 3000))
        << sheet->sheet().draft().rootDir;
    EXPECT_EQ(sheet->sheet().draft().name, "Clients");
}

TEST_F(PortalChooserX11, TheToursCreateInDocumentsNamesTheFolderInThePortalsSaveDialog) {
    const std::string documents = home->dir().makeFolder("Documents");
    delegate->runMenuAction(MenuAction::welcome);
    OnboardingWindow* tour = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (tour = delegate->welcomeWindow()) && tour->isVisible(); }, 3000));
    for (int step = 0; step < 5 && tour->model().currentPage() != TourPage::location; ++step) tour->model().advance();
    ASSERT_EQ(tour->model().currentPage(), TourPage::location);
    TourButton* create = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (auto* button : tour->findChildren<TourButton*>())
                if (button->isVisible() && button->text().startsWith(QStringLiteral("Create"))) create = button;
            return create != nullptr;
        },
        3000));
    QTest::mouseClick(create, Qt::LeftButton);

    const auto call = waitForPortalCall();
    ASSERT_TRUE(call) << "the portal was not asked";
    EXPECT_EQ(call->method, "SaveFile");
    EXPECT_EQ(call->parentWindow, portalParentOf(*tour));
    EXPECT_EQ(call->options.value("accept_label").toString(), "Create");
    EXPECT_EQ(call->options.value("current_name").toString(), "Stackyard");

    portal->respond(0, QString::fromStdString(documents + "/Stackyard"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tour->model().createdRoot().has_value(); }, 3000))
        << tour->model().locationError();
    EXPECT_EQ(tour->model().createdRoot()->rootDir, "~/Documents/Stackyard");
    EXPECT_TRUE(std::filesystem::is_directory(documents + "/Stackyard")) << "the named folder is made";
    tour->close();
}

}  // namespace
}  // namespace stackyard

// The app reaches the portal on the session bus: a private one, with the stand-in on it. It is
// started before any test and stopped after the last, while the Qt application still runs.
class PortalSessionBus : public ::testing::Environment {
public:
    void SetUp() override {
        bus_ = std::make_unique<stackyard::test::PrivateBus>();
        if (!bus_->start()) return;
        ::setenv("DBUS_SESSION_BUS_ADDRESS", bus_->address.toUtf8().constData(), 1);
        stackyard::portalTestBus() = bus_.get();
    }
    void TearDown() override {
        stackyard::portalTestBus() = nullptr;
        bus_.reset();
    }

private:
    std::unique_ptr<stackyard::test::PrivateBus> bus_;
};

int main(int argc, char** argv) {
    // GIO's settings would hold the private bus as their session bus, and GIO ends a program
    // whose session bus goes away: they stay in memory here.
    ::setenv("GSETTINGS_BACKEND", "memory", 1);
    ::testing::AddGlobalTestEnvironment(new PortalSessionBus);
    return stackyard::test::runOnPrivateXServer(argc, argv);
}
