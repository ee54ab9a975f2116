/*
 * Plans and makes project folders in two ways: a flat name directly under one base folder, or a
 * typed path of several pieces. The flat way runs planFlat, which scans the base and records an
 * existing folder or a refusal, and createPlanned then acts on that plan, so the disk is written
 * only in the second step. The nested way checks the typed pieces first, then walks down from the
 * base matching pieces to entries, and returns the folders still to be made without making them.
 * Flat planning reports refusals as values, while nested planning throws PathFailure. The helpers
 * at the top decide which names count as equal.
 */
#include "core/ProjectCreator.hpp"

#include <cerrno>
#include <chrono>
#include <system_error>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/FileIO.hpp"
#include "core/FolderNaming.hpp"
#include "core/Paths.hpp"
#include "core/TemplateStore.hpp"
#include "core/Unicode.hpp"

namespace stackyard {

namespace {

constexpr std::size_t kMaxNameBytes = 255;   // one folder name on disk
constexpr std::size_t kMaxPathBytes = 1023;  // a whole path on disk

constexpr const char* kEnterRelativePath = "Enter a relative path with a folder name between each slash.";
constexpr const char* kNeedsLetterOrNumber = "Each folder name needs a letter or number and must fit on disk.";
constexpr const char* kChooseFolderInside = "Choose an available folder inside this location.";
constexpr const char* kPathTooLong = "The project path is too long for this location.";
constexpr const char* kNameTooLong = "That name is too long for a folder: its folder name can have at most 255 bytes.";
// Flat plans measure the whole path against this limit and nested plans against kMaxPathBytes, so
// the two accept different lengths.
constexpr std::size_t kMaxFlatPathBytes = 4095;  // PATH_MAX less its NUL: what mkdir accepts

std::string fileAlreadyThere(const std::string& name) { return "A file named " + name + " is already there"; }
std::string leadsOutside(const std::string& name) { return "\u201C" + name + "\u201D leads outside this location."; }
std::string ambiguous(const std::string& name) {
    return "More than one name matches \u201C" + name + "\u201D. Use its exact spelling.";
}

// Equal as the person reads them: canonically equivalent texts are the same name.
bool sameName(std::string_view a, std::string_view b) { return a == b || unicode::canonicallyEqual(a, b); }
bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    return sameName(unicode::lowercased(a), unicode::lowercased(b));
}

// A typed piece keeps both forms because matching tries the typed name before the slug, while a
// folder that has to be made takes the slug.
struct Component {
    std::string name;  // as typed, trimmed
    std::string slug;
};

Component checkPathComponent(std::string_view piece) {
    const auto name = folderNameComponent(piece);
    if (!name || name->front() == '~') throw ProjectCreator::PathFailure(kEnterRelativePath);
    std::string slug = slugify(*name);
    // The limit is in bytes, not characters: a slug of 255 bytes passes and one of 256 is refused.
    if (slug.empty() || slug.size() > kMaxNameBytes) throw ProjectCreator::PathFailure(kNeedsLetterOrNumber);
    return {*name, std::move(slug)};
}

// The one candidate, nothing for none, or the ambiguity failure for several.
std::optional<std::string> singleMatch(const std::vector<const std::string*>& candidates, const std::string& name) {
    if (candidates.empty()) return std::nullopt;
    if (candidates.size() > 1) throw ProjectCreator::PathFailure(ambiguous(name));
    return *candidates.front();
}

// The pointers lead into `entries`, so they hold only while that vector lives unchanged;
// singleMatch copies the chosen name out.
template <typename Test>
std::vector<const std::string*> entriesWhere(const std::vector<std::string>& entries, Test test) {
    std::vector<const std::string*> out;
    for (const auto& entry : entries)
        if (test(entry)) out.push_back(&entry);
    return out;
}

// Two passes, so a byte-for-byte match wins even when a canonically equivalent spelling is listed
// before it.
std::optional<std::string> exactEntry(const std::vector<std::string>& entries, const std::string& text) {
    for (const auto& entry : entries)
        if (entry == text) return entry;
    for (const auto& entry : entries)
        if (sameName(entry, text)) return entry;
    return std::nullopt;
}

// The entry a typed piece refers to: the exact name, the name in any case, the exact slug,
// the slug in any case, then a visible entry with the same slug.
std::optional<std::string> matchExistingEntry(const Component& piece, const std::vector<std::string>& entries) {
    // Exact spelling comes first because it settles what would otherwise be ambiguous. With "Site"
    // and "SITE" on disk, typing "site" fails in the next step as two matches; with "site" there
    // as well, it returns here.
    if (auto e = exactEntry(entries, piece.name)) return e;
    if (auto e = singleMatch(
            entriesWhere(entries, [&](const std::string& x) { return sameNameIgnoringCase(x, piece.name); }),
            piece.name))
        return e;
    if (auto e = exactEntry(entries, piece.slug)) return e;
    // The slug does the matching, but an ambiguity is reported under the name as typed, which is
    // what the person recognises.
    if (auto e = singleMatch(
            entriesWhere(entries, [&](const std::string& x) { return sameNameIgnoringCase(x, piece.slug); }),
            piece.name))
        return e;
    // Both sides are slugs here, so an entry whose raw name differs from the typed text can still
    // match. Hidden entries take part in the earlier steps but not in this one.
    return singleMatch(
        entriesWhere(entries,
                     [&](const std::string& x) { return x.front() != '.' && sameName(slugify(x), piece.slug); }),
        piece.name);
}

// Every entry of a folder, hidden ones and files included.
std::vector<std::string> allEntries(const std::string& folder) {
    std::error_code error;
    auto names = folderEntryNames(folder, &error);
    // A folder that cannot be listed must stop the plan: taken as empty, it would make existing
    // folders look missing.
    if (!names) throw std::system_error(error, "Can't list " + abbreviatingTilde(folder));
    return std::move(*names);
}

// Compares resolved paths, so a link inside the location that leads elsewhere counts as outside.
// `locationPath` must already be resolved by the caller.
bool isInsideLocation(const std::string& path, const std::string& locationPath, bool equalAllowed) {
    const std::string resolved = resolvedPath(path);
    if (resolved == locationPath) return equalAllowed;
    return isPathStrictlyInside(resolved, locationPath);
}

// Looks at whole components only: "/a/../b" is caught, while "/a/..b" and "/a/.git" pass.
bool hasDotComponent(std::string_view path) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const auto part = path.substr(start, end - start);
        if (part == "." || part == "..") return true;
        start = end + 1;
    }
    return false;
}

