#pragma once
// The settings window's small controls, drawn in the tokens of the window they lie in: a
// button whose label is an optional symbol and a title on a capsule or rounded box, the
// segmented picker, a box that paints with a function, framed boxes and rules, and texts in
// the app's faces at the UI scale.
#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "keys/KeyedControl.hpp"
#include "theme/AppFonts.hpp"
#include "theme/Color.hpp"
#include "theme/FocusRing.hpp"
#include "theme/Tokens.hpp"

class QLabel;
class QLayout;
class QMenu;

namespace stackyard {

inline QString qText(const std::string& text) { return QString::fromStdString(text); }

// A text in the app font (or the mono face) at `size` points times the UI scale.
QLabel* settingsText(const QString& text, bool mono, FontWeight weight, double size, const Color& color,
                     bool wraps = false);

// A box with a background, an outline and rounded corners around `layout`.
QWidget* framedBox(QLayout* layout, const Color& fill, const std::optional<Color>& border, double radius,
                   const char* objectName = "framedBox");
// A full-width line one point high.
QWidget* ruleLine(const Color& color);
QWidget* boxed(QLayout* layout);

// Pops `menu` up under `button`, `gap` points below it. Opened from the keyboard (the button has
// the focus), its first entry is lit, so that Return takes it and the arrows go on from there.
void popUpMenuUnder(QMenu& menu, QWidget& button, int gap = 0);

struct SettingsButtonLook {
    std::optional<std::string> symbol;  // a symbol before the title
    double symbolSize = 9;              // fixed points
    FontWeight symbolWeight = FontWeight::bold;
    bool mono = false;
    FontWeight weight = FontWeight::semibold;
    double size = 11.5;  // points times the UI scale
    Color foreground;
    std::optional<Color> fill;
    std::optional<Color> hoverFill;  // the fill while the pointer is over the button
    std::optional<Color> border;
    bool dashed = false;           // the border in dashes of 3 and gaps of 2
    std::optional<double> radius;  // none: a capsule
    double insetX = 11, insetY = 6;
    double spacing = 5;  // between the symbol and the title
    bool underlineWhileHovering = false;
    std::optional<QSize> fixedSize;  // the label centred in a fixed frame
    bool link = false;               // a link for assistive technology (pressed to follow it), not a push button
};

// A button without chrome of its own: the look's label on its background; dimmed while held
// down, at half opacity while disabled. The whole rectangle takes clicks. Tab reaches it, not a
// click; Space or Return presses it, and the focus ring shows while it has the focus. A
// button with no background and no outline keeps a little room around its label for the ring.
class SettingsButton : public QAbstractButton, public KeyedControl {
    Q_OBJECT
public:
    SettingsButton(const QString& title, SettingsButtonLook look, std::function<void()> action = {},
                   QWidget* parent = nullptr);

    QSize sizeHint() const override;
    void setLook(SettingsButtonLook look);

    ControlKind controlKind() const override { return ControlKind::button; }
    void applyControlKey(ControlKey) override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QSizeF labelSize() const;
    // The room kept on each side of a bare label for the focus ring.
    double ringRoom() const;

    SettingsButtonLook look_;
    bool hovering_ = false;
};

// A segmented picker: one segment per title, the chosen one raised; none chosen when the
// stored value matches no segment. A click, or an arrow key while it has the focus, reports the
// segment's index. Screen readers read it as a list of tabs named by the picker's accessible
// name, one tab per segment.
class SegmentedPicker : public QWidget, public KeyedControl {
    Q_OBJECT
public:
    SegmentedPicker(std::vector<QString> titles, std::optional<std::size_t> selected,
                    std::function<void(std::size_t)> onChoose, QWidget* parent = nullptr);

    std::optional<std::size_t> selected() const { return selected_; }
    std::size_t count() const { return titles_.size(); }
    QRect segmentRect(std::size_t index) const;
    QString segmentTitle(std::size_t index) const { return titles_.at(index); }
    QSize sizeHint() const override;

    ControlKind controlKind() const override { return ControlKind::segments; }
    // The segment beside the chosen one (the first or the last when none is).
    void applyControlKey(ControlKey key) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void choose(std::size_t index);

    std::vector<QString> titles_;
    std::optional<std::size_t> selected_;
    std::function<void(std::size_t)> onChoose_;
};

// The capsule add button of the Applications and Locations tabs: a plus and the title.
SettingsButtonLook addPillLook(const Tokens& tokens);

// A widget that paints with a function, in the tokens of its window.
class PaintedBox : public QWidget {
public:
    using Painter = std::function<void(QPainter&, const QRectF&, const Tokens&)>;
    PaintedBox(QSize size, Painter painter, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Painter painter_;
};

// A system symbol `side` points square in `color`, centred in a frame `frameWidth` wide.
PaintedBox* symbolBox(std::string name, double side, const Color& color, double frameWidth,
                      FontWeight weight = FontWeight::regular, double frameHeight = 0);

}  // namespace stackyard
