// The launcher list's model and what it repaints, offscreen over a real state with fake
// platform services: it owns the rows of each rebuild from the rebuild's own turn, repaints only
// the rows that a selection, the held keys, the pointer or a fresh listing change, and painting
// never reaches the file system. Qt's model tester watches every change.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "StateFixture.hpp"
#include "core/ProjectScanner.hpp"
#include "launcher/ApplicationIconCache.hpp"
#include "launcher/LauncherListModel.hpp"
#include "launcher/LauncherRootView.hpp"
#include "launcher/LauncherRowDelegate.hpp"
#include "platform/FakeFolderWatcher.hpp"
#include "support/FileSystemProbe.hpp"
#include "support/LauncherViewFixture.hpp"
#include "theme/ApplicationIcon.hpp"
#include "viewsupport/StateBridge.hpp"

using namespace stackyard;
using namespace stackyard::test;

namespace {

// What the model tester reports, gathered while a test runs.
QStringList modelTesterFailures;
QtMessageHandler previousHandler = nullptr;
void gatherModelTesterFailures(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (context.category && QByteArray(context.category) == "qt.modeltest" && type != QtDebugMsg)
        modelTesterFailures << message;
    else if (previousHandler)
        previousHandler(type, context, message);
}

class LauncherListModelTest : public LauncherViewTest {
protected:
    std::unique_ptr<QAbstractItemModelTester> tester;

