#include <gtest/gtest.h>

#include "platform/GioWorkspaceModule.hpp"

using namespace stackyard;

// The command line reaches GIO only through the library beside the executable.
TEST(GioWorkspaceModule, LoadsFromTheExecutablesFolderOrSaysWhyNot) {
    std::string folder = STACKYARD_BINARY;
    folder.resize(folder.rfind('/'));
    std::string error;
    const auto workspace = loadGioWorkspace(folder, &error);
    ASSERT_TRUE(workspace) << error;
    EXPECT_FALSE(workspace->applicationForBundleID("org.example.NotInstalled"));

    EXPECT_FALSE(loadGioWorkspace("/nonexistent", &error));
    EXPECT_NE(error.find("libstackyard-gio.so"), std::string::npos) << error;
}
