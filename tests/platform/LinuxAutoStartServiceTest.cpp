// The autostart entry under a temporary XDG_CONFIG_HOME, read back the way desktops read it:
// GLib's key file for the value, then the field codes and the quoting of Exec.
#include <gtest/gtest.h>

#include <glib.h>

#include "core/FileIO.hpp"
#include "platform/LinuxAutoStartService.hpp"
#include "support/TestEnvironment.hpp"

namespace stackyard {
namespace {

using Status = AutoStartStatus;

// The argument vector a desktop starts from the entry's Exec.
std::vector<std::string> execArguments(const std::string& entryText) {
    GKeyFile* file = g_key_file_new();
    // A text that doesn't load is only recorded as a failure. The steps below then work on a null
    // value and end in an empty vector instead of a crash.
    EXPECT_TRUE(g_key_file_load_from_data(file, entryText.data(), entryText.size(), G_KEY_FILE_NONE, nullptr));
    // GLib undoes the key file's own backslash escapes here. This has to come first, since field
    // codes and quoting are defined on the unescaped value.
    char* exec = g_key_file_get_string(file, G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_EXEC, nullptr);
    g_key_file_free(file);
    std::string line;
    for (const char* c = exec ? exec : ""; *c; ++c) {
        line += *c;
        // Copies one percent sign and skips its twin, so "100%%" becomes "100%". A lone percent
        // sign stays as it is.
        if (c[0] == '%' && c[1] == '%') ++c;
    }
    g_free(exec);
    char** argv = nullptr;
    EXPECT_TRUE(g_shell_parse_argv(line.c_str(), nullptr, &argv, nullptr)) << line;
    std::vector<std::string> out;
    // argv is still null when the line did not parse, hence the check before the first read.
    for (char** a = argv; a && *a; ++a) out.emplace_back(*a);
    g_strfreev(argv);
    return out;
}

// Each test gets its own folder, and XDG_CONFIG_HOME points into it, so the real autostart entry
// of whoever runs the tests is not touched.
class AutoStartEntry : public ::testing::Test {
protected:
    test::TempDir dir;
    // Must stay below dir: members are built in order of declaration, and this one uses dir's
    // path.
    test::ScopedEnv configHome{"XDG_CONFIG_HOME", dir / "config"};
    std::string entry() const { return dir / "config/autostart/stackyard.desktop"; }
};

TEST_F(AutoStartEntry, OnWritesAnEntryThatStartsTheProgramAsALoginItem) {
    // One plain path, and one holding characters special to the key file (backslash), the field
    // codes (percent) or the quoting (quotes, dollar, backtick, space). Both must come back
    // unchanged as a single argument.
    for (const std::string& program :
         {std::string("/usr/bin/stackyard"), dir / "My \"Apps\"/it's $HOME `x`/back\\slash/100%/stack yard"}) {
        LinuxAutoStartService service(program);
        EXPECT_EQ(LinuxAutoStartService::entryPath(), entry());
        EXPECT_EQ(service.status(), Status::off);
        EXPECT_EQ(service.registerItem(), std::nullopt);
        EXPECT_EQ(service.status(), Status::on);
        const std::string text = test::readTextFile(entry());
        EXPECT_EQ(execArguments(text), (std::vector<std::string>{program, "--login-item"})) << text;
        EXPECT_EQ(service.unregisterItem(), std::nullopt);
        EXPECT_FALSE(itemExists(entry()));
        EXPECT_EQ(service.unregisterItem(), std::nullopt);  // nothing there is no failure
    }
    // A path without special characters is written bare, with no quotes around it.
    EXPECT_EQ(desktopExecArgument("/usr/bin/stackyard"), "/usr/bin/stackyard");
}

TEST_F(AutoStartEntry, AnEntryTurnedOffCountsAsOff) {
    LinuxAutoStartService service("/usr/bin/stackyard");
    struct Case {
        const char* extra;
        Status status;
    };
    const Case cases[] = {
        {"", Status::on},
        {"Hidden=true\n", Status::off},
        {"X-GNOME-Autostart-enabled=false\n", Status::off},
        {"Hidden=false\nX-GNOME-Autostart-enabled=true\n", Status::on},
        {"Hidden=maybe\n", Status::on},  // not a boolean: not turned off
    };
    for (const auto& c : cases) {
        // The same service object is asked after each rewrite, so status() has to read the file
        // anew and not remember an earlier answer.
        dir.writeFile("config/autostart/stackyard.desktop",
                      std::string("[Desktop Entry]\nType=Application\nExec=stackyard --login-item\n") + c.extra);
        EXPECT_EQ(service.status(), c.status) << c.extra;
    }
    // A file that is no key file at all counts as off, not as an error.
    dir.writeFile("config/autostart/stackyard.desktop", "not a desktop entry");
    EXPECT_EQ(service.status(), Status::off);

    // Turning it on again replaces the entry that was turned off.
    dir.writeFile("config/autostart/stackyard.desktop", "[Desktop Entry]\nHidden=true\n");
    EXPECT_EQ(service.registerItem(), std::nullopt);
    EXPECT_EQ(service.status(), Status::on);
}

TEST_F(AutoStartEntry, UnknownProgramsAndUnwritableFolders) {
    LinuxAutoStartService unknown(std::nullopt);
    EXPECT_EQ(unknown.status(), Status::unavailable);
    // A returned string is the failure message. With no program known there is one, and no entry
    // is left behind.
    EXPECT_TRUE(unknown.registerItem());
    EXPECT_FALSE(itemExists(entry()));

    // With a plain file at "config", the autostart folder below it cannot be created, whoever runs
    // the test.
    dir.writeFile("config", "a file where the folder belongs");
    LinuxAutoStartService service("/usr/bin/stackyard");
    const auto failure = service.registerItem();
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find(dir / "config/autostart"), std::string::npos) << *failure;
    EXPECT_EQ(service.status(), Status::off);

    // A relative XDG_CONFIG_HOME is ignored for ~/.config.
    test::ScopedEnv relative("XDG_CONFIG_HOME", "relative/config");
    // entryPath() reads the environment on each call, so these later values take the place of the
    // fixture's until the test ends.
    test::ScopedEnv home("HOME", dir / "home");
    EXPECT_EQ(LinuxAutoStartService::entryPath(), dir / "home/.config/autostart/stackyard.desktop");
}

}  // namespace
}  // namespace stackyard
