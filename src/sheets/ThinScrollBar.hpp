#pragma once
// Scrolling inside the kit's cards. Every scroll bar of the app is the kit's thin one (the
// kit's style draws it); a card's column only has to leave the card's ground showing.
class QScrollArea;
class QWidget;

namespace stackyard {

// A card's scrolling column of rows: no frame, no fill of its own (the card shows through), no
// horizontal scrolling and no focus of its own (the card's keys move through the rows).
QScrollArea* makeCardScrollArea(QWidget* card);

// The style sheet that leaves a scroll area, its viewport and the page inside it without a
// fill of their own, and its scroll bars to the kit's style.
const char* clearScrollAreaStyleSheet();

}  // namespace stackyard
