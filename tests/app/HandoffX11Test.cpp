// Hand-offs between the app's windows, inside this test process on a private X server, with a
// window manager or without one (STACKYARD_TEST_WINDOW_MANAGER=1 starts openbox): once a window,
// dialog or chooser opened over a shown launcher closes, the next key lands where the person is
// looking, in the launcher's search field or in the sheet that was open.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.hpp"
#include "app/InProcessApp.hpp"
#include "app/XdoKeys.hpp"
#include "automation/AutomationRecords.hpp"
#include "core/FileIO.hpp"
#include "core/Paths.hpp"
#include "launcher/HeaderBar.hpp"
#include "launcher/LauncherRootView.hpp"
#include "launcher/SearchField.hpp"
#include "launcher/WindowDragHandle.hpp"
#include "settings/SettingsWindow.hpp"
#include "sheets/EditRootSheetView.hpp"
#include "sheets/NewProjectLocationStrip.hpp"
#include "sheets/NewProjectSheet.hpp"
#include "state/AppState.hpp"
#include "support/Process.hpp"
#include "support/Settle.hpp"
#include "support/TempDir.hpp"
#include "support/XServer.hpp"
#include "viewsupport/QuestionWindow.hpp"
#include "viewsupport/SheetHost.hpp"

namespace stackyard {

// The name the test's desktop application goes by.
constexpr const char* handoffViewerName = "Handoff Viewer";

namespace {

test::XServer*& server = test::privateXServer();

void press(const std::string& keys) { test::pressKeys(server->display(), keys); }
void type(const std::string& text) { test::typeText(server->display(), text); }

// The X window that stands for `widget` among the root's children: its frame under a window
// manager, else its own.
xcb_window_t topLevelOf(xcb_connection_t* connection, xcb_window_t window) {
    for (;;) {
        auto* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
        if (!tree) return XCB_NONE;
        const xcb_window_t parent = tree->parent, root = tree->root;
        std::free(tree);
        if (parent == root || parent == XCB_NONE) return window;
        window = parent;
    }
}

// Whether `upper` lies above `lower` in the server's stacking order.
bool stackedAbove(const QWidget* upper, const QWidget* lower) {
    xcb_connection_t* connection = xcb_connect(server->display().c_str(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_window_t top = topLevelOf(connection, upper->windowHandle()->winId());
    const xcb_window_t bottom = topLevelOf(connection, lower->windowHandle()->winId());
    int topAt = -1, bottomAt = -1;
    if (auto* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr)) {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {  // bottom to top
            if (children[i] == top) topAt = i;
            if (children[i] == bottom) bottomAt = i;
        }
        std::free(tree);
    }
    xcb_disconnect(connection);
    return topAt >= 0 && bottomAt >= 0 && topAt > bottomAt;
}

class HandoffX11 : public test::InProcessAppWithCodeTest {
protected:
    AppState& state() { return delegate->state(); }
    SearchField* searchField() { return root().searchField(); }
    SheetHost* sheetHost() { return root().findChild<SheetHost*>(); }
    // The window of type T that has the keyboard, once one has.
    template <typename T>
    T* activeWindowOf() {
        T* window = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                window = qobject_cast<T*>(QApplication::activeWindow());
                return window && static_cast<QWidget*>(window) != &panel();
            },
            3000))
            << "it takes the keyboard";
        return window;
    }
    // The launcher has the keyboard in `control`; a letter typed into a text field lands there.
    void expectKeyboardIn(QWidget* control) {
        ASSERT_TRUE(control);
        EXPECT_TRUE(QTest::qWaitFor([&] { return panel().isActiveWindow() && control->hasFocus(); }, 3000))
            << "the launcher has the keyboard where it was";
        auto* field = qobject_cast<QLineEdit*>(control);
        if (!field) return;
        const QString before = field->text();
        type("q");
        EXPECT_TRUE(QTest::qWaitFor([&] { return field->text() == before + "q"; }, 3000))
            << "the letter went elsewhere: " << field->text().toStdString();
    }
    // The control of the launcher's topmost sheet that stands for `kind`.
    QWidget* sheetControl(EditLocationField::Kind kind) {
        auto* sheet = dynamic_cast<EditRootSheetView*>(sheetHost()->topmostSheet());
        return sheet ? sheet->widgetFor(EditLocationField::of(kind)) : nullptr;
    }
};

// Something opened over the shown launcher, then closed with Escape.
struct HandOff {
    const char* what;
    // Opens it; the window it shows, once that has the keyboard.
    std::function<QWidget*()> open;
    // Where the keyboard belongs afterwards: the search field, or the sheet that was open.
    std::function<QWidget*()> focus;
};

