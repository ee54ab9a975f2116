/*
 * Converts location and individual-folder settings to and from JSON and derives the name a
 * location is shown under. The key texts in each toJson and fromJson pair must stay the same,
 * because nothing else ties the two directions together. Unset optional members are written as no
 * key at all.
 */
#include "core/RootConfig.hpp"

namespace stackyard {

Json openerOverridesToJson(const OpenerOverrides& overrides) {
    Json out = Json::object();
    // An entry with an empty opener id is written as well, since dropping it would let the key
    // fall back to the global keymap.
    for (const auto& [key, opener] : overrides) out[key] = opener;
    return out;
}

std::string RootConfig::displayName() const {
    static constexpr std::string_view suffix = " Projects";
    std::string label;
    std::string_view rest = name;
    // Each occurrence of the suffix is cut out, wherever it stands: "My Projects Projects Old"
    // gives "My", then nothing, then " Old", so "My Old". The search goes on behind the cut, so
    // text joined by a cut is not examined again.
    for (std::size_t at; (at = rest.find(suffix)) != std::string_view::npos;) {
        label += rest.substr(0, at);
        rest.remove_prefix(at + suffix.size());
    }
    label += rest;
    return label.empty() ? name : label;
}

Json RootConfig::toJson() const {
    Json j = Json::object();
    j["id"] = id;
    j["name"] = name;
    j["icon"] = icon;
    j["colorID"] = colorID;
    if (defaultProjectIcon) j["defaultProjectIcon"] = *defaultProjectIcon;
    j["rootDir"] = rootDir;
    j["useDatePrefix"] = useDatePrefix;
    j["idempotentCreate"] = idempotentCreate;
    j["initGit"] = initGit;
    j["writeGitignore"] = writeGitignore;
    if (templateID) j["templateID"] = *templateID;
    if (openerOverrides) j["openerOverrides"] = openerOverridesToJson(*openerOverrides);
    // The bookmark is raw bytes, which a JSON string cannot hold in general, so it travels as
    // Base64 and fromJson reads it with optionalBytes.
    if (bookmark) j["bookmark"] = encodeBase64(*bookmark);
    return j;
}

RootConfig RootConfig::fromJson(const Json& json) {
    const JsonFields f(json, "location");
    return RootConfig{
        .id = f.string("id"),
        .name = f.string("name"),
        .icon = f.string("icon"),
        .colorID = f.string("colorID"),
        .defaultProjectIcon = f.optionalString("defaultProjectIcon"),
        .rootDir = f.string("rootDir"),
        .useDatePrefix = f.boolean("useDatePrefix"),
        .idempotentCreate = f.boolean("idempotentCreate"),
        .initGit = f.boolean("initGit"),
        .writeGitignore = f.boolean("writeGitignore"),
        .templateID = f.optionalString("templateID"),
        .openerOverrides = f.optionalStringMap("openerOverrides"),
        .bookmark = f.optionalBytes("bookmark"),
    };
}

Json IndividualFolderConfig::toJson() const {
    Json j = Json::object();
    j["id"] = id;
    j["path"] = path;
    if (bookmark) j["bookmark"] = encodeBase64(*bookmark);
    return j;
}

IndividualFolderConfig IndividualFolderConfig::fromJson(const Json& json) {
    const JsonFields f(json, "individual folder");
    return IndividualFolderConfig{
        .id = f.string("id"), .path = f.string("path"), .bookmark = f.optionalBytes("bookmark")};
}

}  // namespace stackyard
