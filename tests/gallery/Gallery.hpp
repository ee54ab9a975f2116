// The gallery's pieces: a page to lay widgets out on, a box that paints with a function, and
// the scene registry. Each gallery source registers its scenes with a static `SceneRegistrar`,
// so a new view adds a file here and touches nothing else.
#pragma once

#include <QHBoxLayout>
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