TEST_F(HandoffX11, TheKeyboardComesBackToTheLauncherAfterEachWindowDialogAndChooser) {
    const std::string elsewhere = home->dir().makeFolder("Elsewhere");
    const auto search = [this]() -> QWidget* { return searchField(); };
    const HandOff handOffs[] = {
        {"Settings, from Ctrl+,",
         [this]() -> QWidget* {
             press("ctrl+comma");
             return activeWindowOf<SettingsWindow>();
         },
         search},
        {"What's New, from the menu",
         [this]() -> QWidget* {
             delegate->runMenuAction(MenuAction::whatsNew);
             return activeWindowOf<QWidget>();
         },
         search},
        {"About, from the menu",
         [this]() -> QWidget* {
             delegate->runMenuAction(MenuAction::about);
             return activeWindowOf<QDialog>();
         },
         search},
        {"the folder chooser of a new location's Choose…",
         [this]() -> QWidget* {
             state().setOverlay(Overlay{Overlay::EditRoot{std::nullopt}});
             QWidget* choose = nullptr;
             EXPECT_TRUE(QTest::qWaitFor(
                 [&] { return (choose = sheetControl(EditLocationField::Kind::choose)) != nullptr; }, 3000));
             if (!choose) return nullptr;
             QTest::mouseClick(choose, Qt::LeftButton);
             return activeWindowOf<QFileDialog>();
         },
         [this] { return sheetControl(EditLocationField::Kind::choose); }},
        {"the folder chooser of a typed folder path",
         [this, elsewhere]() -> QWidget* {
             state().setQuery(elsewhere);
             press("Return");
             return activeWindowOf<QFileDialog>();
         },
         search},
        {"the application chooser of Ctrl+O, cancelled",
         [this]() -> QWidget* {
             state().setScope(Scope::root("code"));
             EXPECT_TRUE(QTest::qWaitFor([&] { return state().selectedProject().has_value(); }, 3000));
             press("ctrl+o");
             return activeWindowOf<QDialog>();
         },
         search},
    };
    // Shown once: each round starts where the one before left the keyboard.
    summon();
    for (const HandOff& handOff : handOffs) {
        SCOPED_TRACE(handOff.what);
        QPointer<QWidget> opened = handOff.open();
        ASSERT_TRUE(opened);
        press("Escape");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !opened || !opened->isVisible(); }, 3000)) << "Escape closes it";
        expectKeyboardIn(handOff.focus());
        // The next round starts from a launcher without overlay or query.
        state().setOverlay(std::nullopt);
        state().setQuery("");
        state().setScope(Scope::all());
        test::settle();
    }
}

// An application chosen in a pinned launcher opens the project, and the window stays: the
// keyboard is back in it.
TEST_F(HandoffX11, AnApplicationChosenFromThePinnedLauncherGivesTheKeyboardBack) {
    state().editConfig([](ConfigStore::ConfigFile& config) { config.pinned = true; });
    delegate->windowController().applyPinned(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel().isActiveWindow(); }, 3000));
    state().setScope(Scope::root("code"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().selectedProject().has_value(); }, 3000));
    press("ctrl+o");
    QPointer<QDialog> chooser = activeWindowOf<QDialog>();
    ASSERT_TRUE(chooser);
    type(handoffViewerName);
    press("Return");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chooser || !chooser->isVisible(); }, 3000)) << "Return chooses";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !state().existingRecents().empty(); }, 5000)) << "the project opened";
    expectKeyboardIn(searchField());
}

// A command's removal question (left in the mailbox as the command line leaves it) shows above
// the shown launcher; Escape declines it, and the launcher has the keyboard again.
TEST_F(HandoffX11, TheCommandLinesRemovalQuestionStaysAboveTheLauncherAndGivesTheKeyboardBack) {
    summon();
    // The question runs an event loop of its own until it is answered: it is looked at and
    // answered from inside that loop.
    bool asked = false, above = false, tookKeyboard = false;
    QTimer look;
    look.setInterval(50);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* question = qobject_cast<QuestionWindow*>(QApplication::activeModalWidget());
        if (asked || !question || !question->windowHandle() || !question->windowHandle()->isExposed()) return;
        asked = true;
        test::settle();
        above = stackedAbove(question, &panel());
        // The launcher summoned while the question asks leaves it on top, with the keyboard.
        delegate->windowController().summon();
        tookKeyboard = QTest::qWaitFor([&] { return question->isActiveWindow(); }, 3000);
        above = above && stackedAbove(question, &panel());
        if (tookKeyboard) press("Escape");
        // Answered all the same, so that the test goes on when the key went astray.
        if (!QTest::qWaitFor([&] { return !question->isVisible(); }, 3000)) question->reject();
    });
    look.start();
    Automation::ActionRequest request{.kind = Automation::ActionRequest::Kind::removeRoot, .target = "code"};
    const std::string requests = joinPath(joinPath(dataFolder(), "Automation"), "requests");
    ASSERT_FALSE(createFolders(requests, 0700));
    ASSERT_FALSE(
        writeFileAtomically(joinPath(requests, request.id + ".json"), Automation::encodeMailboxFile(request), 0600));
    const std::string answer =
        joinPath(joinPath(joinPath(dataFolder(), "Automation"), "responses"), request.id + ".json");
    ASSERT_TRUE(test::settleUntil([&] { return readFile(answer).has_value(); }, "the request's answer"));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(above) << "the question shows above the launcher";
    EXPECT_TRUE(tookKeyboard) << "the question takes the keys the launcher cannot";
    EXPECT_EQ(state().config().roots.size(), 1u) << "declined";
    expectKeyboardIn(searchField());
}

