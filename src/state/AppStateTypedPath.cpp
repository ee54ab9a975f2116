// A query with "/" read as a path of folder names below where the person stands: the folders
// it names and the ones below them, and the choices for creating the typed path. Also the
// rows of one location's list with the create row in front.
#include <algorithm>
#include <unordered_set>

#include "core/FolderNaming.hpp"
#include "core/Paths.hpp"
#include "core/Unicode.hpp"
#include "state/AppState.hpp"
#include "state/LookupPass.hpp"

namespace stackyard {

namespace {

constexpr std::string_view invalidComponentTitle = "Enter a folder name between each slash";
constexpr std::string_view createPathTitle = "Create this path";
constexpr std::string_view matchingFoldersTitle = "Matching folders";
constexpr std::string_view matchingFoldersHint = "Choose a folder or keep typing";
constexpr std::string_view noMatchingSubfolders = "No matching subfolders";
constexpr std::string_view noMatchingFolder = "No matching folder";
constexpr std::string_view chooseLocationSubtitle = "Create this path \u00b7 Choose a location\u2026";

using Trail = std::vector<ProjectFolder>;

std::string createInSubtitle(const std::string& place) { return "Create in " + place + "\u2026"; }

// The result has at least one element, and a trailing slash leaves an empty last one: "a/b/" gives
// "a", "b" and "", and empty text gives one empty part. typedPathItems relies on both.
std::vector<std::string> splitAtSlashes(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = text.find('/', start);
        parts.emplace_back(unicode::trimmedSpacesAndTabs(text.substr(start, slash - start)));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return parts;
}

bool holdsControlOrFormat(std::string_view text) {
    for (const auto c : unicode::codePoints(text))
        if (unicode::isControlOrFormat(c)) return true;
    return false;
}

// A component that can name a folder of the path: not empty, ".", ".." or "~…", no control
// or format characters, and at least one word to match folders by.
bool isValidComponent(const std::string& component) {
    return !component.empty() && component != "." && component != ".." && !component.starts_with('~') &&
           !holdsControlOrFormat(component) && !searchWords(component).empty();
}

// Joins from index `from` on: a, b, c with 1 gives "b/c", and an index at or past the end gives
// empty text.
std::string joined(const std::vector<std::string>& parts, std::size_t from = 0) {
    std::string out;
    for (std::size_t i = from; i < parts.size(); ++i) {
        if (i > from) out += '/';
        out += parts[i];
    }
    return out;
}

// `path` must already be resolved, as the entries are resolved here before the comparison.
bool individualFoldersHold(const std::vector<IndividualFolderConfig>& entries, const std::string& path,
                           AppState& state) {
    for (const auto& entry : entries)
        if (isPathWithin(path, state.canonicalPath(entry.path))) return true;
    return false;
}

// A typed name a new folder can be given: something besides spaces, not hidden, no control
// characters.
bool canNameNewFolder(const std::string& component) {
    // Stricter than isValidComponent about hidden names: ".notes" can still match existing
    // folders, but no choice to create it is offered.
    const std::string_view trimmed = unicode::trimmedSpacesAndTabs(component);
    return !containsControlCharacters(component) && !trimmed.empty() && !trimmed.starts_with('.') &&
           component.find('/') == std::string::npos;
}

// Where a typed path is planned: below the browsed folder or the location's folder, else in the
// location of the folder its parents name, from that location's own folder.
struct PathPlanning {
    std::optional<std::string> base;
    std::optional<RootConfig> location;
};

// The browsed folder comes before the location, with that location still passed along as its
// owner. In the third case `base` stays empty and the location comes from the outermost resolved
// folder. With none of the three there is no location, so pathCreateChoices makes no plan.
PathPlanning pathPlanning(const AppState& state, const std::optional<ProjectFolder>& browsedFolder,
                          const std::optional<RootConfig>& location, const std::vector<ProjectFolder>& resolved) {
    if (browsedFolder) return {.base = browsedFolder->absolutePath, .location = location};
    if (location) return {.base = expandingTilde(location->rootDir), .location = location};
    if (!resolved.empty()) return {.location = state.root(resolved.front().rootID)};
    return {};
}

std::string slugPreview(const std::vector<std::string>& components) {
    std::vector<std::string> slugs;
    slugs.reserve(components.size());
    // Each name is turned into a slug by itself, so the slashes between them remain separators in
    // the preview.
    for (const auto& component : components) slugs.push_back(slugify(component));
    return joined(slugs);
}

std::string createSubtitle(const std::optional<ProjectFolder>& browsedFolder,
                           const std::optional<RootConfig>& location) {
    if (browsedFolder) return createInSubtitle(browsedFolder->path);
    if (location) return createInSubtitle(location->displayName());
    return std::string(chooseLocationSubtitle);
}

// The typed names below the resolved folder, planned inside it: offered when the literal path
// would lead somewhere else (the folder was matched by its search form).
std::optional<ListItem> resolvedFolderChoice(AppState& state, const std::vector<std::string>& components,
                                             const std::vector<ProjectFolder>& resolved,
                                             const std::optional<ProjectCreator::Plan>& plan) {
    // `resolved` must not be empty; pathCreateChoices returns before the call when it is.
    const ProjectFolder& resolvedFolder = resolved.back();
    const auto owner = state.owningRoot(resolvedFolder);
    if (!owner) return std::nullopt;
    // Only the names below the resolved folder remain. For "app/x/y" where app was found but x was
    // not, `resolved` has one folder and the rest is "x/y".
    const std::string rest = joined(components, resolved.size());
    const auto inside = state.nestedDestinationPlan(rest, *owner, resolvedFolder.absolutePath);
    // The choice would add nothing if it led to the same path as the literal plan, or if its
    // destination is already there.
    if (!inside || (plan && inside->absolutePath == plan->absolutePath) || inside->existing) return std::nullopt;
    return ListItem::pathCreate({
        .name = rest,
        .rootID = owner->id,
        .baseDirectory = resolvedFolder.absolutePath,
        .preview = abbreviatingTilde(inside->absolutePath),
        .subtitle = createInSubtitle(resolvedFolder.path),
        .requiresSelection = false,
    });
}

std::vector<ListItem> createPathSection(const std::vector<ListItem>& choices) {
    // No choices means no header either, so the title never stands alone.
    if (choices.empty()) return {};
    std::vector<ListItem> rows{ListItem::header(std::string(createPathTitle))};
    rows.insert(rows.end(), choices.begin(), choices.end());
    return rows;
}

}  // namespace

// Judged by the resolved path: a folder listed in a location but linked to somewhere outside it is
// not in place. A folder without a known location is measured against the individual folders
// instead.
bool AppState::inPlace(const ProjectFolder& folder) {
    const std::string path = canonicalPath(folder.absolutePath);
    if (auto location = root(folder.rootID)) return isPathWithin(path, canonicalPath(location->rootDir));
    return individualFoldersHold(config_.individualFolders, path, *this);
}

// The names typed first are matched against this list. A browsed folder offers its subfolders, a
// location its own projects, and otherwise all locations and individual folders are pooled, with
// folders reached by several ways reduced to one.
std::vector<ProjectFolder> AppState::topLevelCandidates(const std::optional<ProjectFolder>& browsedFolder,
                                                        const std::optional<RootConfig>& location) {
    if (browsedFolder) return subfolders(*browsedFolder);
    auto inPlaceListing = [&](const RootConfig& root) {
        std::vector<ProjectFolder> projects = scanLocation(root);
        std::erase_if(projects, [&](const ProjectFolder& p) { return !inPlace(p); });
        return projects;
    };
    if (location) return inPlaceListing(*location);
    std::vector<ProjectFolder> all;
    for (const auto& root : config_.roots) {
        auto projects = inPlaceListing(root);
        all.insert(all.end(), std::make_move_iterator(projects.begin()), std::make_move_iterator(projects.end()));
    }
    for (const auto& project : passIndividualFolderProjects())
        if (inPlace(project)) all.push_back(project);
    return uniqueProjectsByCanonicalPath(std::move(all));
}

// Three tests from strict to loose, and the first that finds anything decides. With folders "app"
// and "app-old", typing "app" gives just "app", so a name typed in full is not made ambiguous by
// longer ones.
std::vector<ProjectFolder> AppState::matchingFolders(const std::string& component,
                                                     const std::vector<ProjectFolder>& folders) {
    std::vector<ProjectFolder> exact;
    for (const auto& folder : folders)
        if (folder.folderName == component) exact.push_back(folder);
    if (!exact.empty()) return exact;

    // The search forms come from the memo: a typed path matches every project again at each
    // keystroke.
    const SearchQuery search(component);
    // An empty form would equal the empty form of unrelated names, so this test is skipped and the
    // words decide.
    if (!search.form.empty()) {
        std::vector<ProjectFolder> sameForm;
        for (const auto& folder : folders) {
            const SearchableName& name = nameMemo_.searchable(folder.folderName);
            if (name.form == search.form || name.titleForm == search.form) sameForm.push_back(folder);
        }
        if (!sameForm.empty()) return sameForm;
    }

    std::vector<ProjectFolder> byWords;
    for (const auto& folder : folders)
        if (nameMemo_.matches(folder.folderName, search.words) || nameMemo_.matches(folder.visibleName(), search.words))
            byWords.push_back(folder);
    return byWords;
}

// What the typed parent names lead to: every trail of folders they fit, outermost first, and
// the last trail while there was only one.
struct AppState::TypedParents {
    // It starts with one empty trail, which stands for the top level. With no parents typed there
    // is thus still one trail to work from, and an empty list means that the parents fit nothing.
    std::vector<Trail> trails{Trail{}};
    Trail resolved;
    bool ambiguous = false;
};

// Each trail grows by one folder per match and is dropped if nothing fits. With trails [a] and
// [b], and a src in both, the result is [a, src] and [b, src].
std::vector<std::vector<ProjectFolder>> AppState::extendTrails(const std::string& component,
                                                               const std::vector<Trail>& trails,
                                                               const std::vector<ProjectFolder>& topLevel) {
    // Shared by all trails of this step, so a folder counts once however many trails reach it;
    // otherwise a link to the same folder would make a path look ambiguous.
    std::unordered_set<std::string> seen;
    std::vector<Trail> next;
    for (const auto& trail : trails) {
        const auto children = trail.empty() ? topLevel : subfolders(trail.back());
        for (auto& match : matchingFolders(component, children)) {
            // A folder reached twice (through a link, say) extends only the first trail.
            if (!seen.insert(canonicalPath(match.absolutePath)).second) continue;
            Trail longer = trail;
            longer.push_back(std::move(match));
            next.push_back(std::move(longer));
        }
    }
    return next;
}

AppState::TypedParents AppState::resolveTypedParents(const std::vector<std::string>& parents,
                                                     const std::vector<ProjectFolder>& topLevel) {
    TypedParents typed;
    for (const auto& component : parents) {
        typed.trails = extendTrails(component, typed.trails, topLevel);
        // When a name fits nothing, `resolved` keeps the folders found before it, and the names
        // below them can still be offered for creation.
        if (typed.trails.empty()) break;
        // Once set, this stays set. If "app" fits two folders and only one of them holds "src",
        // "app/src/" ends with a single trail but is still ambiguous, and `resolved` stays empty.
        if (typed.trails.size() != 1) typed.ambiguous = true;
        if (!typed.ambiguous) typed.resolved = typed.trails.front();
    }
    return typed;
}

void AppState::appendMatchingFolderRows(std::vector<ListItem>& rows, const std::vector<Trail>& trails,
                                        const std::string& lastParent) {
    rows.push_back(ListItem::header(std::string(matchingFoldersTitle), std::string(matchingFoldersHint)));
    std::vector<ProjectFolder> candidates;
    candidates.reserve(trails.size());
    // trail.back() needs a folder in each trail. That holds because this is called with two or
    // more trails, which arise only after at least one parent name has extended them.
    for (const auto& trail : trails) candidates.push_back(trail.back());
    sortByRelevance(candidates, SearchQuery(lastParent));
    // Recorded before the rows are built: sorting has broken the match between candidates and
    // trails, so the loop below finds each candidate's parents by its path. browseInto uses the
    // same record when the row is entered.
    for (const auto& trail : trails)
        typedParentTrails_[trail.back().absolutePath] = Trail(trail.begin(), trail.end() - 1);
    for (auto& candidate : candidates) {
        std::string completion = browsePath();
        for (const auto& folder : typedParentTrails_[candidate.absolutePath]) completion += folder.folderName + "/";
        // The completion is the query that leads into the folder: for parent a and candidate b,
        // "a/b/" follows the browse path. It must be finished before the candidate is moved into
        // its row.
        completion += candidate.folderName + "/";
        rows.push_back(ListItem::pathFolder(std::move(candidate), std::move(completion)));
    }
}

std::vector<ProjectFolder> AppState::matchingSubfolders(const std::vector<ProjectFolder>& children,
                                                        const std::string& lastComponent,
                                                        const SearchQuery& lastSearch) {
    std::vector<ProjectFolder> matches;
    for (const auto& child : children)
        if (nameMemo_.matches(child.folderName, lastSearch.words)) matches.push_back(child);
    // With nothing typed after the last slash there is nothing to rank by, so the date decides the
    // order.
    if (lastComponent.empty()) {
        sortProjectsByDate(matches);
    } else {
        sortByRelevance(matches, lastSearch);
    }
    return matches;
}

bool AppState::appendTrailHeadRows(std::vector<ListItem>& rows, const std::vector<Trail>& trails,
                                   const std::vector<ProjectFolder>& topLevel,
                                   const std::optional<ProjectFolder>& browsedFolder,
                                   const std::string& lastComponent) {
    const SearchQuery lastSearch(lastComponent);
    bool headerShown = false;
    for (const auto& trail : trails) {
        // An empty trail means that no parents were typed below the browsed folder, so that folder
        // heads the section and `topLevel` already holds its subfolders.
        const std::optional<ProjectFolder> head = trail.empty() ? browsedFolder : std::optional(trail.back());
        if (!head) continue;
        std::vector<ProjectFolder> matches =
            matchingSubfolders(trail.empty() ? topLevel : subfolders(*head), lastComponent, lastSearch);
        // With several trails the ones without matches are left out; a single trail keeps its
        // header, which then says that no subfolder matches.
        if (matches.empty() && trails.size() >= 2) continue;
        rows.push_back(
            ListItem::header(head->path, matches.empty() ? std::string(noMatchingSubfolders) : std::string()));
        headerShown = true;
        for (auto& match : matches) {
            // Kept so that browseInto can put the typed parents on the stack. The trail leaves out
            // the browsed folder, which is on the stack already. The path is read here before the
            // match is moved into its row.
            typedParentTrails_[match.absolutePath] = trail;
            rows.push_back(ListItem::project(std::move(match)));
        }
    }
    return headerShown;
}

std::vector<ListItem> AppState::typedPathItems() {
    PassScope scope(*this);
    const std::vector<std::string> parts = splitAtSlashes(queryBelowBrowsePath());
    const std::string lastComponent = parts.back();
    const std::vector<std::string> parents(parts.begin(), parts.end() - 1);
    // The last part is a name only if something follows the last slash: "a/b" has parent a and
    // components a, b, while "a/b/" has both as parents and as components.
    const std::vector<std::string> components = lastComponent.empty() ? parents : parts;
    // One bad name stops the whole path, so "a//b" shows just the hint. No components at all
    // passes: that is a browsed folder with nothing typed below it, whose subfolders are then
    // listed.
    if (!std::ranges::all_of(components, isValidComponent))
        return {ListItem::header(std::string(invalidComponentTitle))};

    std::optional<ProjectFolder> browsedFolder;
    if (!browseStack_.empty()) browsedFolder = browseStack_.back();
    std::optional<RootConfig> location = browsedFolder ? owningRoot(*browsedFolder) : root(scope_.rootID);
    // The scope names a location that is no longer configured, so there is nothing to list.
    if (!browsedFolder && !location && !scope_.isAll()) return {};
    const std::vector<ProjectFolder> topLevel = topLevelCandidates(browsedFolder, location);
    // Only the parents are resolved to folders; the last component filters what lies below them.
    const TypedParents typed = resolveTypedParents(parents, topLevel);

    const auto choices = pathCreateChoices(components, lastComponent, browsedFolder, location, typed.resolved,
                                           !typed.trails.empty(), typed.ambiguous);
    // Among several fitting folders the choices to create come first, under their own header.
    std::vector<ListItem> rows = typed.ambiguous ? createPathSection(choices) : choices;
    if (lastComponent.empty() && typed.trails.size() >= 2) {
        // Several folders fit the typed parents: offer them to browse into.
        appendMatchingFolderRows(rows, typed.trails, parents.back());
        return rows;
    }
    const bool headerShown = appendTrailHeadRows(rows, typed.trails, topLevel, browsedFolder, lastComponent);
    // The choices to create are enough for a plain path whose last name matches nothing. The
    // notice appears when no section was shown and the path is ambiguous, ends in a slash or has
    // no rows at all.
    if (!headerShown && (typed.ambiguous || lastComponent.empty() || rows.empty()))
        rows.push_back(ListItem::header(std::string(noMatchingFolder)));
    return rows;
}

std::vector<ListItem> AppState::pathCreateChoices(const std::vector<std::string>& components,
                                                  const std::string& lastComponent,
                                                  const std::optional<ProjectFolder>& browsedFolder,
                                                  const std::optional<RootConfig>& location,
                                                  const std::vector<ProjectFolder>& resolved, bool hasTrails,
                                                  bool ambiguous) {
    // One name that cannot be given to a new folder withdraws every choice, as the path is created
    // as a whole.
    if (components.empty() || !std::ranges::all_of(components, canNameNewFolder)) return {};
    // A browsed folder outside every location has no location to plan the new folders in.
    if (browsedFolder && !location) return {};

    PassScope scope(*this);
    const std::string relativePath = joined(components);
    const PathPlanning planning = pathPlanning(*this, browsedFolder, location, resolved);
    std::optional<ProjectCreator::Plan> plan;
    if (planning.location) plan = nestedDestinationPlan(relativePath, *planning.location, planning.base);

    // True when the typed path leads to the one folder already found, or when no plan could be
    // made. With a trailing slash, "app/" that resolves to /p/app and is planned at /p/app is a
    // step into that folder, so no choice to create is offered.
    const bool namesResolvedFolder =
        hasTrails && !ambiguous && (!plan || (!resolved.empty() && plan->absolutePath == resolved.back().absolutePath));
    // A known location that yields no plan gives no choice. Without a location the choice remains,
    // and its subtitle asks for one.
    if (location && !plan) return {};
    if (lastComponent.empty() && namesResolvedFolder) return {};

    std::vector<ListItem> choices;
    // The location worked out from the parents serves only the plan: `rootID` is set just for a
    // location in scope or one that owns the browsed folder. A trailing slash or an ambiguous path
    // makes the choice one that must be picked on purpose, so selectedItem does not fall back to
    // it.
    choices.push_back(ListItem::pathCreate({
        .name = relativePath,
        .rootID = location ? std::optional(location->id) : std::nullopt,
        .baseDirectory = planning.base,
        .preview = slugPreview(components),
        .subtitle = createSubtitle(browsedFolder, location),
        .requiresSelection = lastComponent.empty() || ambiguous,
    }));
    // The second choice needs one clear folder to go inside and a last name to create there.
    if (ambiguous || resolved.empty() || lastComponent.empty()) return choices;
    if (auto inside = resolvedFolderChoice(*this, components, resolved, plan)) choices.push_back(std::move(*inside));
    return choices;
}

// The projects keep the order the caller gave them. The create row goes in front only when there
// is a location to create in and the query is more than spaces and tabs.
std::vector<ListItem> AppState::locationRows(const std::vector<ProjectFolder>& projects,
                                             const std::optional<RootConfig>& location) const {
    std::vector<ListItem> rows;
    rows.reserve(projects.size() + 1);
    const std::string trimmed(unicode::trimmedSpacesAndTabs(query_));
    if (location && !trimmed.empty()) {
        const std::string slug = slugify(trimmed);
        // Compared without regard to case, so for the slug "my-app" a folder "My-App" counts as
        // existing. This changes only the subtitle; the row is offered either way.
        const std::string wanted = unicode::lowercased(slug);
        bool exists = false;
        for (const auto& project : projects)
            if (unicode::lowercased(project.folderName) == wanted) exists = true;
        rows.push_back(ListItem::create(trimmed, slug,
                                        std::string(exists ? "Open existing" : "Create") + " in " + location->name));
    }
    for (const auto& project : projects) rows.push_back(ListItem::project(project));
    return rows;
}

}  // namespace stackyard
