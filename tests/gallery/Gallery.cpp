/*
 * Lays out themed pages of captioned rows and turns live windows and dialogs into pictures that
 * can be set on them. A page installs its tokens on itself, and a paint box looks them up through
 * the widget tree each time it paints. A dialog is found by comparing the top-level windows before
 * and after it opens, then pictured like any other window. Static registrars add their scenes to
 * one shared list, which main copies and renders.
 */
#include "Gallery.hpp"

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <vector>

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

QLabel* windowPicture(QWidget& toShow) {
    // Handling events may delete the window, so it is tracked and checked before it is used again.
    const QPointer<QWidget> alive(&toShow);
    toShow.show();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    if (!alive) return new QLabel(QStringLiteral("(the window went)"));
    QWidget& window = *alive;
    QPixmap shot(window.size() * 2);
    shot.setDevicePixelRatio(2);
    shot.fill(Qt::transparent);
    window.render(&shot);
    // The desktop around and behind, where the window's shape leaves it (a mid blue, so the
    // window's edge and corners show).
    constexpr int desktop = 8;
    // The margin is 8 points a side, or 32 pixels in all at double density: a 300 by 200 window
    // gives a 632 by 432 picture.
    QPixmap shown(shot.size() + QSize(4 * desktop, 4 * desktop));
    shown.setDevicePixelRatio(2);
    shown.fill(QColor(0x4A, 0x6F, 0x9C));
    QPainter painter(&shown);
    painter.translate(desktop, desktop);
    // An empty mask means that none is set; clipping to it would hide the whole window.
    if (!window.mask().isEmpty()) painter.setClipRegion(window.mask());
    painter.drawPixmap(0, 0, shot);
    painter.end();
    window.hide();
    auto* label = new QLabel;
    label->setPixmap(shown);
    return label;
}

QLabel* dialogPicture(const std::function<void()>& open) {
    // The views open their dialogs and go on (the answer comes to a callback): the dialog is up
    // once `open` returns, and closing it gives its callback the answer a cancel gives.
    std::vector<QPointer<QWidget>> before;
    // Guarded pointers turn null when a window dies, so a new dialog at a reused address still
    // counts as new.
    for (QWidget* window : QApplication::topLevelWidgets()) before.emplace_back(window);
    open();
    QApplication::processEvents();
    QPointer<QDialog> dialog;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<QDialog*>(window);
            shown && shown->isVisible() && std::find(before.begin(), before.end(), shown) == before.end())
            dialog = shown;
    if (!dialog) return new QLabel(QStringLiteral("(no dialog came)"));
    QLabel* picture = windowPicture(*dialog);
    // Checked again, because windowPicture() handles events that may have deleted the dialog.
    if (dialog) dialog->reject();
    QApplication::processEvents();
    return picture;
}

std::vector<Scene>& registeredScenes() {
    // Made on first use, since the order in which registrars in different sources run is not
    // fixed.
    static std::vector<Scene> scenes;
    return scenes;
}

SceneRegistrar::SceneRegistrar(std::vector<Scene> scenes) {
    for (Scene& scene : scenes) registeredScenes().push_back(std::move(scene));
}

}  // namespace stackyard::gallery
