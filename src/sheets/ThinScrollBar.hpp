#pragma once
// The thin scroll bar of the overlays and the settings window: a rounded thumb in the theme's
// muted colour on no track, instead of the platform style's, which is drawn in its own light
// colours whatever the theme.
#include "theme/Tokens.hpp"

class QAbstractScrollArea;
class QScrollArea;
class QWidget;

namespace stackyard {

// Styles the vertical scroll bar of `area` for `tokens`; does nothing when already so styled.
void applyThinScrollBar(QAbstractScrollArea* area, const Tokens& tokens);

// A card's scrolling column of rows: no frame, no fill of its own (the card shows through), no
// horizontal scrolling and no focus of its own (the card's keys move through the rows).
QScrollArea* makeCardScrollArea(QWidget* card);

}  // namespace stackyard
