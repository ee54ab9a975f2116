#pragma once
// The Templates folder of the data folder: each folder in it is a template whose entries are
// copied into new projects. People add and change templates in their file manager; the
// program lists them, creates empty ones, copies them and seeds three built-in ones.
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "core/BuiltInTemplates.hpp"
#include "core/FileIO.hpp"  // itemExists, which callers of this header use

namespace stackyard {

class TemplateStore {
public:
    static constexpr std::string_view folderName = "Templates";
    static constexpr std::string_view ignoredEntryName = ".DS_Store";
    static constexpr std::size_t maxPreviewItems = 4;

    struct TemplateInfo {
        std::string id;                         // the folder's name
        int itemCount = 0;                      // direct entries, hidden ones counted, ".DS_Store" not
        std::vector<std::string> previewItems;  // up to four, files first, folders with "/"
        bool operator==(const TemplateInfo&) const = default;
    };

    struct CreateResult {
        enum class Kind { created, exists, failed, invalidName };
        Kind kind = Kind::invalidName;
        std::string text;  // the id for created and exists, the message for failed

        static CreateResult created(std::string id) { return {Kind::created, std::move(id)}; }
        static CreateResult exists(std::string id) { return {Kind::exists, std::move(id)}; }
        static CreateResult failed(std::string message) { return {Kind::failed, std::move(message)}; }
        static CreateResult invalidName() { return {Kind::invalidName, {}}; }
        bool operator==(const CreateResult&) const = default;
    };

    // A store on `directory`, by default the data folder's "Templates"; the folder is created
    // with its parents when missing (an error is ignored) unless `create` is false.
    explicit TemplateStore(std::optional<std::string> directory = std::nullopt, bool create = true);

    const std::string& directory() const { return directory_; }

    // The template folders, hidden entries left out, sorted by id (case-insensitive,
    // localized, stable). A folder that cannot be listed gives the empty list.
    std::vector<TemplateInfo> list() const;
    // How many templates list() gives, found without reading or sorting them.
    std::size_t count() const;
    // One entry of the templates folder; nothing when it is not a folder (links followed).
    std::optional<TemplateInfo> templateInfo(const std::string& entryPath) const;

    // An empty template folder named after the slug of `name`.
    CreateResult createTemplate(std::string_view name) const;

    // Copies the template's entries into `projectFolder`, never replacing anything there:
    // an entry whose name is taken is skipped whole. Symbolic links inside the template are
    // copied as links, never followed. Returns whether the template was found and listed; an
    // id that is not a plain folder name ("a/b", "..", ".x") is never looked up.
    bool applyTemplate(std::string_view id, const std::string& projectFolder) const;

    struct TemplateCopy {
        bool found = false;     // the template folder was found and listed
        std::error_code error;  // the first failure while copying
        bool operator==(const TemplateCopy&) const = default;
    };
    // The same, telling why a copy failed: a copy cut short (a full disk, say) takes back what
    // it had made, so the project holds the whole template or nothing of it.
    TemplateCopy copyTemplate(std::string_view id, const std::string& projectFolder) const;

    // Writes the built-in templates when the list is empty.
    void seedBuiltIns() const;
    // Writes one built-in template unless an entry of its id exists; writes only where
    // nothing exists and reports nothing.
    void installBuiltIn(const Templates::Template& builtIn) const;

    // Whether `id` can name a folder directly inside the templates folder.
    static bool isUsableTemplateID(std::string_view id);

private:
    std::string directory_;
};

// Plain entries before folders, each group in name order (case-insensitive, localized,
// stable); folders get a trailing "/".
std::vector<std::string> previewItemsOrder(std::vector<std::pair<std::string, bool>> entries);

}  // namespace stackyard
