/*
 * Answers lookups from the public tables and sends the four launching calls through `record`,
 * which logs each launch and then either completes it at once or queues its completion for
 * `finish`. Both paths choose between success and the error text "failed" at the moment the
 * completion runs, so changing `failing` before `finish` also changes the outcome of launches
 * already queued.
 */
#include "platform/FakeWorkspace.hpp"

namespace stackyard {

namespace {

std::optional<std::string> lookUp(const std::map<std::string, std::string>& table, const std::string& key) {
    const auto it = table.find(key);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

}  // namespace

std::optional<std::string> FakeWorkspace::applicationForBundleID(const std::string& bundleID) const {
    return lookUp(bundles, bundleID);
}

std::optional<std::string> FakeWorkspace::applicationNamed(const std::string& name) const {
    return lookUp(named, name);
}

std::optional<std::string> FakeWorkspace::applicationForURL(const std::string& url) const {
    const auto colon = url.find(':');
    if (colon == std::string::npos) return std::nullopt;
    return lookUp(schemes, url.substr(0, colon));
}

std::optional<ApplicationIconInfo> FakeWorkspace::applicationIcon(const std::string& application) const {
    // Counted before the search, so a miss counts as well.
    ++iconLookups;
    const auto it = icons.find(application);
    if (it == icons.end()) return std::nullopt;
    return it->second;
}

std::optional<DesktopEntry> FakeWorkspace::desktopEntry(const std::string& application) const {
    const auto it = entries.find(application);
    if (it == entries.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> FakeWorkspace::launchRefusal(const std::string& application) const {
    return lookUp(refusals, application);
}

void FakeWorkspace::openURL(const std::string& url, Completion done) {
    record({.call = Call::openURL, .items = {url}}, std::move(done));
}

void FakeWorkspace::openFolders(const std::string& application, const std::vector<std::string>& folders,
                                Completion done) {
    record({.call = Call::openFolders, .application = application, .items = folders}, std::move(done));
}

void FakeWorkspace::launchApplication(const std::string& application, const std::vector<std::string>& arguments,
                                      Completion done) {
    record({.call = Call::launchApplication, .application = application, .items = arguments}, std::move(done));
}

void FakeWorkspace::reveal(const std::string& path, Completion done) {
    record({.call = Call::reveal, .items = {path}}, std::move(done));
}

void FakeWorkspace::record(Launch launch, Completion done) {
    const Call call = launch.call;
    // Logged before any completion runs, so a completion that inspects `launches` finds its own
    // launch there, even one about to fail.
    launches.push_back(std::move(launch));
    if (finishLater) {
        pending_.emplace_back(call, std::move(done));
        return;
    }
    if (done) done(failing.count(call) ? std::optional<std::string>("failed") : std::nullopt);
}

void FakeWorkspace::finish() {
    while (!pending_.empty()) {
        // Taken out of the queue before it runs: a completion may launch again and grow
        // `pending_`, which would invalidate a reference into it.
        auto [call, done] = std::move(pending_.front());
        pending_.erase(pending_.begin());
        if (done) done(failing.count(call) ? std::optional<std::string>("failed") : std::nullopt);
    }
}

}  // namespace stackyard
