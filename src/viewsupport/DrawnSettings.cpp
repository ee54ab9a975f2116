/*
 * Keeps copies of the tokens, UI scale and configuration last drawn from, so a window can compare
 * before it redraws and call take when it does.
 */
#include "viewsupport/DrawnSettings.hpp"

#include "core/UIScale.hpp"

namespace stackyard {

bool DrawnSettings::lookDiffers(const Tokens& tokens) const {
    // Before the first take everything counts as different.
    return !drawn_ || tokens != tokens_ || currentUIScale() != scale_;
}

bool DrawnSettings::differ(const Tokens& tokens, const ConfigStore::ConfigFile& config) const {
    return lookDiffers(tokens) || config != config_;
}

void DrawnSettings::take(const Tokens& tokens, const ConfigStore::ConfigFile& config) {
    drawn_ = true;
    tokens_ = tokens;
    scale_ = currentUIScale();
    config_ = config;
}

}  // namespace stackyard
