#pragma once
// The launcher panel's backdrop behind its whole content: the theme's base colour, tinted
// translucent where a compositor blends windows and the person has not asked for less
// transparency (the desktop's high contrast, which the theme resolver follows), opaque
// otherwise (GlassRule decides). It follows the compositor starting and stopping and the
// setting changing, repainting the view, without reopening the panel.
#include <QObject>
#include <QPointer>

#include "launcher/GlassRule.hpp"

class QPainter;
class QWidget;

namespace stackyard {

class WindowTranslucency;

class LauncherGlassBackground : public QObject {
public:
    // The backdrop of `view` (its parent): repainted on every change.
    explicit LauncherGlassBackground(QWidget* view);
    ~LauncherGlassBackground() override;

    // Where the conditions come from; none (the start, and tests) means no compositor. Giving
    // one lets the window hold an alpha channel: that has to be asked for before it is first
    // shown, so the window of `view` is asked here and again whenever the view moves into
    // another window. The source must outlive this object or be unset first.
    void setTranslucency(WindowTranslucency* source);

    GlassBackdrop backdrop(const Tokens& tokens) const;
    // Fills `rect` with the backdrop, replacing what is there (a translucent fill is not laid
    // over an earlier opaque one).
    void paint(QPainter& painter, const QRect& rect, const Tokens& tokens) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void askForAlphaChannel();

    QPointer<QWidget> view_;
    WindowTranslucency* source_ = nullptr;
    int observer_ = 0;
};

}  // namespace stackyard