// Empty pieces are kept, so "a//b" gives "a", "" and "b", and checkPathComponent gets to judge the
// middle one. The views point into `text`, which must outlive them.
std::vector<std::string_view> splitAtSlashes(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (;;) {
        const size_t slash = text.find('/', start);
        if (slash == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, slash - start));
        start = slash + 1;
    }
}

std::optional<Timestamp> dateOfName(std::string_view folderName) {
    if (auto dated = parseDatedFolderName(folderName)) return dated->date;
    return std::nullopt;
}

}  // namespace

ProjectCreator::Outcome ProjectCreator::create(std::string_view name, const RootConfig& root, bool initGit,
                                               bool writeGitignore, const std::optional<std::string>& templateID,
                                               const TemplateStore& templates,
                                               const std::optional<std::string>& baseDirectory,
                                               std::optional<Timestamp> now) const {
    const auto flat = planFlat(name, root, baseDirectory);
    if (!flat) return Outcome::invalidName();
    return createPlanned(*flat, root, initGit, writeGitignore, templateID, templates, now);
}

std::optional<ProjectCreator::FlatPlan> ProjectCreator::planFlat(
    std::string_view name, const RootConfig& root, const std::optional<std::string>& baseDirectory) const {
    // A given base directory is used as it stands; only the location's own folder has its "~"
    // expanded here.
    const std::string base = baseDirectory ? *baseDirectory : expandingTilde(root.rootDir);
    const std::string slug = slugify(name);
    if (slug.empty()) return std::nullopt;

    FlatPlan flat{.plan = {.folderName = slug, .baseDirectory = base, .absolutePath = joinPath(base, slug)},
                  .siblings = scanner.scan(base, root.id)};
    // The slug is lowercased too, so both sides of the comparison are folded alike. The first
    // match in listing order wins.
    const std::string lowerSlug = unicode::lowercased(slug);
    for (const auto& folder : flat.siblings)
        if (sameName(unicode::lowercased(folder.folderName), lowerSlug)) {
            flat.plan.existing = folder;
            break;
        }
    // An existing folder is resolved through its own path, whose spelling or link target can
    // differ from the slug's, so that plans reaching one folder compare equal.
    flat.plan.canonicalDestination =
        resolvedPath(flat.plan.existing ? flat.plan.existing->absolutePath : flat.plan.absolutePath);
    // Returning before the checks below means a plan never holds both an existing folder and a
    // refusal.
    if (flat.plan.existing) return flat;

    if (slug.size() > kMaxNameBytes)
        flat.refusal = kNameTooLong;
    else if (flat.plan.absolutePath.size() > kMaxFlatPathBytes)
        flat.refusal = kPathTooLong;
    // Anything else under that name (a file, a link to a file, a broken link) is never replaced.
    else if (itemExists(flat.plan.absolutePath))
        flat.refusal = fileAlreadyThere(slug);
    return flat;
}

