// The GIO workspace over applications folders that hold links leading back to themselves: two
// links to "." in the user's folder, a link to ".." in a system folder's sub-folder. GLib's own
// scan of these folders never ends; the workspace must answer anyway, each real entry once.
// GLib reads the XDG variables once per process: this program sets its own before any test.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/GioWorkspace.hpp"
#include "support/TestEnvironment.hpp"

using namespace stackyard;
namespace fs = std::filesystem;

namespace {

class LoopingFolders : public ::testing::Environment {
public:
    static LoopingFolders* current;
    std::string root, out, tool, files;

    void SetUp() override {
        tree_ = std::make_unique<test::TempDir>();
        root = tree_->path();
        out = tree_->makeFolder("out");
        for (const auto& [name, value] : std::vector<std::pair<std::string, std::optional<std::string>>>{
                 {"HOME", tree_->makeFolder("home")},
                 {"XDG_DATA_HOME", tree_->makeFolder("data-home")},
                 {"XDG_DATA_DIRS", tree_->makeFolder("data-dirs")},
                 {"XDG_CONFIG_HOME", tree_->makeFolder("config")},
                 {"XDG_CONFIG_DIRS", tree_->makeFolder("config-dirs")},
                 {"XDG_CURRENT_DESKTOP", std::nullopt},
             })
            env_.push_back(std::make_unique<test::ScopedEnv>(name, value));
        const std::string recorder = tree_->writeFile(
            "record.sh",
            "#!/bin/sh\nout=\"$1\"; shift\nprintf '%s\\n' \"$@\" > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n");
        ::chmod(recorder.c_str(), 0755);
        tool = tree_->writeFile("data-home/applications/com.example.Tool.desktop",
                                "[Desktop Entry]\nType=Application\nName=Tool\nIcon=stackyard-tool\nExec=" + recorder +
                                    " " + out + "/tool %F\n");
        files = tree_->writeFile("data-dirs/applications/files.desktop",
                                 "[Desktop Entry]\nType=Application\nName=Files\nExec=" + recorder + " " + out +
                                     "/files %U\nMimeType=inode/directory;\n");
        tree_->writeFile("config/mimeapps.list", "[Default Applications]\ninode/directory=files.desktop\n");
        for (const auto& [link, target] :
             {std::pair{"data-home/applications/a", "."}, std::pair{"data-home/applications/b", "."},
              std::pair{"data-dirs/applications/sub/up", ".."}}) {
            fs::create_directories(fs::path(root + "/" + link).parent_path());
            fs::create_directory_symlink(target, root + "/" + link);
        }
    }
    void TearDown() override {
        env_.clear();
        tree_.reset();
    }

private:
    std::unique_ptr<test::TempDir> tree_;
    std::vector<std::unique_ptr<test::ScopedEnv>> env_;
};

LoopingFolders* LoopingFolders::current =
    static_cast<LoopingFolders*>(::testing::AddGlobalTestEnvironment(new LoopingFolders));

// A fault here would walk the loops for good, filling the memory: the program ends instead.
class HangGuard {
public:
    explicit HangGuard(unsigned seconds) { ::alarm(seconds); }
    ~HangGuard() { ::alarm(0); }
};

}  // namespace

TEST(ApplicationFolderLoops, EveryQuestionIsAnsweredWithEachRealEntryOnce) {
    const LoopingFolders& desktop = *LoopingFolders::current;
    const HangGuard guard(20);
    GioWorkspace workspace;

    std::vector<std::string> names;
    for (const auto& application : listDesktopApplications()) names.push_back(application.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Files", "Tool"}));
    EXPECT_EQ(workspace.applicationForBundleID("com.example.Tool"), desktop.tool);
    EXPECT_EQ(workspace.applicationNamed("tool"), desktop.tool);
    EXPECT_EQ(workspace.desktopEntry(desktop.tool),
              (DesktopEntry{.id = "com.example.Tool", .name = "Tool", .icon = "stackyard-tool"}));
    EXPECT_EQ(workspace.launchRefusal(desktop.tool), std::nullopt);

    // The folder reaches the application, once.
    const std::string folder = desktop.root + "/home/my project";
    fs::create_directories(folder);
    std::optional<std::string> error = "not called";
    workspace.openFolders(desktop.tool, {folder}, [&](const std::optional<std::string>& e) { error = e; });
    EXPECT_EQ(error, std::nullopt);
    const std::string recorded = desktop.out + "/tool";
    for (int i = 0; i < 250 && !fs::exists(recorded); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(test::readTextFile(recorded), folder + "\n");

    // What only GLib's scan could tell (the default application of a kind of file) is not
    // known while the loops are there.
    EXPECT_EQ(workspace.applicationForURL("file://" + folder), std::nullopt);
}
