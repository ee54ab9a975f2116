#pragma once
// The app's one theme. It owns everything that decides how the app looks (the theme setting,
// which the shell gives it from the configuration, and the desktop's appearance: the portal's
// colour scheme and contrast and the desktop palette, which it follows), reads the interface
// scale the launcher state sets (core/UIScale.hpp) and resolves them into one
// ResolvedTheme. While it lives it is the application's theme: widgets outside any themed root
// read its tokens, every top-level window, dialog, menu and drop-down list takes its palette
// and font from it through the kit's style (installed for the application), and a change
// reaches every open window the same way at once.
#include <QObject>

#include "theme/ThemeResolution.hpp"

namespace stackyard {

class ThemeResolver : public QObject {
    Q_OBJECT
public:
    // `desktop` (may be null: a light desktop without a portal) must outlive the resolver.
    explicit ThemeResolver(SystemAppearance* desktop = nullptr, QObject* parent = nullptr);
    ~ThemeResolver() override;
    ThemeResolver(const ThemeResolver&) = delete;
    ThemeResolver& operator=(const ThemeResolver&) = delete;

    // The resolver in force (there is one at a time), or none.
    static ThemeResolver* application();

    // The theme setting; resolved again with the process's interface scale as it now stands, so
    // that a new scale reaches every open window too.
    void setTheme(ThemePreference theme);
    const ThemeInputs& inputs() const { return inputs_; }
    const ResolvedTheme& resolved() const { return resolved_; }
    const Tokens& tokens() const { return resolved_.tokens; }

signals:
    // After a change of the tokens, the UI scale or the transparency asked for, once every
    // open window has taken it.
    void changed();

private:
    void resolve();

    SystemAppearance* desktop_;
    ThemeInputs inputs_;
    ResolvedTheme resolved_;
};

}  // namespace stackyard
