#pragma once
// The General tab: the theme strand, the summon shortcut with its capture, the taskbar entry,
// the start at login and the restore time, each written the moment it is used.
#include <QPointer>

#include <memory>

#include "settings/GeneralSettings.hpp"
#include "settings/SettingsSection.hpp"
#include "settings/ThemeStrandView.hpp"

class QAbstractButton;

namespace stackyard {

class HotkeyCaptureView;
class SegmentedPicker;
struct Tokens;

class GeneralSection : public SettingsSection {
    Q_OBJECT
public:
    explicit GeneralSection(SettingsContext& context, QWidget* parent = nullptr);
    ~GeneralSection() override;

    GeneralSettings& settings() { return *settings_; }
    ThemeStrandView* strand() const { return strand_.data(); }
    // The current-shortcut button, or the capture while it runs.
    QAbstractButton* shortcutButton() const { return shortcutButton_; }
    HotkeyCaptureView* capture() const { return capture_; }
    SegmentedPicker* dockPicker() const { return dockPicker_; }
    SegmentedPicker* autoStartPicker() const { return autoStartPicker_; }
    SegmentedPicker* restorePicker() const { return restorePicker_; }
    // A capture under way ends without a change: the summon key works again at once.
    void windowHidden() override;

protected:
    void build(QVBoxLayout* column) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildAppearance(QVBoxLayout* column, const Tokens& tokens);
    void buildSummonDockAutoStart(QVBoxLayout* column, const Tokens& tokens);
    QWidget* summonPanel(const Tokens& tokens);
    QAbstractButton* makeShortcutButton(const std::string& keyText, const Tokens& tokens);
    QWidget* dockPanel(const Tokens& tokens);
    QWidget* autoStartPanel(const Tokens& tokens);
    void addAutoStartNote(QVBoxLayout* autoStart, const Tokens& tokens);
    QWidget* restorePanel(const Tokens& tokens);

    SettingsContext& context_;
    std::unique_ptr<GeneralSettings> settings_;
    QPointer<ThemeStrandView> strand_;
    double strandScale_ = 0;
    QAbstractButton* shortcutButton_ = nullptr;
    HotkeyCaptureView* capture_ = nullptr;
    SegmentedPicker* dockPicker_ = nullptr;
    SegmentedPicker* autoStartPicker_ = nullptr;
    SegmentedPicker* restorePicker_ = nullptr;
};

}  // namespace stackyard
