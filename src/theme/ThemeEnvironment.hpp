#pragma once
// Where the kit's widgets find their tokens: a themed root (a window) carries one
// ThemeEnvironment, and every widget inside it reads the tokens from the nearest one above
// it. A widget outside any themed root sees the light tokens.
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "theme/Tokens.hpp"

namespace stackyard {

class ThemeEnvironment : public QObject {
    Q_OBJECT
public:
    // Gives `root` these tokens, making its environment when it has none yet.
    static ThemeEnvironment* install(QWidget* root, const Tokens& tokens);
    static const Tokens& tokensFor(const QWidget* widget);

    const Tokens& tokens() const { return tokens_; }
    void setTokens(const Tokens& tokens);
    // Lays out and repaints the whole tree, after the tokens or the UI scale changed.
    void refresh();

signals:
    void tokensChanged();

private:
    explicit ThemeEnvironment(QWidget* root, const Tokens& tokens);

    QPointer<QWidget> root_;
    Tokens tokens_;
};

}  // namespace stackyard
