#pragma once
// The interface scale of the whole process: fonts and many view sizes are multiplied by it
// when a view is drawn. It mirrors the setting "uiScale" of config.json, which the launcher
// state keeps in step with it. Main thread only.
namespace stackyard {

inline constexpr double defaultUIScale = 1.15;
inline constexpr double smallestUIScale = 0.85;
inline constexpr double largestUIScale = 1.6;

double currentUIScale();
// Only the launcher state sets it (and tests that draw without one).
void setCurrentUIScale(double scale);

// `scale` moved by `step`, clamped to the bounds and rounded to the twentieths every step lands
// on (0.85, 0.95, … 1.55, 1.6), so that repeated steps never drift (0.1 is not exact in binary).
double steppedUIScale(double scale, double step);

// `points` × the current UI scale.
inline double scaled(double points) { return points * currentUIScale(); }

}  // namespace stackyard
