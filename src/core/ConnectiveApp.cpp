/*
 * Converts openers and their launch kinds to JSON and back, and answers questions about an
 * opener's titles and identity. An opener's launch is a nested object with its own pair of
 * converters, which the opener's pair calls.
 */
#include "core/ConnectiveApp.hpp"

#include "core/LinuxWords.hpp"

namespace stackyard {

Json LaunchKind::toJson() const {
    Json j = Json::object();
    // The template is written for a deep link alone, the one kind whose reading asks for it.
    switch (kind) {
        case Kind::deepLink:
            j["kind"] = "deepLink";
            j["template"] = templateText;
            break;
        case Kind::app: j["kind"] = "app"; break;
        case Kind::reveal: j["kind"] = "reveal"; break;
    }
    return j;
}

LaunchKind LaunchKind::fromJson(const Json& json) {
    const JsonFields f(json, "launch");
    const std::string kind = f.string("kind");
    if (kind == "deepLink") return deepLink(f.string("template"));
    if (kind == "reveal") return reveal();
    return app();
}

std::string ConnectiveApp::shownTitle() const { return LinuxWords::openerTitle(id, title); }

std::string ConnectiveApp::shownCompactTitle() const { return LinuxWords::openerCompactTitle(id, compactTitle); }

bool ConnectiveApp::isClaudeApp() const {
    // Either mark is enough. An opener without a bundleID fails this comparison, since an empty
    // optional equals no string, and is then judged by its appName.
    if (bundleID == "com.anthropic.claudefordesktop") return true;
    return appName == "Claude";
}

Json ConnectiveApp::toJson() const {
    Json j = Json::object();
    j["id"] = id;
    j["title"] = title;
    j["compactTitle"] = compactTitle;
    j["badge"] = badge;
    j["aliases"] = aliases;
    j["launch"] = launch.toJson();
    // A missing optional leaves its key out, rather than being written as null or empty text.
    if (bundleID) j["bundleID"] = *bundleID;
    if (appName) j["appName"] = *appName;
    return j;
}

ConnectiveApp ConnectiveApp::fromJson(const Json& json) {
    const JsonFields f(json, "opener");
    return ConnectiveApp{
        .id = f.string("id"),
        .title = f.string("title"),
        .compactTitle = f.string("compactTitle"),
        .badge = f.string("badge"),
        .aliases = f.stringList("aliases"),
        .launch = LaunchKind::fromJson(f.object("launch")),
        .bundleID = f.optionalString("bundleID"),
        .appName = f.optionalString("appName"),
    };
}

}  // namespace stackyard
