/*
 * Steers the onboarding tour: it derives the footer's buttons from the tour model, and turns
 * button presses and keys into moves of the model or calls to the two callbacks. Position, mode
 * and selected tile live in the model, so each answer is worked out afresh and follows its state
 * at once. Return and the right button share primaryAction, which keeps them in step. The model
 * and the app state are held by reference and must outlive the flow.
 */
#include "tour/OnboardingFlow.hpp"

#include <algorithm>

#include "core/UIScale.hpp"
#include "tour/TourContent.hpp"

namespace stackyard {

OnboardingFlow::OnboardingFlow(TourModel& model, AppState& state, std::function<void(bool)> onEnd,
                               std::function<void()> chooseOtherApp)
    : model_(model), state_(state), onEnd_(std::move(onEnd)), chooseOtherApp_(std::move(chooseOtherApp)) {}

// The order of the tests matters: the intro comes before any page, and a last page finishes the
// tour even if it is the location page. On the location page the button offers to skip until a
// root has been created.
OnboardingFlow::FooterStage OnboardingFlow::footerStage() const {
    if (model_.showingIntro()) return FooterStage::intro;
    if (model_.isLastPage()) return FooterStage::finish;
    if (model_.currentPage() != TourPage::location) return FooterStage::proceed;
    return model_.createdRoot() ? FooterStage::proceed : FooterStage::skipLocation;
}

bool OnboardingFlow::summonFlag() const { return !model_.mode().isReplay(); }

void OnboardingFlow::primaryAction() {
    if (footerStage() == FooterStage::finish) {
        if (onEnd_) onEnd_(summonFlag());
    } else {
        // Skipping the location and continuing take the same step; only the button's words and
        // style differ.
        model_.advance();
    }
}

void OnboardingFlow::run(FooterButton::Action action) {
    switch (action) {
        case FooterButton::Action::endTour:
            if (onEnd_) onEnd_(summonFlag());
            break;
        case FooterButton::Action::back: model_.goBack(); break;
        case FooterButton::Action::primary: primaryAction(); break;
    }
}

std::optional<OnboardingFlow::FooterButton> OnboardingFlow::leftButton() const {
    using Style = FooterButton::Style;
    using Action = FooterButton::Action;
    if (model_.showingIntro()) return FooterButton{"Not now", Style::quiet, Action::endTour};
    if (model_.currentPage() == TourPage::welcome) return FooterButton{"Skip tour", Style::quiet, Action::endTour};
    // On the first page, Back is offered only when there is an intro to return to.
    if (model_.index() > 0 || model_.hasIntro()) return FooterButton{"Back", Style::quietStrong, Action::back};
    return std::nullopt;
}

OnboardingFlow::FooterButton OnboardingFlow::rightButton() const {
    using Style = FooterButton::Style;
    switch (footerStage()) {
        case FooterStage::intro: return {"Show me", Style::solid};
        case FooterStage::proceed: return {"Continue", Style::solid};
        case FooterStage::skipLocation: return {"Skip for now", Style::quiet};
        case FooterStage::finish: return {model_.mode().isFirstRun() ? "Start using Stackyard" : "Done", Style::solid};
    }
    return {};
}

// An index equal to the number of tiles is the extra cell after them, which stands for choosing
// another app. Moving there only highlights it, since opening the chooser waits for Space.
void OnboardingFlow::selectTileAt(int index) {
    model_.setTileKeyboardActive(true);
    model_.setTileIndex(index);
    if (index < static_cast<int>(model_.tiles().size()))
        model_.selectTile(model_.tiles()[static_cast<size_t>(index)], state_);
}

// Returns true when the tour has used up the key, and false to let the focused widget have it.
bool OnboardingFlow::handleTourKey(TourKey key, bool isRepeat) {
    const bool onTiles = model_.currentPage() == TourPage::returnApp;
    switch (key) {
        case TourKey::enter:
            // Holding Return moves on once.
            if (!isRepeat) primaryAction();
            return true;
        case TourKey::escape:
            // Escape passes false in every mode, while the buttons that end the tour pass
            // summonFlag, which is true except in a replay.
            if (!isRepeat && onEnd_) onEnd_(false);
            return true;
        case TourKey::space:
            // Elsewhere a first press belongs to the focused button.
            if (!onTiles) return isRepeat;
            if (isRepeat) return true;
            model_.setTileKeyboardActive(true);
            // With four tiles, indexes 0 to 3 select an app and index 4 opens the chooser.
            if (model_.tileIndex() < static_cast<int>(model_.tiles().size()))
                model_.selectTile(model_.tiles()[static_cast<size_t>(model_.tileIndex())], state_);
            else if (chooseOtherApp_)
                chooseOtherApp_();
            return true;
        case TourKey::left:
        case TourKey::right:
        case TourKey::up:
        case TourKey::down: {
            if (!onTiles) return false;
            const int count = static_cast<int>(model_.tiles().size());
            const auto cell = tourTileGridMove(key, model_.tileIndex(), count, tourTileColumns(currentUIScale()));
            // The key counts as used even where the grid has no further cell, so it does not move
            // the focus instead.
            if (cell) selectTileAt(*cell);
            return true;
        }
    }
    return false;
}

// Live modifier keys matter only on the page about holding a key, and no longer once the tour is
// finished.
bool OnboardingFlow::tracksModifiers() const {
    return model_.currentPage() == TourPage::openKeys && model_.tracksLiveModifiers() && !model_.finished();
}

std::string OnboardingFlow::stepAnnouncement() const {
    std::string title;
    if (model_.showingIntro()) {
        title = "There's more to the tour";
    } else if (const auto page = model_.currentPage()) {
        switch (*page) {
            case TourPage::welcome: title = "Welcome to Stackyard"; break;
            case TourPage::location: title = "Where should your work live?"; break;
            // A screen reader cannot read the drawn keycap, so titles with {return} use the line's
            // spoken form.
            case TourPage::returnApp: title = parseTourLine("Which app opens when you press {return}?").spoken; break;
            case TourPage::search: title = "Type to find, or to name something new"; break;
            case TourPage::openKeys: title = "Hold a key to choose the app"; break;
            case TourPage::newProject: title = parseTourLine("Name it, place it, press {return}").spoken; break;
        }
    }
    return "Step " + std::to_string(model_.stepNumber()) + " of " + std::to_string(model_.stepCount()) + ". " + title;
}

// Larger text needs wider tiles, so the grid drops to two columns above 1.35; exactly 1.35 still
// has three.
int tourTileColumns(double uiScale) { return uiScale > 1.35 ? 2 : 3; }

// Moves through tileCount + 1 cells, numbered row by row, where the last is the extra one. Left
// and right run on across row ends and stop at the first and last cell; up and down stay put when
// the target cell does not exist. With 6 tiles in 3 columns, down from 3 reaches 6, but down from
// 4 would be 7 and stays at 4. A current index out of range is clamped first, and keys other than
// arrows give no cell.
std::optional<int> tourTileGridMove(TourKey key, int current, int tileCount, int columns) {
    const int n = std::max(tileCount, 0);
    const int cur = std::clamp(current, 0, n);
    switch (key) {
        case TourKey::left: return std::max(cur - 1, 0);
        case TourKey::right: return std::min(cur + 1, n);
        case TourKey::up: return cur - columns < 0 ? cur : cur - columns;
        case TourKey::down: return cur + columns > n ? cur : cur + columns;
        default: return std::nullopt;
    }
}

}  // namespace stackyard
