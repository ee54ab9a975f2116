#pragma once
// A transparent area that moves its window when dragged. While disabled it takes no clicks at
// all: they reach whatever lies beneath. The desktop moves the window where it can (a system
// move, on Wayland); elsewhere the handle follows the pointer itself.
#include <QPoint>
#include <QWidget>

#include <optional>
#include <utility>

namespace stackyard {

class WindowDragHandle : public QWidget {
    Q_OBJECT
public:
    explicit WindowDragHandle(QWidget* parent);

    void setHandleEnabled(bool enabled);
    bool handleEnabled() const { return enabled_; }

signals:
    // The desktop took the move over: it holds the pointer and the keyboard until the person
    // lets go, and the window has neither meanwhile.
    void systemMoveStarted();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool enabled_ = false;
    // A drag the handle follows itself: where the pointer and the window started.
    std::optional<std::pair<QPointF, QPoint>> drag_;
};

}  // namespace stackyard
