// The General tab over a real launcher state: the theme, the summon shortcut, the taskbar
// entry, the restore time and the start at login.
#include <filesystem>

#include "../state/StateFixture.hpp"
#include "platform/FakeAutoStartService.hpp"
#include "platform/FakeKeyboardLayout.hpp"
#include "platform/LinuxAutoStartService.hpp"
#include "settings/GeneralSettings.hpp"
#include "settings/KeyCapture.hpp"
#include "settings/ThemeStrand.hpp"

namespace stackyard::test {
namespace {

class GeneralSettingsTest : public StateTest {
protected:
    FakeAutoStartService autoStart;
    int hotkeyChanges = 0;
    std::unique_ptr<GeneralSettings> general;

    GeneralSettings& makeGeneral() {
        if (!state) makeState();
        general = std::make_unique<GeneralSettings>(*state, autoStart, [this] { ++hotkeyChanges; });
        return *general;
    }
    // The capture's report for one key press, as the General tab hands it on.
    void capture(std::uint32_t key, std::uint32_t qtModifiers) {
        const auto decision = decideHotkeyCapture({.macKeyCode = key, .qtModifiers = qtModifiers});
        if (decision.kind == KeyCaptureDecision::Kind::capture)
            general->storeCapturedHotkey(decision.keyCode, decision.modifiers);
        else if (decision.kind == KeyCaptureDecision::Kind::cancel)
            general->storeCapturedHotkey(std::nullopt, 0);
    }
};

TEST_F(GeneralSettingsTest, CapturedSummonKeyIsStoredAndAnnounced) {
    auto& settings = makeGeneral();
    FakeKeyboardLayout layout;
    layout.keys = {{40, "k"}};
    EXPECT_EQ(settings.hotkeyText(layout), "Alt+Space");

    settings.beginHotkeyCapture();
    capture(56, QtModifier::control | QtModifier::shift);  // Shift going down while Ctrl is held
    capture(40, 0);                                        // K alone
    EXPECT_TRUE(settings.capturingHotkey());
    EXPECT_EQ(hotkeyChanges, 0);
    capture(40, QtModifier::control | QtModifier::shift);
    EXPECT_FALSE(settings.capturingHotkey());
    EXPECT_EQ(hotkeyChanges, 1);
    EXPECT_EQ(storedConfig().hotkeyKeyCode, 40u);
    EXPECT_EQ(storedConfig().hotkeyModifiers, 768u);
    EXPECT_EQ(settings.hotkeyText(layout), "Ctrl+Shift+K");

    // The same key again is written and announced again: nothing compares.
    forgetConfigFile();
    settings.beginHotkeyCapture();
    capture(40, QtModifier::control | QtModifier::shift);
    EXPECT_TRUE(configWritten());
    EXPECT_EQ(hotkeyChanges, 2);

    // Escape changes nothing and ends the capture.
    forgetConfigFile();
    settings.beginHotkeyCapture();
    capture(53, QtModifier::control);
    EXPECT_FALSE(settings.capturingHotkey());
    EXPECT_FALSE(configWritten());
    EXPECT_EQ(hotkeyChanges, 2);
    EXPECT_EQ(state->config().hotkeyKeyCode, 40u);
}

// The shell hears when to let go of the summon key and when to hold it again: after every
// capture, the tab left in the middle of one included.
TEST_F(GeneralSettingsTest, TheSummonKeyIsReleasedWhileCapturing) {
    std::vector<std::string> events;
    makeState();
    general = std::make_unique<GeneralSettings>(*state, autoStart, [&] { events.push_back("changed"); });
    general->setOnCaptureChanged([&](bool capturing) { events.push_back(capturing ? "release" : "hold"); });
    general->beginHotkeyCapture();
    general->beginHotkeyCapture();
    capture(40, QtModifier::control | QtModifier::shift);
    general->beginHotkeyCapture();
    capture(53, 0);
    general->beginHotkeyCapture();
    general.reset();  // another tab chosen
    EXPECT_EQ(events, (std::vector<std::string>{"release", "hold", "changed", "release", "hold", "release", "hold"}));
}

TEST_F(GeneralSettingsTest, ACaptureIsOfferedWhereverTheAppCanSetAShortcut) {
    for (const auto availability : {SummonKeyAvailability::registered, SummonKeyAvailability::taken,
                                    SummonKeyAvailability::noSuchKey, SummonKeyAvailability::refused})
        EXPECT_TRUE(GeneralSettings::offersCapture(availability));
    EXPECT_FALSE(GeneralSettings::offersCapture(SummonKeyAvailability::unsupported));
}

TEST_F(GeneralSettingsTest, EveryStepThroughTheStrandIsSaved) {
    auto& settings = makeGeneral();
    const ThemeStrand strand;
    EXPECT_EQ(settings.themeSelection(), ThemePreference::system);
    for (const auto expected : {ThemePreference::light, ThemePreference::cloud}) {
        const auto next = strand.moved(settings.themeSelection(), +1);
        ASSERT_TRUE(next);
        settings.setThemeSelection(*next);
        EXPECT_EQ(storedConfig().theme, expected);
    }
    // Choosing the chosen theme writes it again.
    forgetConfigFile();
    settings.setThemeSelection(ThemePreference::cloud);
    EXPECT_TRUE(configWritten());
    EXPECT_EQ(ThemeStrand::modeBadge(settings.themeSelection()), "LIGHT");
}

TEST_F(GeneralSettingsTest, SegmentsFollowTheStoredValues) {
    config.restoreGraceSeconds = 45;  // written by hand
    auto& settings = makeGeneral();
    EXPECT_EQ(settings.restoreSelection(), std::nullopt);
    EXPECT_EQ(state->config().restoreGraceSeconds, 45);
    settings.chooseRestore(120);
    EXPECT_EQ(settings.restoreSelection(), 3u);
    EXPECT_EQ(storedConfig().restoreGraceSeconds, 120);

    // Dock presence: Hide is chosen by default; choosing it again writes nothing.
    int dockRequests = 0;
    state->setRequestDockIconChange([&] { ++dockRequests; });
    EXPECT_EQ(settings.dockSelection(), 1u);
    forgetConfigFile();
    settings.chooseDock(false);
    EXPECT_FALSE(configWritten());
    settings.chooseDock(true);
    EXPECT_EQ(settings.dockSelection(), 0u);
    EXPECT_TRUE(storedConfig().showDockIcon);
    EXPECT_EQ(dockRequests, 1);
}

TEST_F(GeneralSettingsTest, AutoStartSwitchAndItsNote) {
    using Note = AutoStartNote;
    auto& settings = makeGeneral();
    EXPECT_EQ(settings.autoStartSelection(), 1u);  // Off
    settings.chooseAutoStart(true);
    EXPECT_EQ(autoStart.registrations, 1);
    EXPECT_EQ(settings.autoStartSelection(), 0u);
    EXPECT_EQ(settings.autoStartNote(), Note{});

    autoStart.unregisterError = "Could not remove the autostart entry";
    settings.chooseAutoStart(false);
    EXPECT_EQ(settings.autoStartSelection(), 0u);
    EXPECT_EQ(settings.autoStartNote(),
              (Note{.kind = Note::Kind::error, .text = "Could not remove the autostart entry"}));

    // Waiting for approval: On shows the system's settings instead, and the picker reads Off.
    autoStart.current = AutoStartStatus::requiresApproval;
    settings.autoStart().refreshStatus();
    settings.chooseAutoStart(true);
    EXPECT_EQ(autoStart.settingsShown, 1);
    EXPECT_EQ(settings.autoStartSelection(), 1u);
    EXPECT_EQ(settings.autoStartNote().kind, Note::Kind::approvalRequired);

    autoStart.current = AutoStartStatus::unavailable;
    settings.autoStart().refreshStatus();
    EXPECT_EQ(settings.autoStartSelection(), 1u);
    EXPECT_EQ(settings.autoStartNote(),
              (Note{.kind = Note::Kind::unavailable, .text = "Available from the installed app."}));
}

TEST_F(GeneralSettingsTest, AutoStartSwitchWritesAndRemovesTheAutostartFile) {
    makeState();
    LinuxAutoStartService service("/usr/bin/stackyard");
    GeneralSettings settings(*state, service, {});
    const std::string entry = LinuxAutoStartService::entryPath();
    ASSERT_TRUE(entry.starts_with(home.dir() / "")) << entry;
    settings.chooseAutoStart(true);
    EXPECT_TRUE(std::filesystem::exists(entry));
    EXPECT_EQ(settings.autoStartSelection(), 0u);
    settings.chooseAutoStart(false);
    EXPECT_FALSE(std::filesystem::exists(entry));
    EXPECT_EQ(settings.autoStartSelection(), 1u);
}

}  // namespace
}  // namespace stackyard::test
