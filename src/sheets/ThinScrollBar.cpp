#include "sheets/ThinScrollBar.hpp"

#include <QAbstractScrollArea>
#include <QScrollArea>
#include <QScrollBar>

#include "theme/QtTheme.hpp"

namespace stackyard {

void applyThinScrollBar(QAbstractScrollArea* area, const Tokens& tokens) {
    const QString thumb = toQColor(tokens.muted().withOpacity(0.45)).name(QColor::HexArgb);
    const QString sheet = QStringLiteral(
                              "QScrollBar:vertical{background:transparent;width:8px;margin:2px 2px 2px 0;}"
                              "QScrollBar::handle:vertical{background:%1;border-radius:3px;min-height:24px;}"
                              "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0;}"
                              "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:transparent;}")
                              .arg(thumb);
    QScrollBar* bar = area->verticalScrollBar();
    if (bar->styleSheet() != sheet) bar->setStyleSheet(sheet);
}

QScrollArea* makeCardScrollArea(QWidget* card) {
    auto* scroll = new QScrollArea(card);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    return scroll;
}

}  // namespace stackyard
