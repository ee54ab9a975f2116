#pragma once
// The launcher's overlays that are not the root view's own: the command palette and the icon
// picker, laid over the whole content on a dimmed backdrop while the state's overlay asks for
// them, and the sheets of the project details, the classify-folder question and the rename,
// which the root view presents through its sheet host. Everything shown is read from the
// launcher state; every action is a call on it.
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

#include "platform/MotionPreference.hpp"
#include "state/Overlay.hpp"

class QWidget;

namespace stackyard {

class AppState;
class CommandPaletteView;
class IconPickerView;
class OverlayCardLayer;
class ProjectDetailsSheetView;
class RelativeTimeFormatter;
class StateBridge;
class StateFieldSet;

class LauncherOverlayHost : public QObject {
    Q_OBJECT
public:
    // Layers over `content` (the root view), following the state through `bridge`.
    LauncherOverlayHost(AppState& state, StateBridge& bridge, QWidget* content);
    ~LauncherOverlayHost() override;

    // The motion preference the palette's and the picker's fades follow; none: motion on.
    void setMotionPreference(const MotionPreference* preference) { motion_ = preference; }

    // The sheet of `overlay` when it is one of the sheets built here, else null; the caller
    // presents it and owns it.
    QWidget* makeSheet(const Overlay& overlay);

    CommandPaletteView* palette() const;
    IconPickerView* iconPicker() const;
    OverlayCardLayer* paletteLayer() const { return paletteLayer_; }
    OverlayCardLayer* pickerLayer() const { return pickerLayer_; }

private:
    void stateChanged(const StateFieldSet& fields);
    void syncPalette(const StateFieldSet& fields);
    void syncPicker();
    bool animated() const { return !motion_ || !motion_->reducesMotion(); }

    AppState& state_;
    const MotionPreference* motion_ = nullptr;
    std::unique_ptr<RelativeTimeFormatter> times_;
    OverlayCardLayer* paletteLayer_ = nullptr;
    OverlayCardLayer* pickerLayer_ = nullptr;
    std::optional<IconTarget> pickerTarget_;
    QPointer<ProjectDetailsSheetView> details_;
};

}  // namespace stackyard
