#include "launcher/PanelMenuPlacement.hpp"

#include <QEvent>
#include <QMenu>
#include <QPointer>

#include <cmath>

#include "launcher/ContextMenuEntries.hpp"

namespace stackyard {

namespace {

// Moves each menu it watches into the panel as the menu is shown: the toolkit has placed it
// by then (beside its parent's entry, for a submenu), and it is not yet on screen.
class PanelMenuKeeper : public QObject {
public:
    PanelMenuKeeper(const QWidget& panel, QMenu& menu) : QObject(&menu), panel_(&panel) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && panel_)
            if (auto* menu = qobject_cast<QMenu*>(watched)) moveInside(*menu);
        return false;
    }

private:
    void moveInside(QMenu& menu) const {
        const QPoint origin = panel_->mapToGlobal(QPoint(0, 0));
        const QRect shown = menu.geometry().translated(-origin);
        const RectF kept =
            keptInsidePanel({double(shown.x()), double(shown.y()), double(shown.width()), double(shown.height())},
                            panel_->width(), panel_->height());
        menu.move(origin + QPoint(int(std::lround(kept.x)), int(std::lround(kept.y))));
    }

    QPointer<const QWidget> panel_;
};

}  // namespace

void keepMenuInsidePanel(QMenu& menu, const QWidget& panel) {
    auto* keeper = new PanelMenuKeeper(panel, menu);
    menu.installEventFilter(keeper);
    for (QMenu* submenu : menu.findChildren<QMenu*>()) submenu->installEventFilter(keeper);
}

}  // namespace stackyard
