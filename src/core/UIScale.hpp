#pragma once
// The interface scale of the whole process: fonts and many view sizes are multiplied by it
// when a view is drawn. It mirrors the setting "uiScale" of config.json, which the launcher
// state keeps in step with it. Main thread only.
namespace stackyard {

inline constexpr double defaultUIScale = 1.15;
inline constexpr double smallestUIScale = 0.85;
inline constexpr double largestUIScale = 1.6;

double currentUIScale();
void setCurrentUIScale(double scale);

// `points` × the current UI scale.
inline double scaled(double points) { return points * currentUIScale(); }

}  // namespace stackyard
