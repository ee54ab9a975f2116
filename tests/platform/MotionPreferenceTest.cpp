// The desktop's animation switch through GSettings, over a schema folder of the test's own and
// the in-memory backend. GLib reads the schema folders once per process, so each case runs in
// a child process of its own (a death test that exits with the outcome).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <gio/gio.h>

#include "platform/FakeMotionPreference.hpp"
#include "platform/GSettingsMotionPreference.hpp"
#include "support/TempDir.hpp"

namespace stackyard {
namespace {

constexpr std::string_view schemaXML = R"(<schemalist>
  <schema id="org.gnome.desktop.interface" path="/org/gnome/desktop/interface/">
    <key name="enable-animations" type="b"><default>true</default></key>
  </schema>
</schemalist>
)";

// Only the given schema folder is searched; settings live in memory.
void isolateSettings(const std::string& schemaDir, const std::string& emptyDataDir) {
    setenv("GSETTINGS_SCHEMA_DIR", schemaDir.c_str(), 1);
    setenv("XDG_DATA_DIRS", emptyDataDir.c_str(), 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
}

bool compileSchema(const test::TempDir& dir) {
    dir.writeFile("schemas/org.gnome.desktop.interface.gschema.xml", schemaXML);
    const std::string command = "glib-compile-schemas " + (dir / "schemas") + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

TEST(MotionPreferenceTest, DecisionLeavesMotionOnUnlessAnimationsAreOff) {
    EXPECT_FALSE(motionIsReduced(std::nullopt));
    EXPECT_FALSE(motionIsReduced(true));
    EXPECT_TRUE(motionIsReduced(false));
}

TEST(MotionPreferenceTest, FakeTellsItsObserverOfChangesOnly) {
    FakeMotionPreference preference;
    std::vector<bool> told;
    preference.setObserver([&](bool reduced) { told.push_back(reduced); });
    preference.setReduced(false);
    preference.setReduced(true);
    EXPECT_TRUE(preference.reducesMotion());
    EXPECT_EQ(told, std::vector<bool>{true});
}

class GSettingsMotionPreferenceTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Runs `body` over a fresh folder and returns its exit code: the folder is removed before the
// child process ends, which a death test's child would otherwise never do.
int inTempDir(const std::function<int(const test::TempDir&)>& body) {
    const test::TempDir dir;
    return body(dir);
}

TEST_F(GSettingsMotionPreferenceTest, WithoutTheSchemaMotionIsOn) {
    EXPECT_EXIT(std::exit(inTempDir([](const test::TempDir& dir) {
                    isolateSettings(dir.makeFolder("schemas"), dir.makeFolder("data"));
                    GSettingsMotionPreference preference;
                    return !preference.hasSetting() && !preference.reducesMotion() ? 0 : 1;
                })),
                ::testing::ExitedWithCode(0), "");
}

TEST_F(GSettingsMotionPreferenceTest, FollowsTheDesktopSwitch) {
    EXPECT_EXIT(std::exit(inTempDir([](const test::TempDir& dir) {
                    if (!compileSchema(dir)) return 2;
                    isolateSettings(dir / "schemas", dir.makeFolder("data"));
                    GSettingsMotionPreference preference;
                    if (!preference.hasSetting() || preference.reducesMotion()) return 3;
                    std::vector<bool> told;
                    preference.setObserver([&](bool reduced) { told.push_back(reduced); });

                    GSettings* desktop = g_settings_new(GSettingsMotionPreference::schemaID);
                    g_settings_set_boolean(desktop, GSettingsMotionPreference::animationsKey, FALSE);
                    for (int i = 0; i < 100 && told.empty(); ++i) g_main_context_iteration(nullptr, FALSE);
                    g_object_unref(desktop);
                    return preference.reducesMotion() && told == std::vector<bool>{true} ? 0 : 4;
                })),
                ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace stackyard
