#pragma once
// The launcher panel's root: the launcher views below it read the application's theme (the
// theme resolver's tokens), and it gives the summon-mode panel its outline (corners of 16 and
// a 1-point line in the theme's border colour, the corners outside it left clear). Where a
// compositor blends windows the corners are transparent; without one the panel's window is
// shaped to the rounded outline, so the desktop shows there rather than black. In pinned mode
// the window's own frame surrounds the content and there is no outline.
#include <QWidget>

#include "theme/Tokens.hpp"

namespace stackyard {

class AppState;
class StateBridge;
class WindowTranslucency;

class ThemedRoot : public QWidget {
public:
    static constexpr double cornerRadius = 16;

    ThemedRoot(AppState& state, StateBridge& bridge, QWidget* content);
    ~ThemedRoot() override;

    QWidget* content() const { return content_; }
    const Tokens& resolvedTokens() const;
    // Whether the outline shows: summon mode.
    bool showsOutline() const;
    // Where it learns whether a compositor runs; none means none runs. The source must outlive
    // the root or be unset first.
    void setTranslucency(WindowTranslucency* source);
    // Shapes the window to the outline when nothing else would keep its corners clear.
    void shapeWindow();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    class Outline;

    AppState& state_;
    QWidget* content_;
    Outline* outline_;
    WindowTranslucency* translucency_ = nullptr;
    int translucencyObserver_ = 0;
};

}  // namespace stackyard
