// Keyboard movement through the launcher's three columns, the selected row, browsing into
// folders and back with a history, the browse title, the reset for a fresh summon and the
// empty launcher.
#include <algorithm>

#include "core/Paths.hpp"
#include "core/Unicode.hpp"
#include "state/AppState.hpp"
#include "state/LookupPass.hpp"

namespace stackyard {

namespace {

// Folder rows are the first choice for a new selection: firstSelectableItemID looks for one of
// these before it settles for any row that isFallbackRow accepts.
bool isDefaultRow(const ListItem& item) { return item.folder() != nullptr; }

// Neither a header nor a path-create choice that must be picked on purpose.
bool isFallbackRow(const ListItem& item) {
    if (item.isHeader()) return false;
    const auto* choice = item.pathCreateChoice();
    return !(choice && choice->requiresSelection);
}

int panelIndex(FocusPanel panel) {
    for (int i = 0; i < static_cast<int>(allFocusPanels.size()); ++i)
        if (allFocusPanels[static_cast<std::size_t>(i)] == panel) return i;
    // A panel that is not in the list counts as index 1, so cycling still has a place to start
    // from.
    return 1;
}

// The resolved path of the innermost individual folder that holds `target`; empty for none.
std::string innermostHolder(AppState& state, const std::vector<IndividualFolderConfig>& entries,
                            const std::string& target) {
    std::string base;
    std::size_t baseLength = 0;
    for (const auto& entry : entries) {
        const std::string entryPath = state.canonicalPath(entry.path);
        if (!isPathWithin(target, entryPath)) continue;
        const std::size_t length = unicode::characterCount(entryPath);
        // Each entry that gets here holds the same target, so they lie on one line of parents and
        // the longer path is the deeper one. For /a/b/c with entries /a and /a/b, the result is
        // /a/b whatever their order.
        if (base.empty() || length > baseLength) {
            base = entryPath;
            baseLength = length;
        }
    }
    return base;
}

// The folders from `dir` up towards `base`, innermost first. A location's own folder (with
// `rootID`) is never part of a trail; an individual folder closes it.
std::vector<ProjectFolder> foldersUpTo(AppState& state, std::string dir, const std::string& base,
                                       const std::optional<std::string>& rootID) {
    std::vector<ProjectFolder> collected;
    // The walk goes up the path as it was spelled, while the tests against `base` use its resolved
    // form. From /p/a/b with base /p it collects b and a; /p itself is added only when there is no
    // `rootID`.
    while (!dir.empty() && dir != ".") {
        const std::string resolved = state.canonicalPath(dir);
        if (!isPathWithin(resolved, base)) break;
        if (resolved == base && rootID) break;
        auto step = state.makeProjectFolder(dir, rootID);
        if (!step) break;
        collected.push_back(std::move(*step));
        if (resolved == base) break;
        const std::string up = parentPath(dir);
        // A path that is its own parent ends the walk; without this test the loop would repeat on
        // it for ever.
        if (up == dir) break;
        dir = up;
    }
    return collected;
}

}  // namespace

void AppState::cycleFocusedPanel(int delta) {
    int index = panelIndex(focusedPanel_);
    const bool hasProject = selectedProject().has_value();
    do {
        // The remainder keeps the sign of a negative number in C++, hence the added 3: from index
        // 0 with delta -1 it goes -1, then 2. When no project is selected the loop steps once more
        // past the open panel.
        index = ((index + delta) % 3 + 3) % 3;
    } while (allFocusPanels[static_cast<std::size_t>(index)] == FocusPanel::open && !hasProject);
    setFocusedPanel(allFocusPanels[static_cast<std::size_t>(index)]);
    setOpenCursor(0);
}

void AppState::moveSelection(int delta) {
    switch (focusedPanel_) {
        case FocusPanel::roots: moveScope(delta); break;
        case FocusPanel::projects: moveListSelection(delta); break;
        case FocusPanel::open: {
            // The rows belong to the project selected at this moment, so the cursor is clamped to
            // their current number: it stops at either end and does not wrap.
            const auto rows = openPanelRows(selectedProject());
            if (rows.empty()) return;
            setOpenCursor(std::clamp(openCursor_ + delta, 0, static_cast<int>(rows.size()) - 1));
            break;
        }
    }
}

void AppState::moveScope(int delta) {
    // Position 0 stands for all projects and location i for i + 1. With two locations and the
    // second in scope, a step of 1 gives 3 and is clamped to 2. An id that is no longer configured
    // counts as position 0.
    int position = 0;
    if (scope_.rootID)
        for (std::size_t i = 0; i < config_.roots.size(); ++i)
            if (config_.roots[i].id == *scope_.rootID) {
                position = static_cast<int>(i) + 1;
                break;
            }
    const int target = std::clamp(position + delta, 0, static_cast<int>(config_.roots.size()));
    setBrowseStack({});
    setScope(target == 0 ? Scope::all() : Scope::root(config_.roots[static_cast<std::size_t>(target - 1)].id));
    scrollSelectionIntoView_ = true;
    setSelectionID(firstSelectableItemID());
}

void AppState::moveListSelection(int delta) {
    std::vector<const ListItem*> rows;
    for (const auto& item : cachedItems())
        if (!item.isHeader()) rows.push_back(&item);
    if (rows.empty()) return;
    // selectedItem falls back to a row of its own choosing, so this start matters only when the
    // list has nothing but choices that must be picked on purpose. Moving down then goes from -1
    // to row 0, and moving up stays clamped at 0.
    int current = delta > 0 ? -1 : 0;
    if (const auto selected = selectedItem())
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i]->id() == selected->id()) {
                current = static_cast<int>(i);
                break;
            }
    scrollSelectionIntoView_ = true;
    const int target = std::clamp(current + delta, 0, static_cast<int>(rows.size()) - 1);
    setSelectionID(rows[static_cast<std::size_t>(target)]->id());
}

