#pragma once
// One location in the New Project sheet's choice of locations: the location's icon in its
// colour and its short name on a tile. The sheet decides which card is selected and which one
// carries its keyboard marker; the card never takes the focus itself.
#include <QAbstractButton>

#include <functional>

#include "core/RootConfig.hpp"
#include "theme/Tokens.hpp"

class QPainter;

namespace stackyard {

class RootCard : public QAbstractButton {
    Q_OBJECT
public:
    RootCard(RootConfig root, std::function<void()> action, QWidget* parent = nullptr);
    void setLook(bool selected, bool keyboardFocused);
    const RootConfig& root() const { return root_; }
    bool isKeyboardFocusedLook() const { return keyboardFocused_; }
    QSize sizeHint() const override;

    // The outline's width: 2 with the keyboard marker, else 1.5 when selected, else 1.
    static double outlineWidth(bool selected, bool keyboardFocused);
    static void paint(QPainter& painter, const QRectF& rect, const RootConfig& root, bool selected,
                      bool keyboardFocused, const Tokens& tokens, double scale, double dpiY);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RootConfig root_;
    bool selected_ = false;
    bool keyboardFocused_ = false;
};

}  // namespace stackyard
