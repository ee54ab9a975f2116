#pragma once
// What the tour window does around its pages, decided without a toolkit: the footer's stage
// and buttons, the one action behind Continue and Return, the tour's keys (Return, Escape,
// Space and the arrows over the application tiles), the spoken step, and how the tour ends.
#include <functional>
#include <optional>
#include <string>

#include "tour/TourKey.hpp"
#include "tour/TourModel.hpp"

namespace stackyard {

class AppState;

class OnboardingFlow {
public:
    enum class FooterStage { intro, proceed, skipLocation, finish };

    struct FooterButton {
        enum class Style { quiet, quietStrong, solid };
        enum class Action { endTour, back, primary };
        std::string title;
        Style style = Style::solid;
        Action action = Action::primary;
        bool operator==(const FooterButton&) const = default;
    };

    // `onEnd` closes the tour window, and summons the launcher when given true; closing the
    // window commits the run (the shell's business). `chooseOtherApp` runs the "Other app…"
    // tile (the window asks the desktop which application was chosen).
    OnboardingFlow(TourModel& model, AppState& state, std::function<void(bool summon)> onEnd,
                   std::function<void()> chooseOtherApp);

    FooterStage footerStage() const;
    // Whether ending the tour by its own buttons summons the launcher: not after a replay.
    bool summonFlag() const;
    // Continue, Show me, Skip for now, Done: the last page ends the tour, any other moves on.
    void primaryAction();
    // Runs a footer button's action.
    void run(FooterButton::Action action);
    std::optional<FooterButton> leftButton() const;
    FooterButton rightButton() const;

    // The tour monitor's answer for a key: true when consumed.
    bool handleTourKey(TourKey key, bool isRepeat);

    // Whether the key monitor reports the held modifiers: on the open-keys page of a run
    // that tracks them and is not committed yet.
    bool tracksModifiers() const;

    // "Step 2 of 5. Where should your work live?", said when the step changes.
    std::string stepAnnouncement() const;

private:
    void selectTileAt(int index);

    TourModel& model_;
    AppState& state_;
    std::function<void(bool)> onEnd_;
    std::function<void()> chooseOtherApp_;
};

// The columns of the application tiles at a UI scale: 2 above 1.35, else 3.
int tourTileColumns(double uiScale);

// The cell an arrow key moves to in the tile grid of `tileCount` tiles and the "Other app…"
// cell after them (cell `tileCount`), without wrapping; nothing for a key that is no arrow.
std::optional<int> tourTileGridMove(TourKey key, int current, int tileCount, int columns);

}  // namespace stackyard
