/*
 * Changes environment variables for a scope by saving the old value, or its absence, and putting
 * it back on destruction.
 */
#include "support/TestEnvironment.hpp"

#include <cstdlib>
#include <ctime>

namespace stackyard::test {

ScopedEnv::ScopedEnv(const std::string& name, const std::optional<std::string>& value) : name_(name) {
    // Copied before the change, since setenv or unsetenv may invalidate the pointer getenv gave.
    if (const char* old = std::getenv(name.c_str())) old_ = old;
    if (value)
        setenv(name.c_str(), value->c_str(), 1);
    else
        unsetenv(name.c_str());
}

ScopedEnv::~ScopedEnv() {
    if (old_)
        setenv(name_.c_str(), old_->c_str(), 1);
    else
        unsetenv(name_.c_str());
}

// The folder is declared first, so it exists before the variables point into it and is removed
// only after they are restored.
TempHome::TempHome()
    : home_("HOME", dir_.path()),
      dataHome_("XDG_DATA_HOME", dir_.path() + "/.local/share"),
      configHome_("XDG_CONFIG_HOME", dir_.path() + "/.config"),
      cacheHome_("XDG_CACHE_HOME", dir_.path() + "/.cache"),
      stateHome_("XDG_STATE_HOME", dir_.path() + "/.local/state") {}

std::string TempHome::dataFolder() const { return dir_.path() + "/.local/share/Stackyard"; }

ScopedTimeZone::ScopedTimeZone(const std::string& zone) : env_("TZ", zone) { tzset(); }
ScopedTimeZone::~ScopedTimeZone() { tzset(); }

}  // namespace stackyard::test
