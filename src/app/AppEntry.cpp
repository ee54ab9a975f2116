// The app's entry, loaded by `main` only in app mode: the only symbol the library exports.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "app/AppDelegate.hpp"
#include "app/AppSocket.hpp"
#include "app/TerminationSignals.hpp"
#include "core/FileIO.hpp"
#include "core/Paths.hpp"
#include "platform/LinuxAppPresence.hpp"
#include "platform/qt/PersonPresence.hpp"
#include "theme/AppFontRegistry.hpp"

namespace {

// A second start waits this long for the first one to open its socket.
constexpr auto reopenWait = std::chrono::seconds(5);

std::optional<std::string> environmentValue(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int stackyard_run_app(int argc, char** argv) {
    using namespace stackyard;
    const bool inBackground = BackgroundStart::begin();
    // Without a display the app still answers the mailbox, headless.
    if (!environmentValue("DISPLAY") && !environmentValue("WAYLAND_DISPLAY") && !environmentValue("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Stackyard"));
    QApplication::setQuitOnLastWindowClosed(false);

    const std::string data = dataFolder();
    const std::string mailbox = joinPath(data, "Automation");
    // The lock lives in the mailbox folder, which only this user may enter.
    (void)ensurePrivateFolder(mailbox);
    const auto socketPath = appSocketPath(data, environmentValue("XDG_RUNTIME_DIR"));
    const std::string lockPath = joinPath(mailbox, "app.lock");
    auto lock = AppLock::acquire(lockPath);
    if (!lock) {
        // Nobody holds it, yet it cannot be taken: no app can run on this data folder.
        if (!LinuxAppPresence(lockPath).isAppRunning()) {
            std::fprintf(stderr, "stackyard: cannot take the app's lock %s.\n", lockPath.c_str());
            return 1;
        }
        if (!socketPath || !SingleInstance::askRunningAppToReopen(*socketPath, reopenWait))
            std::fputs("stackyard: Stackyard is already running.\n", stderr);
        return 0;
    }

    // Started by hand in a terminal, an app that shows nothing would look like a hang (a second
    // start, which only hands over, says nothing of the kind).
    if (!inBackground && !canAskThePerson())
        std::fputs("Stackyard runs without a window here (no display): it answers `stackyard` commands and MCP "
                   "requests until you stop it with Ctrl-C.\n",
                   stderr);

    // Quitting leaves the event loop; the delegate then closes down in order and the lock is
    // released last. A signal may come while the delegate is still being built (a request
    // waiting at start can open a dialog): it ends that dialog, and the app then ends
    // instead of entering its loop.
    bool terminated = false;
    const TerminationSignals termination([&terminated] {
        terminated = true;
        QCoreApplication::quit();
    });
    registerAppFonts();
    AppDelegate delegate(data, std::move(*lock), socketPath);
    if (inBackground) BackgroundStart::finish();
    if (terminated) return 0;
    return application.exec();
}
