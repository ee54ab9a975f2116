#pragma once
// The toast: the feedback's message in a capsule near the bottom of the panel, marked green for
// a success and red for an error. It draws what AppState holds; AppState clears it.
#include <QWidget>

#include "core/Feedback.hpp"

namespace stackyard {

class FeedbackToast : public QWidget {
    Q_OBJECT
public:
    explicit FeedbackToast(QWidget* parent);
    void show(const Feedback& feedback);
    const Feedback& feedback() const { return feedback_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Feedback feedback_;
};

}  // namespace stackyard