    void SetUp() override {
        folder("Code/alpha", "2024-06-01T10:00:00Z");
        folder("Code/beta", "2024-06-02T10:00:00Z");
        folder("Code/gamma", "2024-06-03T10:00:00Z");
        for (int i = 0; i < 30; ++i) folder("Code/project-" + std::to_string(100 + i), "2024-05-01T10:00:00Z");
        config.roots = {location("code", "Code", "~/Code")};
        config.apps = {opener("zed", "Zed"), opener("vim", "Vim")};
        for (const auto& app : config.apps) fakes.workspace.bundles[*app.bundleID] = "/apps/" + app.id + ".desktop";
        config.keymap = {{"return", "zed"}, {"cmd+return", "vim"}};
    }
    void show() {
        showView(640, 480);
        modelTesterFailures.clear();
        previousHandler = qInstallMessageHandler(gatherModelTesterFailures);
        tester = std::make_unique<QAbstractItemModelTester>(&model(),
                                                            QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    void TearDown() override {
        if (tester) {
            tester.reset();
            qInstallMessageHandler(previousHandler);
            EXPECT_TRUE(modelTesterFailures.isEmpty()) << modelTesterFailures.join("\n").toStdString();
        }
        LauncherViewTest::TearDown();
    }
    LauncherListModel& model() { return *static_cast<LauncherListModel*>(list().model()); }
    int rowOf(const std::string& relative) { return model().rowOfID(path(relative)); }
    // The rows named by the dataChanged signals of `spy`, in order.
    static std::vector<int> changedRows(const QSignalSpy& spy) {
        std::vector<int> rows;
        for (const auto& signal : spy)
            for (int row = signal[0].toModelIndex().row(); row <= signal[1].toModelIndex().row(); ++row)
                rows.push_back(row);
        return rows;
    }
};

TEST_F(LauncherListModelTest, TakesTheRowsOfARebuildInTheSameTurn) {
    show();
    state->setQuery("alph");
    // No turn of the event loop yet: the view lays out the rows the delegate paints.
    ASSERT_EQ(model().rowCount(), static_cast<int>(state->cachedItems().size()));
    for (int row = 0; row < model().rowCount(); ++row)
        EXPECT_EQ(*model().item(model().index(row)), state->cachedItems()[static_cast<std::size_t>(row)]);
    state->setQuery("");
    EXPECT_EQ(model().rowCount(), static_cast<int>(state->cachedItems().size()));
}

TEST_F(LauncherListModelTest, ASelectionTheFocusOrTheHeldKeysRepaintOnlyTheRowsTheyTouch) {
    show();
    state->setSelectionID(path("Code/alpha"));
    settle();
    QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model(), &QAbstractItemModel::modelReset);

    state->setSelectionID(path("Code/beta"));
    settle();
    EXPECT_EQ(changedRows(changed), (std::vector<int>{rowOf("Code/beta"), rowOf("Code/alpha")}));
    changed.clear();
    state->setHeldModifiers(KeyCombo::cmd());
    settle();
    EXPECT_EQ(changedRows(changed), std::vector<int>{rowOf("Code/beta")});
    EXPECT_EQ(model().openingControls()->title, "Open in Vim");
    changed.clear();
    state->setFocusedPanel(FocusPanel::roots);
    settle();
    EXPECT_EQ(changedRows(changed), std::vector<int>{rowOf("Code/beta")});
    EXPECT_EQ(model().treatment(rowOf("Code/beta"), false), RowTreatment::resting);
    EXPECT_EQ(reset.count(), 0);
}

// Paint events of the list's viewport, by the region they paint.
struct PaintRegions : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};
// Whether the paints covered all of `rect` (QRegion::contains asks only whether they touch it).
bool paintedWhole(const PaintRegions& regions, const QRect& rect) {
    return (QRegion(rect) - regions.painted).isEmpty();
}

TEST_F(LauncherListModelTest, HoverRepaintsOnlyTheRowsThePointerLeavesAndEnters) {
    show();
    const auto centreInWindow = [&](int row) {
        return list().viewport()->mapTo(view.get(), list().visualRect(model().index(row)).center());
    };
    const QRect first = list().visualRect(model().index(3)), second = list().visualRect(model().index(4));
    QTest::mouseMove(view->windowHandle(), centreInWindow(3));
    settle();
    PaintRegions regions;
    list().viewport()->installEventFilter(&regions);
    QTest::mouseMove(view->windowHandle(), centreInWindow(4));
    settle();
    list().viewport()->removeEventFilter(&regions);
    EXPECT_FALSE(regions.painted.isEmpty());
    EXPECT_TRUE((QRegion(first) + second).contains(regions.painted.boundingRect()))
        << "painted " << regions.painted.boundingRect().y() << "+" << regions.painted.boundingRect().height();
}

// A list of 2,000 projects, their names short or long enough to take a second line beside the
// selected row's opening controls.
struct LongListNames {
    const char* what;
    std::string nameTail;
    bool selectedRowGrows;
};
// Named in test listings by its kind of names alone.
void PrintTo(const LongListNames& names, std::ostream* out) { *out << names.what; }
class LauncherLongListTest : public LauncherListModelTest, public ::testing::WithParamInterface<LongListNames> {};

// Down measures the two rows it changes, however long the list is, and repaints those two
// rows; when the selected row takes a second line, the rows under it move and are repainted
// too, but none above.
TEST_P(LauncherLongListTest, DownMeasuresOnlyTheRowsItChanges) {
    const std::string tail = GetParam().nameTail;
    // Newer than the fixture's projects: the list starts with them.
    for (int i = 0; i < 2000; ++i) folder("Code/many-" + std::to_string(1000 + i) + tail, "2024-07-01T10:00:00Z");
    show();
    ASSERT_GT(model().rowCount(), 2000);
    const auto& delegate = *static_cast<LauncherRowDelegate*>(list().itemDelegate());
    state->setSelectionID(path("Code/many-1000" + tail));
    settle();
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        const int was = model().selectedRow();
        const QRect left = list().visualRect(model().index(was)), next = list().visualRect(model().index(was + 1));
        const long measured = delegate.measuredRows();
        PaintRegions regions;
        list().viewport()->installEventFilter(&regions);
        state->moveSelection(1);
        settle();
        list().viewport()->removeEventFilter(&regions);
        ASSERT_EQ(model().selectedRow(), was + 1);
        EXPECT_LE(delegate.measuredRows() - measured, 2);
        EXPECT_EQ(list().visualRect(model().index(was + 1)).height() > next.height(), GetParam().selectedRowGrows);
        const QRect painted = regions.painted.boundingRect();
        EXPECT_FALSE(painted.isEmpty());
        if (GetParam().selectedRowGrows)
            EXPECT_GE(painted.top(), left.top());
        else
            EXPECT_TRUE(QRegion(left.united(next)).contains(painted))
                << "painted " << painted.y() << "+" << painted.height();
    }
}

