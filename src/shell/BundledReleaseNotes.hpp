#pragma once
// The release notes built into the app as Qt resources (":/releases").
#include <vector>

#include "core/AppVersion.hpp"
#include "tour/ReleaseNote.hpp"

namespace stackyard {

// The published notes up to `running`, newest first; empty when the build holds none.
std::vector<ReleaseNote> loadBundledReleaseNotes(const AppVersion& running);

}  // namespace stackyard
