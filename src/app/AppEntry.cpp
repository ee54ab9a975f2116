// The app's entry, loaded by `main` only in app mode: the only symbol the library exports.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include <QApplication>
#include <QCoreApplication>

#include "app/AppDelegate.hpp"
#include "core/ConfigStore.hpp"
#include "core/FileIO.hpp"
#include "core/Paths.hpp"
#include "core/Unicode.hpp"
#include "platform/LinuxAppPresence.hpp"
#include "platform/qt/PersonPresence.hpp"
#include "shell/AppMessage.hpp"
#include "shell/AppSocket.hpp"
#include "shell/DisplayConnectionWatch.hpp"
#include "shell/SecondStart.hpp"
#include "shell/SingleInstance.hpp"
#include "shell/TerminationSignals.hpp"
#include "theme/AppFontRegistry.hpp"
#include "theme/BrandMark.hpp"

namespace {

// A second start waits this long for the first one to open its socket.
constexpr auto reopenWait = std::chrono::seconds(5);
// A start with a display waits this long for an app without one to hand over.
constexpr auto handoverWait = std::chrono::seconds(2);

// The argument the XDG autostart entry starts the app with.
constexpr const char* loginItemArgument = "--login-item";

std::optional<std::string> environmentValue(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

bool isLoginItemStart(int argc, char** argv) {
    bool asLoginItem = false;
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == loginItemArgument) asLoginItem = true;
    return asLoginItem;
}

// Where a display exists, the app runs on X11, through XWayland on a Wayland desktop: the
// panel's placement and its place above other windows need it, and so does the hot key.
// Only without DISPLAY does it use Wayland itself; without either it still answers the
// mailbox, headless.
void choosePlatform() {
    if (environmentValue("QT_QPA_PLATFORM")) return;
    if (environmentValue("DISPLAY"))
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    else if (!environmentValue("WAYLAND_DISPLAY"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// A second start only passes its wish on: it needs no display connection, fonts or styles, so
// it asks before the application is made and the running app shows its panel that much sooner.
std::optional<std::string> askRunningApp(int& argc, char** argv, const std::optional<std::string>& socketPath,
                                         const stackyard::AppMessage& message) {
    const QCoreApplication messenger(argc, argv);
    return socketPath ? stackyard::SingleInstance::sendToRunningApp(*socketPath, message, reopenWait) : std::nullopt;
}

// The app without a display is ending; this start becomes the app once the lock is free.
std::optional<stackyard::AppLock> waitForHandover(const std::string& lockPath) {
    std::optional<stackyard::AppLock> lock;
    const auto deadline = std::chrono::steady_clock::now() + handoverWait;
    while (!(lock = stackyard::AppLock::acquire(lockPath)) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return lock;
}

// Takes the app's lock into `lock`, or hands this start's wish to the app that holds it.
// Gives the exit status when this start ends here, nothing when it holds the lock.
std::optional<int> takeAppLock(const std::string& lockPath, std::optional<stackyard::AppLock>& lock, int& argc,
                               char** argv, const std::optional<std::string>& socketPath,
                               const stackyard::AppMessage& secondStart) {
    using stackyard::LinuxAppPresence;
    // Taking the lock waits out a command line's momentary look at it; an app that holds it
    // is asked at once instead.
    if (!LinuxAppPresence(lockPath).isAppRunning()) lock = stackyard::AppLock::acquire(lockPath);
    if (lock) return std::nullopt;
    // Nobody holds it, yet it cannot be taken: no app can run on this data folder.
    if (!LinuxAppPresence(lockPath).isAppRunning()) {
        std::fprintf(stderr, "stackyard: cannot take the app's lock %s.\n", lockPath.c_str());
        return 1;
    }
    const std::optional<std::string> reply = askRunningApp(argc, argv, socketPath, secondStart);
    if (!reply) {
        std::fputs("stackyard: Stackyard is already running.\n", stderr);
        return 0;
    }
    if (*reply != stackyard::handoverReply) return 0;
    lock = waitForHandover(lockPath);
    if (lock) return std::nullopt;
    std::fputs("stackyard: Stackyard is already running without a display and did not hand over.\n", stderr);
    return 1;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int stackyard_run_app(int argc, char** argv) {
    using namespace stackyard;
    const bool inBackground = BackgroundStart::begin();
    const AppLaunch launch{.asLoginItem = isLoginItemStart(argc, argv), .byCommand = inBackground};
    choosePlatform();
    // The desktop's activation token of this start, read before Qt takes it for itself.
    const AppMessage secondStart = secondStartMessage(launch.asLoginItem);

    const std::string data = dataFolder();
    const std::string mailbox = joinPath(data, "Automation");
    if (const auto refusal = ConfigStore::folderRefusal(data)) {
        std::fprintf(stderr, "stackyard: %s\n", unicode::visibleText(*refusal).c_str());
        return 1;
    }
    ConfigStore::makeFolder(data);
    // The lock lives in the mailbox folder, which only this user may enter.
    (void)ensurePrivateFolder(mailbox);
    const auto socketPath = appSocketPath(data, environmentValue("XDG_RUNTIME_DIR"));
    const std::string lockPath = joinPath(mailbox, "app.lock");
    std::optional<AppLock> lock;
    if (const auto status = takeAppLock(lockPath, lock, argc, argv, socketPath, secondStart)) return *status;

    // The desktop entry the windows belong to, known before the application exists.
    QGuiApplication::setDesktopFileName(QStringLiteral("stackyard"));
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Stackyard"));
    // Without a window icon a window manager shows a generic one, the installed icon or not.
    QApplication::setWindowIcon(brandMarkIcon());
    QApplication::setQuitOnLastWindowClosed(false);

    // Started by hand in a terminal, an app that shows nothing would look like a hang (a second
    // start, which only hands over, says nothing of the kind).
    if (!inBackground && !canAskThePerson())
        std::fputs(
            "Stackyard runs without a window here (no display): it answers `stackyard` commands and MCP "
            "requests until you stop it with Ctrl-C.\n",
            stderr);

    // Quitting leaves the event loop; the delegate then closes down in order and the lock is
    // released last. A signal may come while the delegate is still being built (a request
    // waiting at start can open a dialog): it ends that dialog, and the app then ends
    // instead of entering its loop.
    bool terminated = false;
    const auto terminate = [&terminated] {
        terminated = true;
        QCoreApplication::exit(0);  // not quit(): a window that refuses to close must not keep the app
    };
    const TerminationSignals termination(terminate);
    // The display going away ends the app the same way.
    AppDelegate* running = nullptr;
    const DisplayConnectionWatch displayConnection(terminate, [&running] {
        if (running) running->removeSocketFile();
    });
    registerAppFonts();
    AppDelegate delegate(data, std::move(*lock), socketPath, launch);
    running = &delegate;
    if (inBackground) BackgroundStart::finish();
    const int status = terminated ? 0 : application.exec();
    // The delegate closes down next, its socket with it; it is no longer there to ask.
    running = nullptr;
    return status;
}
