#pragma once
// What a window drawn from the configuration and the theme was drawn from last. A new theme or
// UI scale reaches such a window twice: as the theme change event, once the resolver has taken
// the settings, and as the change of the configuration that holds them. The resolver follows
// the state from the app's start, before any window does, so the event comes first and the
// window is drawn again once: the change of the configuration then finds nothing new.
#include "core/ConfigStore.hpp"
#include "theme/Tokens.hpp"

namespace stackyard {

class DrawnSettings {
public:
    // Whether the tokens or the UI scale differ from those drawn last.
    bool lookDiffers(const Tokens& tokens) const;
    // Whether the look or the configuration differ from those drawn last.
    bool differ(const Tokens& tokens, const ConfigStore::ConfigFile& config) const;
    // The window is drawn from these (at the UI scale in force).
    void take(const Tokens& tokens, const ConfigStore::ConfigFile& config);

private:
    bool drawn_ = false;
    Tokens tokens_;
    double scale_ = 0;
    ConfigStore::ConfigFile config_;
};

}  // namespace stackyard
