#include "viewsupport/ThemedUserPrompter.hpp"

#include <QTimer>
#include <QWidget>

#include "viewsupport/QuestionWindow.hpp"

namespace stackyard {

namespace {

// Removing needs a deliberate choice: Return answers Cancel.
Question questionOf(const PromptOptions& options) {
    return {.title = options.title,
            .message = options.message,
            .confirmTitle = options.confirmTitle,
            .cancelTitle = options.cancelTitle,
            .destructive = options.destructive,
            .confirmIsDefault = false};
}

}  // namespace

void ThemedUserPrompter::confirm(const PromptOptions& options, Answer done) {
    if (!canAsk_()) {
        // Answered in a later turn, as a question the person declined would be.
        QTimer::singleShot(0, [done = std::move(done)] { done(false); });
        return;
    }
    auto* window = new QuestionWindow(questionOf(options), static_cast<QWidget*>(options.hostWindow));
    window->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(window, &QDialog::finished, window,
                     [window, done = std::move(done)](int) { done(window->confirmed()); });
    // Window-modal over the window that asked; without one, over every window of the app. No
    // event loop of its own runs meanwhile.
    if (options.hostWindow) {
        window->open();
    } else {
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
    }
}

bool ThemedUserPrompter::confirmAndWait(const PromptOptions& options) {
    if (!canAsk_()) return false;
    QuestionWindow window(questionOf(options), static_cast<QWidget*>(options.hostWindow));
    window.setWindowModality(Qt::ApplicationModal);
    open_ = &window;
    window.exec();
    open_ = nullptr;
    return window.confirmed();
}

void ThemedUserPrompter::dismiss() {
    if (open_) open_->reject();
}

}  // namespace stackyard
