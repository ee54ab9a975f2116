// What the launcher list shows for what the person typed: the ranked search with its create
// row, the "Recently Opened" and "All projects" sections, a location's or a browsed folder's
// projects, and the favourites.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include <glib.h>

#include "core/FolderNaming.hpp"
#include "core/Paths.hpp"
#include "core/Unicode.hpp"
#include "state/AppState.hpp"
#include "state/LookupPass.hpp"
#include "state/Overloaded.hpp"

namespace stackyard {

namespace {

constexpr std::string_view recentlyOpenedTitle = "Recently Opened";
constexpr std::string_view allProjectsTitle = "All projects";
constexpr std::string_view newProjectSubtitle = "Start a new project with this name";

// The local path of a file URL ("file:///tmp/x", any case of "file:"), percent escapes
// decoded; nothing when the text is no usable file URL.
std::optional<std::string> filePathOfURL(const std::string& url) {
    gchar* path = g_filename_from_uri(url.c_str(), nullptr, nullptr);
    if (!path) return std::nullopt;
    std::string result(path);
    g_free(path);
    return result;
}

// The row of one of the known projects, sharing its folder with them.
ListItem knownProjectRow(const std::shared_ptr<const std::vector<ProjectFolder>>& known, std::size_t index) {
    return ListItem::project(std::shared_ptr<const ProjectFolder>(known, &(*known)[index]));
}

}  // namespace

std::optional<std::string> typedAbsolutePath(std::string_view text) {
    const std::string trimmed(unicode::trimmingWhiteSpace(text));
    if (trimmed.empty()) return std::nullopt;
    std::optional<std::string> path;
    if (trimmed.size() >= 7 && g_ascii_strncasecmp(trimmed.c_str(), "file://", 7) == 0) path = filePathOfURL(trimmed);
    if (!path) {
        if (trimmed != "~" && !trimmed.starts_with('/') && !trimmed.starts_with("~/")) return std::nullopt;
        path = expandingTilde(trimmed);
    }
    return standardizedPath(*path);
}

std::vector<ProjectFolder> recentlyOpenedProjects(const std::vector<ProjectFolder>& projects, const RecentsMap& recents,
                                                  std::size_t limit, NameMemo* memo) {
    std::vector<ProjectFolder> opened;
    for (const auto& project : projects)
        if (auto it = recents.find(project.absolutePath); it != recents.end() && it->second.lastOpenedAt)
            opened.push_back(project);
    sortProjectsByLastOpened(opened, recents, memo);
    if (opened.size() > limit) opened.resize(limit);
    return opened;
}

std::vector<ProjectFolder> AppState::favoriteProjects() {
    PassScope scope(*this);
    std::vector<ProjectFolder> favourites;
    for (const auto& project : passKnownProjects())
        if (isFavoriteProject(project)) favourites.push_back(project);
    sortProjectsByRecency(favourites, recentEntriesByProjectPath(favourites, passExistingRecents()), &nameMemo_);
    return favourites;
}

void AppState::sortByRelevance(std::vector<ProjectFolder>& projects, const SearchQuery& query) {
    sortProjectsByRelevance(projects, query, favoritePaths(projects),
                            recentEntriesByProjectPath(projects, passExistingRecents()), &nameMemo_);
}

std::shared_ptr<const std::vector<ListItem>> AppState::searchItems() {
    PassScope scope(*this);
    const auto made = [](std::vector<ListItem> rows) {
        return std::make_shared<const std::vector<ListItem>>(std::move(rows));
    };
    if (browseStack_.empty())
        if (auto path = typedAbsolutePath(query_)) {
            if (auto project = projectFolderForPath(*path)) return made({ListItem::project(std::move(*project))});
            return made({ListItem::addFolder(abbreviatingTilde(*path))});
        }
    if (query_.find('/') != std::string::npos) return made(typedPathItems());

    const SearchQuery search(query_);
    if (!browseStack_.empty()) return made(browsedFolderRows(search));
    if (scope_.isAll()) return search.words.empty() ? passSectionedRows() : made(rankedSearchRows(search));
    if (auto location = root(scope_.rootID)) return made(scopedLocationRows(*location, search));
    return made({});
}

std::vector<ListItem> AppState::rankedSearchRows(const SearchQuery& search) {
    // Ranked as indices into the known projects, through their standing worked out once for as
    // long as they are kept: only the rows themselves are copied.
    const auto ranked = rankByRelevance(passKnownSearchable(), passKnownStanding(), search);
    std::vector<ListItem> rows;
    rows.reserve(ranked.size() + 1);
    // The create row stays even when a project already has this name: Return on it reuses it.
    rows.push_back(ListItem::create(query_, slugify(query_), std::string(newProjectSubtitle)));
    for (const std::size_t i : ranked) rows.push_back(knownProjectRow(pass().knownProjects, i));
    return rows;
}

std::shared_ptr<const std::vector<ListItem>> AppState::passSectionedRows() {
    passKnownProjects();
    const bool kept = knownProjectsMemo_ && knownProjectsMemo_->known == pass().knownProjects;
    if (kept && knownProjectsMemo_->sectionedRows) return knownProjectsMemo_->sectionedRows;
    auto rows = std::make_shared<const std::vector<ListItem>>(sectionedRows());
    if (kept) knownProjectsMemo_->sectionedRows = rows;
    return rows;
}

std::vector<ListItem> AppState::sectionedRows() {
    const auto& candidates = passKnownProjects();
    // The opened ones are marked in the links, in the known projects' order: only they are
    // copied and sorted by their last opening.
    const auto& links = passKnownLinks();
    std::vector<std::size_t> opened;
    for (std::size_t i = 0; i < links.size(); ++i)
        if (links[i].lastOpenedAt) opened.push_back(i);
    std::vector<ProjectFolder> openedProjects;
    openedProjects.reserve(opened.size());
    for (const std::size_t i : opened) openedProjects.push_back(candidates[i]);
    const auto recent = recentlyOpenedProjects(openedProjects, passKnownRecents(), maxRecentlyOpened, &nameMemo_);

    // The known projects hold each folder once, so a recent one is left out of the rest by its
    // index, or by its own path should it be a copy.
    std::vector<char> isRecent(candidates.size(), 0);
    std::unordered_set<std::string_view> recentCopies;

    std::vector<ListItem> rows;
    rows.reserve(candidates.size() + 2);
    if (!recent.empty()) {
        rows.push_back(ListItem::header(std::string(recentlyOpenedTitle)));
        // Their rows share the known projects' folders too, found among the opened ones.
        for (const auto& project : recent) {
            const auto at = std::find_if(opened.begin(), opened.end(), [&](std::size_t i) {
                return candidates[i].absolutePath == project.absolutePath;
            });
            if (at != opened.end()) {
                isRecent[*at] = 1;
                rows.push_back(knownProjectRow(pass().knownProjects, *at));
            } else {
                recentCopies.insert(project.absolutePath);
                rows.push_back(ListItem::project(project));
            }
        }
    }
    // The rest by name: the whole collection's name order, without the recent ones.
    const auto& names = passKnownNameOrder();
    const std::size_t restStart = rows.size();
    rows.push_back(ListItem::header(std::string(allProjectsTitle)));
    for (const std::size_t i : names.order)
        if (!isRecent[i] && (recentCopies.empty() || !recentCopies.count(candidates[i].absolutePath)))
            rows.push_back(knownProjectRow(pass().knownProjects, i));
    if (rows.size() == restStart + 1) rows.pop_back();
    return rows;
}

std::vector<ListItem> AppState::browsedFolderRows(const SearchQuery& search) {
    std::vector<ProjectFolder> matches;
    for (auto& child : subfolders(browseStack_.back()))
        if (nameMemo_.matches(child.folderName, search.words)) matches.push_back(std::move(child));
    if (search.words.empty()) {
        sortProjectsByDate(matches);
    } else {
        sortByRelevance(matches, search);
    }
    return locationRows(matches, root(browseStack_.back().rootID));
}

std::vector<ListItem> AppState::scopedLocationRows(const RootConfig& location, const SearchQuery& search) {
    std::vector<ProjectFolder> matches;
    for (const auto& project : scanLocation(location))
        if (nameMemo_.matches(project.folderName, search.words)) matches.push_back(project);
    if (!search.words.empty()) sortByRelevance(matches, search);
    return locationRows(matches, location);
}

std::shared_ptr<const std::vector<ListItem>> AppState::applyFavoritesOnly(
    std::shared_ptr<const std::vector<ListItem>> items) {
    if (!favoritesOnly_) return items;
    PassScope scope(*this);
    std::vector<ListItem> kept;
    const ListItem* pendingHeader = nullptr;
    for (const auto& item : *items) {
        if (item.isHeader()) {
            pendingHeader = &item;
            continue;
        }
        const ProjectFolder* folder = item.folder();
        if (!folder || !isFavoriteProject(*folder)) continue;
        if (pendingHeader) {
            kept.push_back(*pendingHeader);
            pendingHeader = nullptr;
        }
        kept.push_back(item);
    }
    return std::make_shared<const std::vector<ListItem>>(std::move(kept));
}

}  // namespace stackyard
