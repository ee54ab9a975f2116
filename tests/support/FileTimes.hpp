#pragma once
// Dates for fixtures: ISO-8601 texts and modification times of folders and links.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

#include "core/Json.hpp"

namespace stackyard::test {

inline Timestamp at(const char* iso) { return *parseIsoDate(iso); }

// Sets a folder's (or a link's own) modification time.
inline void setModified(const std::string& path, const char* iso) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(at(iso).time_since_epoch()).count();
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

}  // namespace stackyard::test
