/*
 * Models the overlay as a closed set of cases: each case is a small struct with just the data it
 * needs, and a variant holds exactly one of them. IconTarget and MenuTarget are built the same way
 * and nest inside the IconPicker and ContextMenu cases. Equality is defaulted throughout, so two
 * values are equal when they hold the same case with equal fields. Readers ask for a case with
 * as() and get null for the others, while id() and the hashes visit them all.
 */
#pragma once
// What covers the launcher list (a sheet, a menu, a confirmation or the command palette), and
// the things icons and menus are for. Values with ids that tell them apart for presentation.
#include <optional>
#include <string>
#include <variant>

#include "core/ProjectFolder.hpp"
#include "core/RootConfig.hpp"
#include "state/ListItem.hpp"

namespace stackyard {

// What the icon and colour picker edits.
struct IconTarget {
    struct Root {
        std::string rootID;
        bool operator==(const Root&) const = default;
    };
    struct Project {
        ProjectFolder folder;
        bool operator==(const Project&) const = default;
    };
    struct App {
        std::string appID;
        bool operator==(const App&) const = default;
    };
    // The position in this list is part of the hash. Root comes first, so a default-made target is
    // a Root with an empty id.
    std::variant<Root, Project, App> value;

    // The factories take their argument by value and move it in, so a caller done with its string
    // or folder can move it all the way without a copy.
    static IconTarget root(std::string id) { return {Root{std::move(id)}}; }
    static IconTarget project(ProjectFolder folder) { return {Project{std::move(folder)}}; }
    static IconTarget app(std::string id) { return {App{std::move(id)}}; }

    // "root-" + id, "proj-" + absolutePath, "app-" + id.
    std::string key() const;
    bool operator==(const IconTarget&) const = default;
};

// What a context menu is for.
struct MenuTarget {
    struct Project {
        ProjectFolder folder;
        bool operator==(const Project&) const = default;
    };
    struct Root {
        std::string rootID;
        bool operator==(const Root&) const = default;
    };
    // Project comes first here, the reverse of IconTarget, so an index of one type means nothing
    // for the other.
    std::variant<Project, Root> value;

    static MenuTarget project(ProjectFolder folder) { return {Project{std::move(folder)}}; }
    static MenuTarget root(std::string id) { return {Root{std::move(id)}}; }
    bool operator==(const MenuTarget&) const = default;
};

// Compared exactly, with no tolerance: menus for the same target at slightly different points are
// unequal overlays.
struct MenuPoint {
    double x = 0;
    double y = 0;
    bool operator==(const MenuPoint&) const = default;
};

// A default-made Overlay is a NewProject with nothing filled in, not the absence of an overlay;
// that has to be expressed outside this type, for instance by an optional.
struct Overlay {
    struct NewProject {
        std::string prefillName;
        std::optional<std::string> rootID;
        // The type needs a std::hash as well as equality, since the overlay's hash feeds both the
        // presence and the value.
        std::optional<PathCreateChoice> pathChoice;
        bool operator==(const NewProject&) const = default;
    };
    struct EditRoot {
        std::optional<std::string> rootID;  // nothing: a new location
        bool operator==(const EditRoot&) const = default;
    };
    struct EditRootOpenKeys {
        std::string rootID;
        bool operator==(const EditRootOpenKeys&) const = default;
    };
    struct AddRootFromFolder {
        FolderCandidate candidate;
        bool operator==(const AddRootFromFolder&) const = default;
    };
    struct ClassifyFolder {
        FolderCandidate candidate;
        bool operator==(const ClassifyFolder&) const = default;
    };
    struct IconPicker {
        IconTarget target;
        bool operator==(const IconPicker&) const = default;
    };
    struct ConfirmTrash {
        ProjectFolder folder;
        bool operator==(const ConfirmTrash&) const = default;
    };
    struct ConfirmRemoveRoot {
        std::string rootID;
        bool operator==(const ConfirmRemoveRoot&) const = default;
    };
    struct ConfirmRemoveIndividualFolder {
        std::string folderID;
        bool operator==(const ConfirmRemoveIndividualFolder&) const = default;
    };
    struct Rename {
        ProjectFolder folder;
        bool operator==(const Rename&) const = default;
    };
    struct ProjectDetails {
        ProjectFolder folder;
        bool operator==(const ProjectDetails&) const = default;
    };
    struct ContextMenu {
        MenuTarget target;
        MenuPoint location;
        bool operator==(const ContextMenu&) const = default;
    };
    // Carries no data, so all its values are equal, and its index alone tells its hash from the
    // others.
    struct CommandPalette {
        bool operator==(const CommandPalette&) const = default;
    };

    // A new case needs its struct above, an entry here, and a lambda in both id() and the hash.
    // Inserting it in the middle shifts the indexes after it and so changes those hashes, which
    // matters only if something relies on the numbers.
    std::variant<NewProject, EditRoot, EditRootOpenKeys, AddRootFromFolder, ClassifyFolder, IconPicker, ConfirmTrash,
                 ConfirmRemoveRoot, ConfirmRemoveIndividualFolder, Rename, ProjectDetails, ContextMenu, CommandPalette>
        value;

    // "new", "editRoot-…", "editRootKeys-…", "addRoot-…", "classify-…", "icon-…", "trash-…",
    // "removeRoot-…", "removeFolder-…", "rename-…", "details-…", "menu-…" or "cmdk".
    std::string id() const;

    // T must be one of the alternatives, or the call does not compile. The pointer leads into this
    // overlay and must not be used once the overlay is assigned another value or destroyed.
    template <typename T>
    const T* as() const {
        return std::get_if<T>(&value);
    }
    bool operator==(const Overlay&) const = default;
};

}  // namespace stackyard

// The specialisations are declared with the types so that each user of the header sees them before
// an unordered container or std::hash asks for one; the bodies are in Overlay.cpp.
template <>
struct std::hash<stackyard::IconTarget> {
    std::size_t operator()(const stackyard::IconTarget& t) const;
};
template <>
struct std::hash<stackyard::MenuTarget> {
    std::size_t operator()(const stackyard::MenuTarget& t) const;
};
template <>
struct std::hash<stackyard::Overlay> {
    std::size_t operator()(const stackyard::Overlay& o) const;
};
