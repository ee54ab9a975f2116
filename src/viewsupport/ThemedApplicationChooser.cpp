#include "viewsupport/ThemedApplicationChooser.hpp"

#include <QTimer>
#include <QWidget>

#include "platform/GioWorkspace.hpp"
#include "viewsupport/ApplicationChooserWindow.hpp"

namespace stackyard {

void ThemedApplicationChooser::chooseApplication(const ApplicationChooserOptions& options, Completion done) {
    if (!canAsk_()) {
        // Answered in a later turn, as a chooser the person cancelled would be.
        QTimer::singleShot(0, [done = std::move(done)] { done(std::nullopt); });
        return;
    }
    // The chooser asked before goes: its caller hears that nothing was chosen.
    if (open_) open_->reject();
    auto* window =
        new ApplicationChooserWindow(options, listDesktopApplications(), static_cast<QWidget*>(options.hostWindow));
    open_ = window;
    window->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(
        window, &QDialog::finished, window, [window, done = std::move(done)](int) { done(window->chosen()); },
        Qt::SingleShotConnection);
    // Window-modal over the window that asked, without an event loop of its own; closes with it.
    if (options.hostWindow)
        window->open();
    else
        window->show();
}

}  // namespace stackyard
