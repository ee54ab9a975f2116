#pragma once
// The footer: the key hints that apply now, in the widest of the three variants that fits.
#include <QWidget>

namespace stackyard {

class AppState;

class FooterBar : public QWidget {
    Q_OBJECT
public:
    FooterBar(AppState& state, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppState& state_;
};

}  // namespace stackyard
