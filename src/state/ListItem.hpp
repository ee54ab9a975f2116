#pragma once
// One row of the launcher list. Rows are values: two rows are equal when they are the same
// kind with equal contents, and each has a text id that the selection and the views use.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/ProjectFolder.hpp"
#include "state/ValueHash.hpp"

namespace stackyard {

// A proposed destination for creating what the person typed as a path.
struct PathCreateChoice {
    std::string name;                          // the relative path to create, components joined by "/"
    std::optional<std::string> rootID;         // nothing: the person still has to choose a location
    std::optional<std::string> baseDirectory;  // nothing: the location's own folder
    std::string preview;                       // what the person is shown as the result
    std::string subtitle;
    bool requiresSelection = false;  // never selected by default

    bool operator==(const PathCreateChoice&) const = default;
};

// A row's larger payload, held once and shared by the copies of the row, compared by value: the
// list holds thousands of rows, nearly all of them projects, and every row is as large as the
// largest kind.
template <typename T>
class SharedPayload {
public:
    SharedPayload(T value)
        : value_(std::make_shared<const T>(std::move(value))) {}  // NOLINT(google-explicit-constructor)
    const T& operator*() const { return *value_; }
    const T* operator->() const { return value_.get(); }
    operator const T&() const { return *value_; }  // NOLINT(google-explicit-constructor)
    bool operator==(const SharedPayload& other) const { return value_ == other.value_ || *value_ == *other.value_; }

private:
    std::shared_ptr<const T> value_;
};

struct ListItem {
    struct Header {
        std::string primary;
        std::string secondary;
        bool operator==(const Header&) const = default;
    };
    struct Create {
        std::string name;
        std::string preview;
        std::string subtitle;
        bool operator==(const Create&) const = default;
    };
    struct PathCreate {
        SharedPayload<PathCreateChoice> choice;
        bool operator==(const PathCreate&) const = default;
    };
    struct PathFolder {
        SharedPayload<ProjectFolder> folder;
        std::string completion;  // the query that browses into the folder
        bool operator==(const PathFolder&) const = default;
    };
    struct AddFolder {
        std::string path;
        bool operator==(const AddFolder&) const = default;
    };
    struct Project {
        // Never null. Rows drawn from the known projects share their folders: a rebuild of
        // thousands of rows copies and frees none of them.
        std::shared_ptr<const ProjectFolder> folder;
        bool operator==(const Project& other) const { return folder == other.folder || *folder == *other.folder; }
    };

    std::variant<Header, Create, PathCreate, PathFolder, AddFolder, Project> value;

    static ListItem header(std::string primary, std::string secondary = {}) {
        return {Header{std::move(primary), std::move(secondary)}};
    }
    static ListItem create(std::string name, std::string preview, std::string subtitle) {
        return {Create{std::move(name), std::move(preview), std::move(subtitle)}};
    }
    static ListItem pathCreate(PathCreateChoice choice) { return {PathCreate{std::move(choice)}}; }
    static ListItem pathFolder(ProjectFolder folder, std::string completion) {
        return {PathFolder{std::move(folder), std::move(completion)}};
    }
    static ListItem addFolder(std::string path) { return {AddFolder{std::move(path)}}; }
    static ListItem project(ProjectFolder folder) {
        return {Project{std::make_shared<const ProjectFolder>(std::move(folder))}};
    }
    static ListItem project(std::shared_ptr<const ProjectFolder> folder) { return {Project{std::move(folder)}}; }

    // "__hdr__" + primary, "__create__", "__path-create__…", "__path-folder__" + path,
    // "__add-folder__" + path, or the project's absolutePath.
    std::string id() const;
    // Whether id() is `id`, without making the text for a project row.
    bool hasID(std::string_view id) const;

    bool isHeader() const { return std::holds_alternative<Header>(value); }
    // The folder of a project row; nothing for every other kind.
    const ProjectFolder* project() const;
    // The folder of a project or path-folder row.
    const ProjectFolder* folder() const;
    const PathCreateChoice* pathCreateChoice() const;

    bool operator==(const ListItem&) const = default;
};

}  // namespace stackyard

template <>
struct std::hash<stackyard::PathCreateChoice> {
    std::size_t operator()(const stackyard::PathCreateChoice& c) const;
};

template <>
struct std::hash<stackyard::ListItem> {
    std::size_t operator()(const stackyard::ListItem& item) const;
};
