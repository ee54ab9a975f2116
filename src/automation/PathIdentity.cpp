#include "automation/PathIdentity.hpp"

#include <cstdint>

#include "core/Paths.hpp"

namespace stackyard {

namespace {

// The pieces of the joined text: the folder without a final "/", the separator, the name.
struct Pieces {
    std::string_view first;
    std::string_view separator;
    std::string_view second;
};

Pieces piecesOf(PathIdentity identity) {
    if (identity.name.empty()) return {identity.folder, {}, {}};
    std::string_view folder = identity.folder;
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    return {folder, "/", identity.name};
}

}  // namespace

std::string PathIdentity::text() const {
    if (name.empty()) return std::string(folder);
    return joinPath(folder, name);
}

std::size_t PathIdentityHash::operator()(PathIdentity identity) const {
    // FNV-1a over the joined text, piece by piece, so that a path and its folder-and-name form
    // hash alike.
    std::uint64_t hash = 14695981039346656037ull;
    const Pieces pieces = piecesOf(identity);
    for (const std::string_view piece : {pieces.first, pieces.separator, pieces.second})
        for (const char c : piece) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
    return static_cast<std::size_t>(hash);
}

bool PathIdentityEqual::operator()(PathIdentity a, PathIdentity b) const {
    const Pieces x = piecesOf(a), y = piecesOf(b);
    if (x.first.size() + x.separator.size() + x.second.size() != y.first.size() + y.separator.size() + y.second.size())
        return false;
    // Walk both joined texts side by side.
    const std::string_view xs[] = {x.first, x.separator, x.second}, ys[] = {y.first, y.separator, y.second};
    std::size_t i = 0, j = 0, ii = 0, jj = 0;
    while (i < 3 && j < 3) {
        if (ii == xs[i].size()) {
            ++i, ii = 0;
            continue;
        }
        if (jj == ys[j].size()) {
            ++j, jj = 0;
            continue;
        }
        const std::size_t run = std::min(xs[i].size() - ii, ys[j].size() - jj);
        if (xs[i].compare(ii, run, ys[j].substr(jj, run)) != 0) return false;
        ii += run;
        jj += run;
    }
    return true;
}

}  // namespace stackyard
