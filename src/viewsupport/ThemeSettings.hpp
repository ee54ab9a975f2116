#pragma once
// Keeps the theme resolver's settings (the theme and the UI scale) in step with the launcher
// state's configuration: now, and after every change of it.
namespace stackyard {

class StateBridge;
class ThemeResolver;

// The link lasts while both live.
void followThemeSettings(ThemeResolver& resolver, StateBridge& bridge);

}  // namespace stackyard
