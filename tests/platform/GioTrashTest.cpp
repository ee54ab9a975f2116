// The GIO Trash against a Trash of its own: HOME and XDG_DATA_HOME point into a temporary
// tree before GLib first reads them (it keeps them for the life of the process), which is why
// these tests have a binary of their own.
#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

#include "core/ProjectScanner.hpp"
#include "platform/GioTrash.hpp"
#include "support/TestEnvironment.hpp"
#include "support/Unprivileged.hpp"

using namespace stackyard;

namespace {

class TrashHome : public ::testing::Environment {
public:
    static TrashHome* current;
    std::unique_ptr<test::TempDir> tree;
    std::string home, dataHome;

    void SetUp() override {
        tree = std::make_unique<test::TempDir>();
        home = tree->makeFolder("home");
        dataHome = tree->makeFolder("home/.local/share");
        home_ = std::make_unique<test::ScopedEnv>("HOME", home);
        dataHome_ = std::make_unique<test::ScopedEnv>("XDG_DATA_HOME", dataHome);
    }
    void TearDown() override {
        dataHome_.reset();
        home_.reset();
        tree.reset();
    }

private:
    std::unique_ptr<test::ScopedEnv> home_, dataHome_;
};

TrashHome* TrashHome::current = static_cast<TrashHome*>(::testing::AddGlobalTestEnvironment(new TrashHome));

TEST(GioTrashTest, AFolderMovesIntoTheHomeTrashWithTheRecordToPutItBack) {
    const TrashHome& env = *TrashHome::current;
    const std::string project = env.tree->makeFolder("home/Code/old-project");
    env.tree->writeFile("home/Code/old-project/notes.txt", "keep me");

    GioTrash trash;
    EXPECT_EQ(trash.trashItem(project), std::nullopt);

    EXPECT_FALSE(ProjectScanner::exists(project));
    const std::string trashFolder = env.dataHome + "/Trash";
    EXPECT_EQ(test::readTextFile(trashFolder + "/files/old-project/notes.txt"), "keep me");
    const std::string info = test::readTextFile(trashFolder + "/info/old-project.trashinfo");
    EXPECT_TRUE(info.starts_with("[Trash Info]\n")) << info;
    EXPECT_NE(info.find("Path=" + project + "\n"), std::string::npos) << info;
    EXPECT_NE(info.find("DeletionDate="), std::string::npos) << info;
}

TEST(GioTrashTest, WhatCannotBeTrashedStaysAndTheReasonIsGiven) {
    const TrashHome& env = *TrashHome::current;
    GioTrash trash;
    const auto missing = trash.trashItem(env.home + "/never-there");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->empty());

    // A folder whose parent may not be changed cannot be moved: it stays, and nothing of it
    // reaches the Trash.
    const std::string project = env.tree->makeFolder("home/Locked/project");
    env.tree->writeFile("home/Locked/project/notes.txt", "keep me");
    const std::string locked = env.home + "/Locked";
    test::runAsUnprivilegedUser(env.tree->path(), [&] {
        ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
        const auto failure = trash.trashItem(project);
        ::chmod(locked.c_str(), 0755);
        ASSERT_TRUE(failure);
        EXPECT_NE(failure->find("Permission denied"), std::string::npos) << *failure;
        EXPECT_EQ(test::readTextFile(project + "/notes.txt"), "keep me");
        EXPECT_FALSE(ProjectScanner::exists(env.dataHome + "/Trash/files/project"));
    });
}

}  // namespace
