#pragma once
// The launcher's one window: a frameless panel above other windows in summon mode, an
// ordinary titled window in pinned mode (MainWindowController switches them). It holds one
// content widget, the launcher's root view, filling it.
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace stackyard {

class SummonPanel : public QWidget {
public:
    SummonPanel();

    // Replaces the content; the panel takes ownership.
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }

    // Closing the window (pinned mode, or the window manager's close) only hides it.
    std::function<void()> onClose;
    // The panel was moved or resized by the person or the window manager.
    std::function<void()> onGeometryChanged;

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QVBoxLayout* layout_ = nullptr;
    QWidget* content_ = nullptr;
};

}  // namespace stackyard
