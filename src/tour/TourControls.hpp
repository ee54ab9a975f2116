#pragma once
// The tour's small painted controls: its four buttons, the application tiles of the usual-app
// page, the page dots of the footer and a plain text label in the app's fonts. Each reads the
// tokens of its window and keeps only the hover flag; actions come from the page.
#include <QAbstractButton>
#include <QLabel>

#include <functional>
#include <string>

#include "core/ConnectiveApp.hpp"
#include "theme/AppFonts.hpp"
#include "theme/Color.hpp"
#include "theme/FocusRing.hpp"
#include "theme/Tokens.hpp"

class QPainter;

namespace stackyard {

// A label in an app font (`mono` for the code face) at `size` × UI scale in one colour of
// the tokens, chosen when drawn so a theme change reaches it.
QLabel* tourText(const QString& text, bool mono, FontWeight weight, double size, Color (Tokens::*color)() const,
                 QWidget* parent = nullptr);

class TourButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Style { primary, outline, quiet, solid };
    TourButton(Style style, const QString& title, const std::function<void()>& action, QString symbol = {},
               QWidget* parent = nullptr);
    Style style() const { return style_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QFont titleFont() const;
    Style style_;
    QString symbol_;
    bool hovering_ = false;
    KeyboardFocusLook focusLook_;
};

// An application tile, or with no application the dashed "Other app…" tile after them.
class TourAppTile : public QAbstractButton {
    Q_OBJECT
public:
    // The tile's widget reaches this far beyond its drawn edge at the top and the trailing
    // side, where a selected tile's check mark stands out; the grid overlaps its tiles by it.
    static constexpr double checkMarkRoom = 5;
    TourAppTile(std::optional<ConnectiveApp> app, bool selected, bool keyboardFocused,
                const std::function<void()>& action, QWidget* parent = nullptr);
    const std::optional<ConnectiveApp>& app() const { return app_; }
    bool selected() const { return selected_; }
    bool keyboardFocused() const { return keyboardFocused_; }
    // The application's name: semibold on the chosen tile, medium on the others.
    QFont nameFont() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // An application's tile: a soft fill, its edge in the accent colour once chosen or focused.
    void paintAppFrame(QPainter& p, const QRectF& r, const Tokens& tokens) const;
    // The "Other app…" tile: a dashed edge, filled only under the pointer.
    void paintOtherFrame(QPainter& p, const QRectF& r, const Tokens& tokens) const;
    // The icon and name, and on the chosen tile the check mark over its corner.
    void paintAppLabel(QPainter& p, const QRectF& r, const QRectF& iconRect, const QRectF& textRect,
                       const Tokens& tokens) const;
    void paintOtherLabel(QPainter& p, const QRectF& iconRect, const QRectF& textRect, const Tokens& tokens) const;

    std::optional<ConnectiveApp> app_;
    bool selected_;
    bool keyboardFocused_;
    bool hovering_ = false;
};

// One dot for each step; the current one in the accent colour.
class PageDots : public QWidget {
    Q_OBJECT
public:
    PageDots(int count, int current, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int count_;
    int current_;
};

// Opacity of a tour control's label while pressed.
inline constexpr double tourPressedOpacity = 0.72;

}  // namespace stackyard
