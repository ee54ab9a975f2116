// The sheets' small controls: check chips, quiet capsule buttons and the add-location capsule,
// at rest, hovered, focused and narrowed.
#include <QPainter>

#include <memory>

#include "Gallery.hpp"
#include "core/UIScale.hpp"
#include "sheets/CheckChip.hpp"
#include "sheets/QuietCapsuleButton.hpp"
#include "theme/AddLocationCapsuleLabel.hpp"
#include "theme/CapsuleLabel.hpp"

using namespace stackyard;
using namespace stackyard::gallery;

namespace {

// Makes a working chip without a model behind it. The value is shared by the reading and the
// writing callback, so it lives as long as the chip holds them and a click really switches it. The
// tooltip text is the same for every label.
CheckChip* chip(bool on, bool truncates = false, const QString& label = "Git repo") {
    auto value = std::make_shared<bool>(on);
    return new CheckChip(
        label, "Git repository (includes .gitignore)", [value] { return *value; },
        [value](bool next) { *value = next; }, truncates);
}

void checkChipsPage(Page& page) {
    auto* states = page.row("Check chips: on, off, hovered on, hovered off");
    states->addWidget(chip(true));
    states->addWidget(chip(false));
    for (const bool on : {true, false}) {
        // The size is taken from a real chip in the same state, so the painted copies line up with
        // the live ones.
        const QSize size = chip(on)->sizeHint();
        states->addWidget(new PaintBox(size, [on](QPainter& p, const QRectF& r, const Tokens& t) {
            // A still picture has no pointer over it, so the hovered look is painted directly with
            // the hover flag set to true.
            CheckChip::paint(p, r, "Git repo", on, true, t, currentUIScale(), 96);
        }));
    }
    auto* narrow = page.row("Narrowed: a long label shortened in the middle; the box keeps its size");
    auto* shortened = chip(true, true, "Apply the location's template");
    // A little room above the minimum, scaled with the interface: 60 at scale 1 and 90 at 1.5.
    // That leaves part of the label to show on both sides of the cut.
    shortened->setFixedWidth(shortened->minimumSizeHint().width() + static_cast<int>(60 * currentUIScale()));
    narrow->addWidget(shortened);
    narrow->addWidget(chip(false, false, "Apply the location's template"));
}

void quietCapsulesPage(Page& page) {
    auto* buttons = page.row("Quiet capsule buttons: at rest, hovered, pressed");
    buttons->addWidget(new QuietCapsuleButton("Cancel", QKeySequence(Qt::Key_Escape), {}));
    // The first turn is the hovered look and the second the pressed one, which is drawn without
    // hover.
    for (const bool pressed : {false, true}) {
        const QSizeF size = CapsuleLabel::measure(CapsuleKind::quiet, "Cancel", page.tokens(), currentUIScale(), 96);
        // The box is one larger each way than the capsule and the paint takes that one off again,
        // so a capsule of 80 × 24 sits in a box of 81 × 25 and its right and bottom edges are not
        // clipped.
        buttons->addWidget(
            new PaintBox(size.toSize() + QSize(1, 1), [pressed](QPainter& p, const QRectF& r, const Tokens& t) {
                // Opacity applies to what is painted after it, so it has to be set before the
                // label.
                p.setOpacity(pressDimStyleOpacity(pressed));
                CapsuleLabel::paint(p, r.adjusted(0, 0, -1, -1), CapsuleKind::quiet, "Cancel", {.hovering = !pressed},
                                    t, currentUIScale(), 96);
            }));
    }
    buttons->addWidget(new QuietCapsuleButton("Keep location", {}, {}));

    auto* capsules = page.row("Add-location capsule: at rest, hovered, focused");
    // Hover and focus are shown one at a time; the pair with both set is left out.
    for (const auto& [hovering, focused] :
         std::vector<std::pair<bool, bool>>{{false, false}, {true, false}, {false, true}}) {
        auto* label = new AddLocationCapsuleLabel;
        label->setHoveringLook(hovering);
        label->setFocusedLook(focused);
        capsules->addWidget(label);
    }
}

const SceneRegistrar sheetControlScenes({
    {.name = "check-chips", .build = checkChipsPage, .themes = {"system", "dark", "cobalt"}},
    {.name = "quiet-capsules", .build = quietCapsulesPage, .themes = {"system", "dark", "cobalt"}},
});

}  // namespace
