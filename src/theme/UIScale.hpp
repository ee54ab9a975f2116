#pragma once
// The one factor by which views multiply their fixed text sizes (and the measures that say
// so), so the whole interface zooms together. It mirrors the setting `uiScale`: the launcher
// state writes it when it loads or changes the configuration; views read it when they lay
// themselves out. Main thread only.

namespace stackyard {

inline constexpr double defaultUIScale = 1.15;

double currentUIScale();
void setCurrentUIScale(double scale);

// `points` × the current UI scale.
inline double scaled(double points) { return points * currentUIScale(); }

}  // namespace stackyard
