#pragma once
// The folder of a location or favourite project: solid in its colour with its icon in warm
// white, or, without an icon, a tinted folder outline.
#include <optional>
#include <string>

#include "theme/Color.hpp"
#include "theme/KitWidget.hpp"

class QPainter;

namespace stackyard {

struct FolderChipOptions {
    Color color;
    std::optional<std::string> icon;           // a symbol name
    std::optional<std::string> catalogIconID;  // wins over `icon`
    double size = 28;                          // points before the UI scale
    std::optional<bool> filled;                // none: filled exactly when there is an icon
    double bodyDrop = 0.035;                   // how far down the glyph sits, as a fraction of the side
};

class FolderChip : public KitWidget {
    Q_OBJECT
public:
    explicit FolderChip(FolderChipOptions options, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    static void paint(QPainter& painter, const QPointF& topLeft, const FolderChipOptions& options, const Tokens& tokens,
                      double scale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FolderChipOptions options_;
};

}  // namespace stackyard