// Down and Up past the rows in view, to the end of the list and back: the list scrolls the
// selected row whole into view and paints it there, with the row it left, each at the height
// it has now.
TEST_P(LauncherLongListTest, DownAndUpPastTheRowsInViewScrollAndPaintTheSelectedRow) {
    const std::string tail = GetParam().nameTail;
    for (int i = 0; i < 2000; ++i) folder("Code/many-" + std::to_string(1000 + i) + tail, "2024-07-01T10:00:00Z");
    show();
    const auto& delegate = *static_cast<LauncherRowDelegate*>(list().itemDelegate());
    state->setSelectionID(path("Code/many-1000" + tail));
    settle();
    const int rows = model().rowCount();
    // Down past the rows in view; a jump to near the end and Down past it; Up past the top.
    std::vector<int> steps(10, 1);
    steps.push_back(rows);
    steps.push_back(-3);
    steps.insert(steps.end(), 4, 1);
    steps.insert(steps.end(), 10, -1);
    for (std::size_t step = 0; step < steps.size(); ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step << " by " << steps[step]);
        const int was = model().selectedRow();
        PaintRegions regions;
        list().viewport()->installEventFilter(&regions);
        state->moveSelection(steps[step]);
        settle();
        list().viewport()->removeEventFilter(&regions);
        const int now = model().selectedRow();
        ASSERT_GE(now, 0);
        const QRect selected = list().visualRect(model().index(now));
        EXPECT_TRUE(list().viewport()->rect().contains(selected))
            << "row at " << selected.y() << "+" << selected.height() << " in " << list().viewport()->height();
        for (const int row : {was, now}) {
            const QRect rect = list().visualRect(model().index(row));
            EXPECT_EQ(rect.height(), delegate.rowHeight(model(), row, list().viewport()->width())) << "row " << row;
            const QRect shown = rect.intersected(list().viewport()->rect());
            if (now != was && !shown.isEmpty()) {
                EXPECT_TRUE(paintedWhole(regions, shown))
                    << "row " << row << " at " << rect.y() << "+" << rect.height() << ", painted "
                    << regions.painted.boundingRect().y() << "+" << regions.painted.boundingRect().height();
            }
        }
    }
    // Ten rows up from the last.
    EXPECT_EQ(model().selectedRow(), rows - 11);
}

INSTANTIATE_TEST_SUITE_P(ShortAndWrappingNames, LauncherLongListTest,
                         ::testing::Values(LongListNames{"short", "", false},
                                           LongListNames{"wrapping", "-with-a-name-long-enough-to-wrap-beside", true}),
                         [](const auto& names) { return std::string(names.param.what); });

// The selected row stands taller when its name takes a second line beside its opening
// controls: so it is laid out in a list made new by a keystroke, as when the selection
// reaches it.
TEST_F(LauncherListModelTest, ANewListLaysTheSelectedRowOutAtItsSelectedHeight) {
    const std::string name = "Code/zeta-with-a-name-long-enough-to-wrap-beside";
    folder(name, "2024-07-01T10:00:00Z");
    show();
    const auto& delegate = *static_cast<LauncherRowDelegate*>(list().itemDelegate());
    const auto laidOutHeight = [&] { return list().visualRect(model().index(rowOf(name))).height(); };
    state->setSelectionID(path("Code/alpha"));
    settle();
    const int unselected = laidOutHeight();
    // A letter typed and one taken back.
    for (const auto& [from, to] : {std::pair{"", "a"}, std::pair{"a", ""}}) {
        SCOPED_TRACE(to);
        state->setQuery(from);
        state->setSelectionID(path(name));
        settle();
        state->setQuery(to);
        settle();
        ASSERT_EQ(model().selectedRow(), rowOf(name));
        EXPECT_EQ(laidOutHeight(), delegate.rowHeight(model(), rowOf(name), list().viewport()->width()));
        EXPECT_GT(laidOutHeight(), unselected);
    }
}

