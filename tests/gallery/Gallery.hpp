// The gallery's pieces: a page to lay widgets out on, a box that paints with a function, and
// the scene registry. Each gallery source registers its scenes with a static `SceneRegistrar`,
// so a new view adds a file here and touches nothing else.
#pragma once

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <vector>

#include "theme/Tokens.hpp"

namespace stackyard::gallery {

// A widget that paints with a function, for the kit's painters that are not widgets.
class PaintBox : public QWidget {
public:
    using Painter = std::function<void(QPainter&, const QRectF&, const Tokens&)>;
    PaintBox(QSize size, Painter painter);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Painter painter_;
};

// A page: a column of captioned rows on the theme's base colour, with the theme installed.
class Page : public QWidget {
public:
    explicit Page(const Tokens& tokens);
    QHBoxLayout* row(const QString& caption);
    void add(QWidget* widget);
    void addCaption(const QString& caption);
    const Tokens& tokens() const { return tokens_; }

private:
    QVBoxLayout* column_;
    Tokens tokens_;
};

// A top-level window as the desktop shows it without a compositor: shown, drawn at twice the
// pixels, cut to its window mask over the desktop's colour (what shows outside the mask), then
// hidden again.
QLabel* windowPicture(QWidget& window);
// The dialog that `open` brings up (waiting in its own event loop or not), as `windowPicture`
// draws it; the dialog is then rejected. A label saying so when none came.
QLabel* dialogPicture(const std::function<void()>& open);

// One picture or a family of them: `name` becomes name-s1.0-theme.png and name-s1.6-theme.png
// when scaled, name-theme.png otherwise.
struct Scene {
    QString name;
    std::function<void(Page&)> build;
    std::vector<QString> themes = {"system", "dark", "cobalt", "sage"};
    bool scaled = true;
};

std::vector<Scene>& registeredScenes();

struct SceneRegistrar {
    explicit SceneRegistrar(std::vector<Scene> scenes);
};

}  // namespace stackyard::gallery
