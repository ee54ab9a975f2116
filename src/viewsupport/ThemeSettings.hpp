#pragma once
// Keeps the theme resolver in step with the launcher state's configuration (the theme, and the
// interface scale the state sets from it): now, and after every change of it.
namespace stackyard {

class StateBridge;
class ThemeResolver;

// The link lasts while both live.
void followThemeSettings(ThemeResolver& resolver, StateBridge& bridge);

}  // namespace stackyard