// A row scrolled above the view that the selection leaves takes one line again: every row in
// view moves up and is painted where it now lies.
TEST_F(LauncherListModelTest, ARowAboveTheViewThatChangesHeightRepaintsTheRowsItMoves) {
    const std::string name = "Code/zeta-with-a-name-long-enough-to-wrap-beside";
    folder(name, "2024-07-01T10:00:00Z");
    show();
    state->setSelectionID(path(name));
    settle();
    // A view's height below it.
    list().verticalScrollBar()->setValue(list().visualRect(model().index(rowOf(name))).bottom() +
                                         list().viewport()->height());
    settle();
    const QModelIndex next = list().indexAt(QPoint(10, 40));
    ASSERT_GT(next.row(), rowOf(name));
    PaintRegions regions;
    list().viewport()->installEventFilter(&regions);
    state->setSelectionID(model().item(next)->id());
    settle();
    list().viewport()->removeEventFilter(&regions);
    EXPECT_TRUE(paintedWhole(regions, list().viewport()->rect()))
        << "painted " << regions.painted.boundingRect().y() << "+" << regions.painted.boundingRect().height();
}

TEST_F(LauncherListModelTest, AListingThatShowsTheSameRowsRepaintsNothingAndAChangedRowItself) {
    show();
    // Newest first: gamma, beta, alpha, then the older projects.
    ASSERT_EQ(rowOf("Code/gamma"), 0);
    ASSERT_EQ(rowOf("Code/alpha"), 2);
    QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model(), &QAbstractItemModel::modelReset);
    const auto listAfresh = [&] {
        changed.clear();
        reset.clear();
        state->retakeListings();
        state->rebuildItems(true);
        settle();
    };
    // Nothing in the whole window is painted again.
    struct Paints : QObject {
        QWidget* view = nullptr;
        QStringList painted;
        bool eventFilter(QObject* watched, QEvent* event) override {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (event->type() == QEvent::Paint && widget && (widget == view || view->isAncestorOf(widget)))
                painted << widget->metaObject()->className();
            return false;
        }
    } paints;
    paints.view = view.get();
    qApp->installEventFilter(&paints);
    listAfresh();
    qApp->removeEventFilter(&paints);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_TRUE(paints.painted.isEmpty()) << paints.painted.join(", ").toStdString();

    setModified(path("Code/alpha"), "2024-06-01T11:00:00Z");  // later, still third
    listAfresh();
    EXPECT_EQ(changedRows(changed), std::vector<int>{2});
    setModified(path("Code/alpha"), "2024-06-04T10:00:00Z");  // now the newest
    listAfresh();
    EXPECT_EQ(changedRows(changed), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(rowOf("Code/alpha"), 0);
    EXPECT_EQ(reset.count(), 0);

    // A new folder moves every row after it: laid out again.
    folder("Code/delta", "2024-06-05T10:00:00Z");
    listAfresh();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(rowOf("Code/delta"), 0);
}

