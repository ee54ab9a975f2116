#pragma once
// The footer: the key hints that apply now, in the widest of the three variants that fits.
// The "Other application…" hint is also a button that opens the selected project elsewhere.
#include <QRectF>
#include <QWidget>

#include <vector>

#include "launcher/FooterHints.hpp"

namespace stackyard {

class AppState;

class FooterBar : public QWidget {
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

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    AppState& state_;
};

}  // namespace stackyard
