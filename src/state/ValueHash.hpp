/*
 * Folds a value into one 64-bit state through chained add() calls, each overload reducing its type
 * to numbers for the first one. The order of the calls matters, so equal values must be fed alike.
 * The results rest on std::hash, which promises the same number only within one run, so they are
 * not for storing.
 */
#pragma once
// Hashing of the launcher's value types. Each value feeds its case's position and then its
// fields in order, an optional field as a presence flag followed by its value, so that equal
// values hash alike.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ConnectiveApp.hpp"
#include "core/Json.hpp"
#include "core/KeyCombo.hpp"
#include "core/ProjectFolder.hpp"

namespace stackyard {

class ValueHasher {
public:
    // Unsigned arithmetic wraps, so no input overflows. The added constant makes even a zero
    // count: a fresh state fed 0 becomes 0x9e3779b97f4a7c15.
    ValueHasher& add(std::uint64_t value) {
        // boost::hash_combine's mixing, widened to 64 bits.
        state_ ^= value + 0x9e3779b97f4a7c15ULL + (state_ << 12) + (state_ >> 4);
        return *this;
    }
    ValueHasher& add(std::string_view text) {
        add(text.size());
        return add(std::hash<std::string_view>{}(text));
    }
    ValueHasher& add(const std::string& text) { return add(std::string_view(text)); }
    // Without this overload a string literal would turn into a bool, a conversion preferred to
    // string_view. The pointer must not be null.
    ValueHasher& add(const char* text) { return add(std::string_view(text)); }
    ValueHasher& add(bool flag) { return add(std::uint64_t{flag ? 1u : 0u}); }
    // A negative number wraps: -1 is fed as the largest 64-bit value.
    ValueHasher& add(int value) { return add(static_cast<std::uint64_t>(value)); }
    ValueHasher& add(double value) { return add(std::hash<double>{}(value)); }
    ValueHasher& add(Timestamp time) { return add(static_cast<std::uint64_t>(time.time_since_epoch().count())); }
    ValueHasher& add(KeyCombo combo) { return add(std::uint64_t{combo.rawValue}); }
    ValueHasher& add(const ProjectFolder& folder);
    ValueHasher& add(const ConnectiveApp& app);
    template <typename T>
    ValueHasher& add(const std::optional<T>& value) {
        add(value.has_value());
        if (value) add(*value);
        return *this;
    }
    template <typename T>
    ValueHasher& add(const std::vector<T>& values) {
        // The length goes first so that neighbouring lists do not run together: {a}, {b, c} feeds
        // 1, a, 2, b, c, but {a, b}, {c} feeds 2, a, b, 1, c.
        add(values.size());
        for (const auto& v : values) add(v);
        return *this;
    }

    std::size_t value() const { return static_cast<std::size_t>(state_); }

private:
    std::uint64_t state_ = 0;
};

// Feed only fields that the type's equality compares. Leaving one out merely adds collisions, but
// feeding one that equality ignores would give equal values different hashes.
inline ValueHasher& ValueHasher::add(const ProjectFolder& f) {
    return add(f.path)
        .add(f.absolutePath)
        .add(f.folderName)
        .add(f.rootID)
        .add(f.parsedDate)
        .add(f.birthDate)
        .add(f.modifiedDate);
}

inline ValueHasher& ValueHasher::add(const ConnectiveApp& app) {
    add(app.id).add(app.title).add(app.compactTitle).add(app.badge).add(app.aliases);
    add(static_cast<int>(app.launch.kind)).add(app.launch.templateText);
    return add(app.bundleID).add(app.appName);
}

}  // namespace stackyard
