#pragma once
// The toast: the feedback's message in a capsule near the bottom of the panel, with a check
// mark for a success and a warning triangle for an error. It draws what AppState holds;
// AppState clears it. Coming from nothing it slides up from the panel's bottom edge while it
// fades in, and going it slides back down while it fades out (ease-out, 0.12 seconds; at once
// when the desktop asks for less motion); a new message in its place changes it in place.
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

#include "core/Feedback.hpp"

namespace stackyard {

class FeedbackToast : public QWidget {
    Q_OBJECT
public:
    static constexpr int durationMilliseconds = 120;

    explicit FeedbackToast(QWidget* parent);
    // Shows the feedback: animated in when the toast was gone or going, in place otherwise.
    void present(const Feedback& feedback, bool animated);
    // Takes the toast away; it hides once the animation ends.
    void dismiss(bool animated);
    const Feedback& feedback() const { return feedback_; }
    // 0: gone (below the bottom edge, transparent), 1: in place.
    double progress() const { return progress_; }
    // Told whenever the progress changes, so the owner can move the toast.
    void setOnProgress(std::function<void()> onProgress) { onProgress_ = std::move(onProgress); }
    // The capsule within the widget, which leaves room around it for the shadow.
    QRectF capsuleRect() const;
    static QMargins shadowMargins();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void animateTo(double target, bool animated);
    void setProgress(double progress);

    Feedback feedback_;
    double progress_ = 0;
    double target_ = 0;
    QVariantAnimation animation_;
    std::function<void()> onProgress_;
};

}  // namespace stackyard
