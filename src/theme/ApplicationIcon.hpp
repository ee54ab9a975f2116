#pragma once
// An opener application's icon, `size` × the UI scale square. The icons come from the
// launcher's shared icon cache, which installs itself as the source; until it has the icon
// (or when there is no source) a generic application stands in its place: the icon theme's,
// else the kit's "app" symbol (a window).
#include <QImage>

#include <optional>
#include <string>

#include "core/ConnectiveApp.hpp"
#include "theme/KitWidget.hpp"

class QPainter;

namespace stackyard {

class ApplicationIconSource {
public:
    virtual ~ApplicationIconSource() = default;
    // The icon of the application that opens `folderPath` for `app`, for a square of `side`
    // logical pixels at `devicePixelRatio`, or a null image.
    virtual QImage icon(const ConnectiveApp& app, const std::optional<std::string>& folderPath, double side,
                        double devicePixelRatio) = 0;
};

class ApplicationIcon : public KitWidget {
    Q_OBJECT
public:
    ApplicationIcon(ConnectiveApp app, std::optional<std::string> folderPath, double size, QWidget* parent = nullptr);

    // The process's icon source; none until the launcher provides one.
    static void setSource(ApplicationIconSource* source);
    static ApplicationIconSource* source();

    QSize sizeHint() const override;
    static void paint(QPainter& painter, const QRectF& square, const ConnectiveApp& app,
                      const std::optional<std::string>& folderPath, const Tokens& tokens);
    // An icon already taken from the source (null: the "app" symbol), fitted into the square.
    static void paintImage(QPainter& painter, const QRectF& square, const QImage& icon, const Tokens& tokens);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ConnectiveApp app_;
    std::optional<std::string> folderPath_;
    double size_;
};

// The badge of an opener: its application icon at `size` (the icon view applies the scale).
class AppBadge : public ApplicationIcon {
    Q_OBJECT
public:
    AppBadge(ConnectiveApp app, double size, QWidget* parent = nullptr)
        : ApplicationIcon(std::move(app), std::nullopt, size, parent) {}
};

}  // namespace stackyard