TEST_F(LauncherListModelTest, ProjectRowsShowTheirOverrideAndLastOpeningAsTheyStandNow) {
    // Keyed by another spelling of the folder than the listing's.
    recents.overrides["~/Code/beta"] = ProjectOverride{.colorID = "red"};
    opened("Code/gamma", "2024-06-15T11:00:00Z");
    show();
    const auto facts = [&](const char* relative) {
        const int row = rowOf(relative);
        EXPECT_GE(row, 0) << relative;
        return model().rows().projectFacts(static_cast<std::size_t>(std::max(row, 0)));
    };
    // In the All scope the recent one is listed first, among the recently opened.
    for (const auto& scope : {Scope::root("code"), Scope::all()}) {
        state->setScope(scope);
        settle();
        EXPECT_EQ(facts("Code/beta").look->colorID, "red");
        EXPECT_FALSE(facts("Code/beta").openedAt);
        EXPECT_EQ(facts("Code/gamma").look->colorID, "blue");
        EXPECT_EQ(facts("Code/gamma").openedAt, at("2024-06-15T11:00:00Z"));
    }
    // The override changes under the same key: the rows show it at the next rebuild.
    state->setIcon(IconTarget::project(project(path("Code/beta"))), "star", "green");
    state->setQuery("beta");
    settle();
    EXPECT_EQ(facts("Code/beta").look->colorID, "green");
    EXPECT_TRUE(facts("Code/beta").look->isFavorite);

    // The rows' facts are kept from keystroke to keystroke of a search over the same projects
    // (while the locations' listings are kept, as the app keeps them under a folder watcher),
    // yet follow an override or a location changed between two keystrokes.
    FakeFolderWatcher watcher;
    state->setFolderWatcher(&watcher);
    struct Change {
        const char* name;
        std::function<void()> make;
        const char* relative;
        const char* colour;
    };
    const Change changes[] = {
        {"an override under its key",
         [&] {
             state->editRecents([](ConfigStore::RecentsFile& file) {
                 for (auto& [key, override] : file.overrides) override.colorID = "purple";
             });
         },
         "Code/beta", "purple"},
        {"a location's colour",
         [&] { state->editConfig([](ConfigStore::ConfigFile& file) { file.roots.at(0).colorID = "teal"; }); },
         "Code/gamma", "teal"},
    };
    for (const auto& change : changes) {
        state->setQuery("a");
        settle();
        change.make();
        state->setQuery("a ");
        settle();
        EXPECT_EQ(facts(change.relative).look->colorID, change.colour) << change.name;
    }
    state->setFolderWatcher(nullptr);
}

TEST_F(LauncherListModelTest, KeptRowsNameTheirLocationOrIndividualFolderFromKeystrokeToKeystroke) {
    // Whether a row finds its location is kept by the known project's index between keystrokes:
    // a location's project and an individual folder must not trade answers, and the answer
    // follows the configuration.
    folder("Loose/solo");
    config.individualFolders = {{.id = "S", .path = "~/Loose/solo"}};
    show();
    state->setScope(Scope::all());
    FakeFolderWatcher watcher;
    state->setFolderWatcher(&watcher);
    const auto facts = [&](const char* relative) {
        const int row = rowOf(relative);
        EXPECT_GE(row, 0) << relative;
        return model().rows().projectFacts(static_cast<std::size_t>(std::max(row, 0)));
    };
    for (const char* query : {"", "l", ""}) {
        state->setQuery(query);
        settle();
        EXPECT_TRUE(facts("Loose/solo").individualFolder) << query;
        EXPECT_EQ(facts("Loose/solo").look->locationName, std::nullopt) << query;
        EXPECT_FALSE(facts("Code/alpha").individualFolder) << query;
        EXPECT_EQ(facts("Code/alpha").look->locationName, "Code") << query;
    }
    state->editConfig([](ConfigStore::ConfigFile& file) { file.roots.at(0).name = "Work"; });
    state->setQuery("l");
    settle();
    EXPECT_EQ(facts("Code/alpha").look->locationName, "Work");
    EXPECT_TRUE(facts("Loose/solo").individualFolder);
    state->setFolderWatcher(nullptr);
}

