#pragma once
// An icon on an optionally tinted rounded square: a catalogue icon when `iconID` is given
// (an unknown id shows "folder"), else the symbol.
#include <optional>
#include <string>

#include "theme/Color.hpp"
#include "theme/KitWidget.hpp"

class QPainter;

namespace stackyard {

struct IconChipOptions {
    std::string symbol;
    std::optional<std::string> iconID;
    Color color;
    double size = 24;  // points before the UI scale
    bool filled = true;
};

class IconChip : public KitWidget {
    Q_OBJECT
public:
    explicit IconChip(IconChipOptions options, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    static std::string glyphName(const IconChipOptions& options);
    static void paint(QPainter& painter, const QPointF& topLeft, const IconChipOptions& options, const Tokens& tokens,
                      double scale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IconChipOptions options_;
};

}  // namespace stackyard
