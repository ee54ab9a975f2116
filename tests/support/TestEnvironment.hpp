#pragma once
#include <map>
#include <optional>
#include <string>

#include "support/TempDir.hpp"

namespace stackyard::test {

// Sets environment variables for the life of the object and restores them afterwards.
class ScopedEnv {
public:
    ScopedEnv(const std::string& name, const std::optional<std::string>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// A temporary home: HOME, XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME and XDG_STATE_HOME
// point inside it. A Qt test's main makes one before its application object, so that Qt's
// own files (QtProject.conf, the file dialog's history) land there too.
class TempHome {
public:
    TempHome();
    const TempDir& dir() const { return dir_; }
    const std::string& home() const { return dir_.path(); }
    std::string dataFolder() const;  // where Stackyard keeps its files

private:
    TempDir dir_;
    ScopedEnv home_, dataHome_, configHome_, cacheHome_, stateHome_;
};

// Sets TZ (and re-reads it) for the life of the object.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& zone);
    ~ScopedTimeZone();

private:
    ScopedEnv env_;
};

}  // namespace stackyard::test
