#pragma once
// The identity of a project folder (its resolved path) without writing it out: a folder of a
// location that is no link is its location's resolved path and its own name, so a listing of
// thousands of folders compares, hashes and looks them up without making a path for each.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace stackyard {

// `folder` joined with `name` as joinPath joins them; with an empty name, `folder` alone is
// the whole path.
struct PathIdentity {
    std::string_view folder;
    std::string_view name;

    std::string text() const;
};

// A PathIdentity that owns its name; the folder text must outlive it.
struct StoredPathIdentity {
    std::string_view folder;
    std::string name;

    operator PathIdentity() const { return {folder, name}; }
};

struct PathIdentityHash {
    using is_transparent = void;
    std::size_t operator()(PathIdentity identity) const;
    std::size_t operator()(const StoredPathIdentity& identity) const { return (*this)(PathIdentity(identity)); }
    std::size_t operator()(const std::string& path) const { return (*this)(PathIdentity{path, {}}); }
};

struct PathIdentityEqual {
    using is_transparent = void;
    bool operator()(PathIdentity a, PathIdentity b) const;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
        return (*this)(asIdentity(a), asIdentity(b));
    }

private:
    static PathIdentity asIdentity(PathIdentity identity) { return identity; }
    static PathIdentity asIdentity(const StoredPathIdentity& identity) { return identity; }
    static PathIdentity asIdentity(const std::string& path) { return {path, {}}; }
};

// The identities taken so far in a gathering.
using PathIdentitySet = std::unordered_set<StoredPathIdentity, PathIdentityHash, PathIdentityEqual>;
// Values by resolved path, found by any identity.
template <typename Value>
using ByPathIdentity = std::unordered_map<std::string, Value, PathIdentityHash, PathIdentityEqual>;

}  // namespace stackyard