ProjectCreator::Outcome ProjectCreator::createPlanned(const FlatPlan& flat, const RootConfig& root, bool initGit,
                                                      bool writeGitignore, const std::optional<std::string>& templateID,
                                                      const TemplateStore& templates,
                                                      std::optional<Timestamp> now) const {
    const Plan& plan = flat.plan;
    if (plan.existing) return Outcome::exists(*plan.existing);
    if (flat.refusal) return Outcome::failed(*flat.refusal);

    // Missing parents are made only now, once the plan is known to have no refusal.
    if (!ProjectScanner::isFolder(plan.baseDirectory)) {
        if (const auto ec = createFolders(plan.baseDirectory))
            return Outcome::failed("Can't create " + abbreviatingTilde(plan.baseDirectory) + ": " + ec.message());
    }
    // One mkdir, not "create unless present": a folder that appeared since the scan is
    // someone else's and is not filled.
    if (::mkdir(plan.absolutePath.c_str(), 0755) != 0)
        return Outcome::failed("Creation failed: " + lastSystemError().message());

    // Filling steps that fail do not undo the folder: the outcome is still "created" and carries
    // them along.
    ScaffoldOutcome scaffold =
        scaffolder.scaffold(plan.absolutePath, root, initGit, writeGitignore, templateID, templates);

    // One moment serves as both dates, so the new folder is reported without reading it back from
    // disk.
    const Timestamp moment = now ? *now : std::chrono::system_clock::now();
    return Outcome::created({.path = abbreviatingTilde(plan.absolutePath),
                             .absolutePath = plan.absolutePath,
                             .folderName = plan.folderName,
                             .rootID = root.id,
                             .parsedDate = dateOfName(plan.folderName),
                             .birthDate = moment,
                             .modifiedDate = moment},
                            std::move(scaffold));
}

ProjectCreator::NestedDestination ProjectCreator::planNestedPath(
    std::string_view relativePath, const RootConfig& root, const std::optional<std::string>& baseDirectory) const {
    std::vector<Component> pieces;
    // The whole typed path is checked before the disk is consulted, so a bad last piece fails
    // without any folder being listed.
    for (const auto piece : splitAtSlashes(relativePath)) pieces.push_back(checkPathComponent(piece));

    const std::string locationPath = resolvedPath(root.rootDir);
    // The base may be a folder below the location, but the limit stays the location itself, taken
    // from rootDir.
    const std::string base = baseDirectory ? *baseDirectory : expandingTilde(root.rootDir);
    // Dot components are looked for in the text as given, because resolving the path would remove
    // them. The base may equal the location, hence the final true.
    if (base.empty() || base.front() != '/' || hasDotComponent(base) || !ProjectScanner::isFolder(base) ||
        !isInsideLocation(base, locationPath, true))
        throw PathFailure(kChooseFolderInside);

    std::string current = base;
    // Two paths are carried down: `current` as spelled on disk, and `identity` with links
    // resolved. If "client" links to "old" in the same location, "client/site" with "site" missing
    // has a path ending in "client/site" and an identity ending in "old/site".
    std::string identity = resolvedPath(base);
    std::optional<ProjectFolder> existing;
    std::vector<MissingFolder> missing;
    for (size_t i = 0; i < pieces.size(); ++i) {
        std::optional<std::string> match;
        // Once one folder is missing, nothing below it can exist, so listing stops. For
        // "client/site/launch" with only "client" present, "site" and "launch" both go into
        // `missing`, the second without a lookup.
        if (missing.empty()) match = matchExistingEntry(pieces[i], allEntries(current));
        const std::string folderName = match ? *match : pieces[i].slug;
        const std::string candidate = joinPath(current, folderName);
        if (candidate.size() > kMaxPathBytes) throw PathFailure(kPathTooLong);

        if (match) {
            if (!ProjectScanner::isFolder(candidate)) throw PathFailure(fileAlreadyThere(folderName));
            const std::string resolved = resolvedPath(candidate);
            // Strictly inside: a link leading back to the location itself is refused too.
            if (!isPathStrictlyInside(resolved, locationPath)) throw PathFailure(leadsOutside(folderName));
            identity = resolved;
            // Only a match on the last piece is the project itself; earlier matches are just the
            // route to it.
            if (i + 1 == pieces.size()) existing = existingProjectFolder(candidate, root);
        } else {
            // A missing folder has nothing to resolve, so its name is appended to the resolved
            // parent.
            identity = joinPath(identity, folderName);
            missing.push_back({.path = candidate, .identity = identity});
        }
        current = candidate;
    }

    // The base directory here is the project's direct parent, which may itself be among the
    // missing folders.
    return {.plan = {.folderName = lastPathComponent(current),
                     .baseDirectory = parentPath(current),
                     .absolutePath = current,
                     .canonicalDestination = identity,
                     .existing = existing},
            .missing = std::move(missing)};
}

ProjectFolder ProjectCreator::existingProjectFolder(const std::string& path, const RootConfig& root) {
    const std::string folderName = lastPathComponent(path);
    // These are the entry's own dates, so a linked project shows the link's dates, as in a scan.
    const FileDates dates = ProjectScanner::entryDates(path);
    return {.path = abbreviatingTilde(path),
            .absolutePath = path,
            .folderName = folderName,
            .rootID = root.id,
            .parsedDate = dateOfName(folderName),
            .birthDate = dates.birthDate,
            .modifiedDate = dates.modifiedDate};
}

}  // namespace stackyard