// A remembered id that is no longer in the list does not leave the launcher without a selection:
// the first fallback row takes its place. A choice with requiresSelection comes back only when its
// own id is selected.
std::optional<ListItem> AppState::selectedItem() const {
    if (selectionID_)
        for (const auto& item : cachedItems())
            if (item.hasID(*selectionID_)) return item;
    for (const auto& item : cachedItems())
        if (isFallbackRow(item)) return item;
    return std::nullopt;
}

std::optional<ProjectFolder> AppState::selectedProject() const {
    const auto item = selectedItem();
    if (!item || !item->project()) return std::nullopt;
    return *item->project();
}

// Two passes, so a folder further down wins over a row without a folder above it. Nothing is
// returned when the list holds only headers and choices that must be picked on purpose.
std::optional<std::string> AppState::firstSelectableItemID() const {
    for (const auto& item : cachedItems())
        if (isDefaultRow(item)) return item.id();
    for (const auto& item : cachedItems())
        if (isFallbackRow(item)) return item.id();
    return std::nullopt;
}

// The row is built again and compared with the current list, so a request for a row that has since
// gone from the list does nothing.
void AppState::enterPathFolder(const ProjectFolder& folder, const std::string& completion) {
    const ListItem row = ListItem::pathFolder(folder, completion);
    for (const auto& item : cachedItems())
        if (item == row) {
            browseInto(folder, row.id());
            return;
        }
}

void AppState::browseInto(const ProjectFolder& folder, const std::optional<std::string>& selectionID) {
    std::vector<ProjectFolder> segment;
    // A trail recorded while a path was typed wins, because it keeps the parents the person named.
    // Otherwise the parents are worked out only from an empty stack; while browsing, the folder
    // simply goes on top, so [a] becomes [a, b].
    if (auto it = typedParentTrails_.find(folder.absolutePath); it != typedParentTrails_.end()) {
        segment = it->second;
    } else if (browseStack_.empty()) {
        segment = parentTrail(folder);
    }
    segment.push_back(folder);
    // The location is worked out again for each step, since browseTitle and browsedFolderRows
    // later read it from the folder on the stack.
    for (auto& step : segment) {
        const auto owner = owningRoot(step);
        step.rootID = owner ? std::optional(owner->id) : std::nullopt;
    }

    // Saved before the stack and the query change, as browseBack restores exactly this pair. One
    // entry covers the whole segment: entering a/b/c from an empty stack adds three folders, and
    // one step back removes all three.
    browseHistory_.push_back({.stack = browseStack_, .query = query_, .selectionID = selectionID});
    // The flag stays up while the stack and the query disagree. The list is rebuilt after it is
    // lowered, and before the first row is looked up in it.
    restoringBrowseState_ = true;
    std::vector<ProjectFolder> stack = browseStack_;
    stack.insert(stack.end(), segment.begin(), segment.end());
    setBrowseStack(std::move(stack));
    setQuery(browsePath());
    restoringBrowseState_ = false;

    rebuildItems(false);
    scrollSelectionIntoView_ = true;
    setSelectionID(firstSelectableItemID());
    setFocusedPanel(FocusPanel::projects);
    requestFocusSearchEnd();
}

