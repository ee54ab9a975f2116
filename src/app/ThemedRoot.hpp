#pragma once
// The launcher panel's root: it resolves the colour theme into the tokens every launcher view
// below it reads, gives the summon-mode panel its outline (corners of 16 and a 1-point line in
// the theme's border colour, the corners outside it left clear), and keeps the palette of the
// panel's window in step with the chosen theme. In pinned mode the window's own frame
// surrounds the content and there is no outline.
#include <QPointer>
#include <QWidget>

#include <optional>

#include "core/ThemePreference.hpp"
#include "theme/ThemeWindowPalette.hpp"
#include "theme/Tokens.hpp"

namespace stackyard {

class AppState;
class StateBridge;
class SystemAppearance;
class ThemeEnvironment;

class ThemedRoot : public QWidget {
public:
    static constexpr double cornerRadius = 16;

    // `appearance` (may be null: light) tells the desktop's appearance for the "system" theme
    // and must outlive the root.
    ThemedRoot(AppState& state, StateBridge& bridge, SystemAppearance* appearance, QWidget* content);
    ~ThemedRoot() override;

    QWidget* content() const { return content_; }
    const Tokens& resolvedTokens() const;
    // Whether the outline shows: summon mode.
    bool showsOutline() const;
    // Sets the palette of the window the root is in from the theme; "system" resets it.
    void applyAppearance();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    class Outline;
    void retheme();

    AppState& state_;
    SystemAppearance* appearance_;
    QWidget* content_;
    Outline* outline_;
    ThemeEnvironment* environment_;
};

}  // namespace stackyard
