#pragma once
// The compact chip that shows a chosen value in a sheet (a template, a key's application, a
// git default) and opens a card when activated. Display only: its owner handles clicks,
// focus and what `open` means.
#include <optional>
#include <string>

#include "core/ConnectiveApp.hpp"
#include "theme/CapsuleStyles.hpp"
#include "theme/KitWidget.hpp"

class QPainter;

namespace stackyard {

struct DesignedTokenOptions {
    QString text;
    bool mono = false;
    bool open = false;
    bool focused = false;
    bool warning = false;
    bool accent = false;
    std::optional<ConnectiveApp> app;
    std::optional<std::string> symbol;         // shown when there is no app
    std::optional<std::string> leadingSymbol;  // shown first
    bool muted = false;
};

class DesignedToken : public KitWidget {
    Q_OBJECT
public:
    explicit DesignedToken(DesignedTokenOptions options, QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // The names of the images the token draws, in order (the app icon as "app:<id>").
    static QStringList items(const DesignedTokenOptions& options);
    static QSizeF measure(const DesignedTokenOptions& options, const Tokens& tokens, double scale, double dpiY);
    static void paint(QPainter& painter, const QRectF& rect, const DesignedTokenOptions& options, bool hovering,
                      const Tokens& tokens, double scale, double dpiY);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DesignedTokenOptions options_;
};

}  // namespace stackyard
