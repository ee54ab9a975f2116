#pragma once
// The Welcome window: one run of the onboarding tour, 560 by 560, showing the intro of an
// updated tour or the current page in a scroll area over a footer of page dots and two
// buttons, driven from the keyboard through its handler on the app's key router. Closing the window, however it
// happens, commits the run once. The application shell creates it and shows it.
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "theme/SummonKeyNote.hpp"
#include "theme/TourLine.hpp"
#include "tour/OnboardingFlow.hpp"
#include "tour/TourModel.hpp"
#include "viewsupport/DrawnSettings.hpp"

class QScrollArea;
class QVBoxLayout;

namespace stackyard {

class AppState;
class StateBridge;
class TourKeyRouter;

class OnboardingWindow : public QWidget {
    Q_OBJECT
public:
    // `onEnded` runs after the window closed and the run was committed; `summon` says whether
    // the launcher should be shown now (never after a replay, nor after Escape or the
    // window's close button). `state` must outlive the window.
    OnboardingWindow(AppState& state, TourMode mode, std::function<void(bool summon)> onEnded,
                     TourModel::Options options = {}, QWidget* parent = nullptr);
    ~OnboardingWindow() override;

    TourModel& model() { return *model_; }
    const OnboardingFlow& flow() const { return *flow_; }
    // Where "Create “Stackyard” in Documents" starts: the desktop's documents folder, which
    // may be missing (then the dialog's own default place).
    void setDocumentsFolder(std::optional<std::string> folder) { documentsFolder_ = std::move(folder); }
    // The summon shortcut as the pages show it ("Alt+Space").
    QString hotkeyText() const;
    // Whether the summon shortcut works here; where it does not, the pages that name it show why
    // instead of a key that does nothing. Unset: it works.
    void setSummonKeyAvailability(std::function<SummonKeyAvailability()> availability);
    // The spoken step last announced (set as the accessible name of the page's live region).
    const QString& lastAnnouncement() const { return lastAnnouncement_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    void end(bool summon);
    QWidget* buildPage();
    QWidget* buildFooter();
    void addWelcome(QVBoxLayout* column);
    void addLocation(QVBoxLayout* column);
    void addReturnApp(QVBoxLayout* column);
    void addSearch(QVBoxLayout* column);
    void addOpenKeys(QVBoxLayout* column);
    void addNewProject(QVBoxLayout* column);
    void addIntro(QVBoxLayout* column);
    void addHeading(QVBoxLayout* column, const QString& kicker, const TourLine& title, const TourLine& detail);
    void chooseOtherApp();
    // The note that the summon shortcut does not work, or none while it does.
    std::optional<std::string> summonKeyRefusal() const;
    void addSummonKeyNote(QVBoxLayout* column, const std::string& note) const;

    AppState& state_;
    std::unique_ptr<TourModel> model_;
    std::unique_ptr<OnboardingFlow> flow_;
    std::function<void(bool)> onEnded_;
    std::optional<std::string> documentsFolder_;
    std::function<SummonKeyAvailability()> summonKeyAvailability_;
    StateBridge* bridge_ = nullptr;
    std::unique_ptr<TourKeyRouter> keys_;
    QScrollArea* scroll_ = nullptr;
    QWidget* footer_ = nullptr;
    QVBoxLayout* outer_ = nullptr;
    int lastStep_ = 0;
    DrawnSettings drawn_;  // what the page was drawn from
    QString lastAnnouncement_;
    bool summonOnClose_ = false;
    bool closed_ = false;
};

}  // namespace stackyard
