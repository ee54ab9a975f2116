#pragma once
// Where the kit's widgets find their tokens: the nearest themed root above a widget (a widget
// that carries a ThemeEnvironment), else the application's theme resolver, else the light
// tokens. When a root's tokens or the UI scale change, every widget below it is laid out and
// repainted and receives the theme change event (`changeEventType`), on which a view that
// keeps colours, fonts or sizes made earlier makes them again.
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "theme/Tokens.hpp"

namespace stackyard {

class ThemeEnvironment : public QObject {
    Q_OBJECT
public:
    // Gives `root` these tokens, making its environment when it has none yet. A root that is
    // a window takes the palette and font of the tokens too.
    static ThemeEnvironment* install(QWidget* root, const Tokens& tokens);
    static const Tokens& tokensFor(const QWidget* widget);
    // The event a view is sent after its tokens or the UI scale changed.
    static QEvent::Type changeEventType();
    // Gives the windows among `widgets` their look again, lays out and repaints every widget
    // and sends each the theme change event.
    static void refresh(const QList<QWidget*>& widgets);

    const Tokens& tokens() const { return tokens_; }
    void setTokens(const Tokens& tokens);
    // Refreshes the root and everything below it, after the tokens or the UI scale changed.
    void refresh();

signals:
    void tokensChanged();

private:
    explicit ThemeEnvironment(QWidget* root, const Tokens& tokens);

    QPointer<QWidget> root_;
    Tokens tokens_;
};

}  // namespace stackyard
