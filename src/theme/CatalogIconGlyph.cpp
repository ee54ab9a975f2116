/*
 * Resolves an optional catalogue id to an image name and has SymbolImages draw it; paint() relies
 * on imageName(), so the two agree.
 */
#include "theme/CatalogIconGlyph.hpp"

#include "core/IconCatalog.hpp"
#include "theme/SymbolImages.hpp"

namespace stackyard::CatalogIconGlyph {

std::string imageName(const std::optional<std::string>& iconID, std::string_view fallbackSymbol) {
    // Null without an id or when the lookup finds nothing; both cases end at the fallback symbol.
    const IconCatalog::Icon* icon = iconID ? IconCatalog::iconWithID(*iconID) : nullptr;
    if (icon && icon->asset) return *icon->asset;
    if (icon && icon->symbol) return *icon->symbol;
    return std::string(fallbackSymbol);
}

void paint(QPainter& painter, const QRectF& rect, const std::optional<std::string>& iconID,
           std::string_view fallbackSymbol, double size, const QColor& color, FontWeight weight) {
    SymbolImages::paint(painter, rect, imageName(iconID, fallbackSymbol), size, color, weight);
}

}  // namespace stackyard::CatalogIconGlyph