TEST_F(LauncherListModelTest, ARebuildComparesWhatRowsNeverShownWouldHaveShown) {
    // The last rows are below the view: nothing has asked for their facts yet when the state
    // changes under them, yet the rebuild repaints each one whose facts differ, and a row shown
    // afterwards shows the change.
    show();
    struct Change {
        const char* name;
        std::function<void()> make;
        const char* relative;
        const char* colour;
    };
    const Change changes[] = {
        {"an override",
         [&] {
             state->editRecents([&](ConfigStore::RecentsFile& file) {
                 file.overrides[path("Code/project-129")] = ProjectOverride{.colorID = "red"};
             });
         },
         "Code/project-129", "red"},
        {"the location's colour",
         [&] { state->editConfig([](ConfigStore::ConfigFile& file) { file.roots.at(0).colorID = "teal"; }); },
         "Code/project-128", "teal"},
    };
    for (const auto& change : changes) {
        const int row = rowOf(change.relative);
        ASSERT_GE(row, 0) << change.name;
        ASSERT_FALSE(list().viewport()->rect().intersects(list().visualRect(model().index(row)))) << change.name;
        QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model(), &QAbstractItemModel::modelReset);
        change.make();
        state->rebuildItems(true);
        settle();
        const auto rows = changedRows(changed);
        EXPECT_TRUE(reset.count() > 0 || std::ranges::find(rows, row) != rows.end()) << change.name;
        list().scrollToBottom();
        settle();
        EXPECT_EQ(model().rows().projectFacts(static_cast<std::size_t>(row)).look->colorID, change.colour)
            << change.name;
        list().scrollToTop();
        settle();
    }
}

TEST_F(LauncherListModelTest, NothingTouchesTheFileSystemWhilePainting) {
    // Rows that look things up: an opened project, a favourite, an individual folder, the
    // selected row's opening controls with its application's icon.
    opened("Code/alpha", "2024-06-10T10:00:00Z");
    favourite(path("Code/beta"));
    folder("Loose/solo");
    config.individualFolders = {{.id = "S", .path = "~/Loose/solo"}};
    const std::string icon = home.dir().writeFile("icons/zed.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" )"
                                                                   R"(width="8" height="8"><rect width="8" )"
                                                                   R"(height="8" fill="red"/></svg>)");
    fakes.workspace.icons["/apps/zed.desktop"] = ApplicationIconInfo{.file = icon};
    show();
    {
        FileSystemProbe probe;  // it sees what it is meant to see
        EXPECT_TRUE(ProjectScanner::exists(path("Loose/solo")));
        EXPECT_FALSE(probe.calls().empty());
    }
    ApplicationIconCache icons(fakes.workspace, state->openerService());
    ApplicationIcon::setSource(&icons);

    struct Case {
        const char* name;
        Scope scope;
        std::string query;
        std::string selected;
    };
    const Case cases[] = {
        {"recent and all projects", Scope::all(), "", path("Code/alpha")},
        {"a search", Scope::all(), "a", path("Code/beta")},
        {"a location", Scope::root("code"), "", path("Code/gamma")},
        {"a typed path", Scope::root("code"), "al/", ""},
        {"a folder to add", Scope::all(), "~/Elsewhere", ""},
    };
    // The first round loads what Qt loads for a first paint (fonts and the like); in the second,
    // the first paint after each rebuild is watched.
    for (const bool watched : {false, true})
        for (const auto& c : cases) {
            view->setUpdatesEnabled(false);
            state->setScope(c.scope);
            state->setQuery(c.query);
            if (!c.selected.empty()) state->setSelectionID(c.selected);
            settle();
            view->setUpdatesEnabled(true);
            if (!watched) {
                view->repaint();
                continue;
            }
            const int lookups = fakes.workspace.iconLookups;
            std::vector<std::string> calls;
            {
                FileSystemProbe probe;
                view->repaint();
                calls = probe.calls();
            }
            EXPECT_EQ(calls, std::vector<std::string>{}) << c.name;
            EXPECT_EQ(fakes.workspace.iconLookups, lookups) << c.name;
            EXPECT_EQ(model().openingIcon().isNull(), c.selected.empty()) << c.name;
        }
    ApplicationIcon::setSource(nullptr);
}

}  // namespace
