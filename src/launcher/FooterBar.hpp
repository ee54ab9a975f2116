#pragma once
// The footer: the key hints that apply now, in the widest of the three variants that fits.
// The "Other application…" hint is also a button that opens the selected project elsewhere.
// Screen readers hear each hint whole, in every variant, and can press the button.
#include <QRectF>
#include <QWidget>

#include <vector>

#include "launcher/FooterHints.hpp"
#include "viewsupport/AccessibleParts.hpp"

namespace stackyard {

class AppState;

class FooterBar : public QWidget, public AccessibleParts {
    Q_OBJECT
public:
    FooterBar(AppState& state, QWidget* parent);

    struct Placed {
        FooterHint hint;
        QRectF rect;
    };
    // The hints of the variant that fits the footer's width, where they are drawn.
    std::vector<Placed> layoutHints() const;
    int chosenVariant() const;
    // Repaints when the hints that apply now differ from the ones shown.
    void sync();

    std::vector<AccessiblePart> accessibleParts() const override;
    void pressAccessiblePart(int index) override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::vector<std::vector<FooterHint>> allHints() const;

    AppState& state_;
    std::vector<std::vector<FooterHint>> shown_;  // every variant's hints, as last synced
};

}  // namespace stackyard
