#pragma once
// What the settings window's tabs are given, and the base of their section views. A section
// keeps its own view state (a capture under way, typed text) for as long as its tab stays
// chosen, and draws its widgets afresh from that state and the launcher state whenever
// either changes or the theme does.
#include <QWidget>

#include <functional>
#include <optional>

#include "settings/GeneralSettings.hpp"

class QVBoxLayout;

namespace stackyard {

class AppState;
class AutoStartService;
class KeyboardLayout;
class SheetHost;

struct SettingsContext {
    AppState& state;
    AutoStartService& autoStart;
    const KeyboardLayout& keyboardLayout;
    // Posts "Stackyard.hotkeyChanged" after a new summon shortcut is saved.
    std::function<void()> hotkeyChanged;
    // The summon key is released while its capture is on screen (true) and held again after.
    std::function<void(bool capturing)> summonCaptureChanged;
    // Whether the stored summon key works here.
    std::function<SummonKeyAvailability()> summonKeyAvailability;
    // The Help tab's tour and What's New buttons; nothing when unset.
    std::function<void()> takeTour;
    std::function<void()> openWhatsNew;
};

class SettingsSection : public QWidget {
    Q_OBJECT
public:
    explicit SettingsSection(QWidget* parent = nullptr);

    // Draws the section again; the old widgets go on a later turn, so a control may call it
    // from its own click.
    void rebuild();
    // The launcher state changed.
    virtual void stateChanged() { rebuild(); }
    // The window was closed (it is kept, hidden, for the next time).
    virtual void windowHidden() {}

protected:
    virtual void build(QVBoxLayout* column) = 0;
    QWidget* content() const { return content_; }

private:
    // A control of a drawing as the next drawing knows it again: by its name, else by its kind
    // and its place among the controls of that kind.
    struct FocusMark {
        QString name;
        QByteArray kind;
        int index = -1;
    };
    FocusMark markOf(const QWidget* control) const;
    QWidget* controlOf(const FocusMark& mark) const;

    QVBoxLayout* layout_ = nullptr;
    QWidget* content_ = nullptr;
    // The control the focus goes back to once a drawing shows it again.
    std::optional<FocusMark> awaitingFocus_;
};

}  // namespace stackyard
