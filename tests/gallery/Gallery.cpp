#include "Gallery.hpp"

#include <QPainter>

#include "theme/QtTheme.hpp"
#include "theme/SectionLabel.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard::gallery {

PaintBox::PaintBox(QSize size, Painter painter) : painter_(std::move(painter)) { setFixedSize(size); }

void PaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter_(painter, QRectF(rect()), ThemeEnvironment::tokensFor(this));
}

Page::Page(const Tokens& tokens) : tokens_(tokens) {
    setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, toQColor(tokens.base()));
    setPalette(palette);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(24, 20, 24, 24);
    column_->setSpacing(14);
    ThemeEnvironment::install(this, tokens);
}

QHBoxLayout* Page::row(const QString& caption) {
    column_->addWidget(new SectionLabel(caption));
    auto* line = new QHBoxLayout;
    line->setSpacing(12);
    line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    column_->addLayout(line);
    return line;
}

void Page::add(QWidget* widget) { column_->addWidget(widget); }

void Page::addCaption(const QString& caption) { column_->addWidget(new SectionLabel(caption)); }

std::vector<Scene>& registeredScenes() {
    static std::vector<Scene> scenes;
    return scenes;
}

SceneRegistrar::SceneRegistrar(std::vector<Scene> scenes) {
    for (Scene& scene : scenes) registeredScenes().push_back(std::move(scene));
}

}  // namespace stackyard::gallery