// A drag on the brand moves the summon-mode panel; the window manager holds the pointer and
// the keyboard meanwhile, and a move the person started is no leaving: the panel stays shown.
TEST_F(HandoffX11, ADragOnTheBrandMovesThePanelAndItStaysShown) {
    summon();
    auto* handle = root().header()->dragHandle();
    ASSERT_TRUE(handle->handleEnabled());
    const QPoint start = handle->mapToGlobal(handle->rect().center());
    const QPoint before = panel().frameGeometry().topLeft();
    // The button held for a while, as a person moving a window holds it.
    const auto result = test::runProcess({"xdotool",
                                          "mousemove",
                                          "--sync",
                                          std::to_string(start.x()),
                                          std::to_string(start.y()),
                                          "mousedown",
                                          "1",
                                          "mousemove_relative",
                                          "--sync",
                                          "30",
                                          "20",
                                          "sleep",
                                          "0.4",
                                          "mousemove_relative",
                                          "--sync",
                                          "30",
                                          "20",
                                          "sleep",
                                          "0.6",
                                          "mouseup",
                                          "1"},
                                         {{"DISPLAY", server->display()}});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel().frameGeometry().topLeft() == before + QPoint(60, 40); }, 3000))
        << "moved to " << panel().frameGeometry().x() << "," << panel().frameGeometry().y();
    EXPECT_TRUE(panel().isVisible()) << "the move hid the panel";
    expectKeyboardIn(searchField());
}

// The About window comes up centred by its frame, title bar included, on the first open of each
// fresh start, whatever size its content turns out to have.
TEST_F(HandoffX11, AboutIsCentredByItsFrameOnEachFreshStart) {
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        if (start > 0) {
            TearDown();
            SetUp();
        }
        delegate->runMenuAction(MenuAction::about);
        QDialog* about = activeWindowOf<QDialog>();
        ASSERT_TRUE(about);
        const QRect area = about->screen()->availableGeometry();
        const auto centred = [&] {
            const QRect frame = about->frameGeometry();
            return std::abs(frame.center().x() - area.center().x()) <= 1 &&
                   std::abs(frame.center().y() - area.center().y()) <= 1;
        };
        EXPECT_TRUE(QTest::qWaitFor(centred, 3000))
            << "frame " << about->frameGeometry().x() << "," << about->frameGeometry().y() << " "
            << about->frameGeometry().width() << "x" << about->frameGeometry().height();
    }
}

// New Project opened over the shown launcher with a usable name starts on the location cards
// (Left and Right choose a location), as the sheet's own rule says, not in the name field.
TEST_F(HandoffX11, NewProjectWithAUsableNameStartsOnTheLocationCards) {
    summon();
    state().setOverlay(Overlay{Overlay::NewProject{.prefillName = "Notes", .rootID = "code"}});
    NewProjectSheet* sheet = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (sheet = dynamic_cast<NewProjectSheet*>(sheetHost()->topmostSheet())); }, 3000));
    test::settle();
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(sheet->locationStrip()));
}

}  // namespace
}  // namespace stackyard

// An application of the desktop for the application chooser: GIO reads where applications lie
// once per process, so it is in place before any test runs.
int main(int argc, char** argv) {
    const stackyard::test::TempDir desktop;
    desktop.writeFile(
        "applications/stackyard-handoff-viewer.desktop",
        std::string("[Desktop Entry]\nType=Application\nName=") + stackyard::handoffViewerName + "\nExec=true %F\n");
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    ::setenv("XDG_DATA_DIRS", (desktop.path() + ":" + (dataDirs ? dataDirs : "/usr/local/share:/usr/share")).c_str(),
             1);
    return stackyard::test::runOnPrivateXServer(argc, argv);
}
