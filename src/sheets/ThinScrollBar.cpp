#include "sheets/ThinScrollBar.hpp"

#include <QScrollArea>

namespace stackyard {

const char* clearScrollAreaStyleSheet() {
    // By the viewport's own name: a rule for every widget below the area would reach its
    // scroll bars too and have the style sheet draw them.
    return "QScrollArea, QScrollArea > #qt_scrollarea_viewport, QScrollArea > #qt_scrollarea_viewport > QWidget "
           "{ background: transparent; }";
}

QScrollArea* makeCardScrollArea(QWidget* card) {
    auto* scroll = new QScrollArea(card);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QString::fromLatin1(clearScrollAreaStyleSheet()));
    return scroll;
}

}  // namespace stackyard
