#pragma once
// The New Project sheet's strip of location cards: up to three fill its width, more scroll.
// The strip holds the keyboard focus for the cards (which never take it); the sheet's keys
// decide what the arrows do there (Left and Right step the selection, Up returns to the name
// field).
#include <QScrollArea>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/RootConfig.hpp"

class QPropertyAnimation;

namespace stackyard {

class RootCard;

class LocationStrip : public QScrollArea {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const RootConfig&)> select;
        std::function<void()> focusTaken;
    };
    explicit LocationStrip(Actions actions, QWidget* parent = nullptr);

    void setLocations(const std::vector<RootConfig>& roots, const std::optional<std::string>& currentID, bool focused);
    const std::vector<RootCard*>& cards() const { return cards_; }
    static constexpr int stripHeight = 68;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutCards();
    void centre(const std::optional<std::string>& id, bool animated);

    Actions actions_;
    QWidget* row_;
    std::vector<RootCard*> cards_;
    std::vector<RootConfig> roots_;
    std::optional<std::string> centredID_;
    QPropertyAnimation* scroll_ = nullptr;
};

}  // namespace stackyard
