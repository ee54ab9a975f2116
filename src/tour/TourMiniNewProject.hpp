#pragma once
// The new-project page's demonstration: a miniature of the New Project sheet with a typed
// name, its destination row with the sheet's Git chip, and the sheet's own Cancel and split
// create buttons naming the person's Return-key application. Nothing in it responds.
#include <optional>

#include "core/ConnectiveApp.hpp"
#include "tour/TourMiniWindow.hpp"

namespace stackyard {

class CheckChip;
class QuietCapsuleButton;
class SplitCreateButton;

class TourMiniNewProject : public TourMiniWindow {
    Q_OBJECT
public:
    // `width` is the design width in points at the default UI scale.
    TourMiniNewProject(std::optional<ConnectiveApp> returnApp, QString locationName, double width,
                       QWidget* parent = nullptr);

    SplitCreateButton* createButton() const { return create_; }

protected:
    void paintContent(QPainter& painter, const QRectF& card, const Tokens& tokens) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Geometry {
        QRectF title, field, destination, buttons;
    };
    Geometry geometry() const;
    void placeChildren();

    QString locationName_;
    CheckChip* git_ = nullptr;
    QuietCapsuleButton* cancel_ = nullptr;
    SplitCreateButton* create_ = nullptr;
};

}  // namespace stackyard