std::vector<ProjectFolder> AppState::parentTrail(const ProjectFolder& folder) {
    PassScope scope(*this);
    const std::string target = canonicalPath(folder.absolutePath);
    const auto location = owningRoot(folder);
    const std::string base =
        location ? canonicalPath(location->rootDir) : innermostHolder(*this, config_.individualFolders, target);
    if (!location && base.empty()) return {};
    // A folder that is the base itself has nothing above it to show, and one outside the base
    // cannot be reached from it.
    if (target == base || !isPathWithin(target, base)) return {};

    const std::optional<std::string> rootID = location ? std::optional(location->id) : std::nullopt;
    std::vector<ProjectFolder> collected = foldersUpTo(*this, parentPath(folder.absolutePath), base, rootID);
    // The folders were collected innermost first, but the browse stack runs outermost first: for
    // /p/a/b/c in location /p, b and a turn into a and b.
    return {collected.rbegin(), collected.rend()};
}

void AppState::browseBack() {
    if (browseStack_.empty()) return;
    std::optional<BrowseHistoryEntry> entry;
    if (!browseHistory_.empty()) {
        entry = std::move(browseHistory_.back());
        browseHistory_.pop_back();
    }
    restoringBrowseState_ = true;
    if (entry) {
        setBrowseStack(entry->stack);
    } else {
        // Without a history entry only the innermost folder is dropped, and browsePath below then
        // gives the query for the shortened stack.
        setBrowseStack(std::vector<ProjectFolder>(browseStack_.begin(), browseStack_.end() - 1));
    }
    setQuery(entry ? entry->query : browsePath());
    restoringBrowseState_ = false;

    rebuildItems(false);
    scrollSelectionIntoView_ = true;
    // The first row is the default; the row that was selected before browsing replaces it only if
    // the rebuilt list still has it.
    setSelectionID(firstSelectableItemID());
    if (entry && entry->selectionID)
        for (const auto& item : cachedItems())
            if (item.id() == *entry->selectionID) {
                setSelectionID(entry->selectionID);
                break;
            }
    setFocusedPanel(FocusPanel::projects);
    requestFocusSearchEnd();
}

std::optional<std::string> AppState::browseTitle() const {
    if (browseStack_.empty()) return std::nullopt;
    const ProjectFolder& folder = browseStack_.back();
    auto location = root(folder.rootID);
    if (!location) location = rootForPath(folder.absolutePath);
    if (!location) return abbreviatingTilde(folder.absolutePath);
    const std::string base = expandingTilde(location->rootDir);
    // The added slash keeps /p/app from matching /p/application. The comparison is by text, so a
    // path spelled outside the location's folder is shown as a plain path, as is the location's
    // own folder.
    if (!folder.absolutePath.starts_with(base + "/")) return abbreviatingTilde(folder.absolutePath);
    std::string title = location->displayName();
    title += " \u203a ";
    for (const char c : folder.absolutePath.substr(base.size() + 1)) {
        if (c == '/') {
            title += " \u203a ";
        } else {
            title += c;
        }
    }
    return title;
}

void AppState::resetLauncherState() {
    setQuery("");
    setBrowseStack({});
    setScope(Scope::all());
    setOverlay(std::nullopt);
    setFocusedPanel(FocusPanel::projects);
    scrollSelectionIntoView_ = true;
    // Chosen last, because the first row depends on the query, stack and scope set above.
    setSelectionID(firstSelectableItemID());
}

// The list is checked as well as the locations, since individual folders can fill it without any
// location. An active favourites filter can empty it too, so that case does not count.
bool AppState::showsEmptyState() const {
    return config_.roots.empty() && !favoritesOnly_ && scope_.isAll() && browseStack_.empty() &&
           searchWords(query_).empty() && cachedItems().empty();
}

bool AppState::offerAddLocationIfEmpty(KeyCombo modifiers) {
    if (!modifiers.isEmpty() || overlay_ || !showsEmptyState()) return false;
    setOverlay(Overlay{Overlay::EditRoot{}});
    return true;
}

}  // namespace stackyard
