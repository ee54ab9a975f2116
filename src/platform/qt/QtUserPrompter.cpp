#include "platform/qt/QtUserPrompter.hpp"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "core/DisplayText.hpp"
#include "platform/qt/PersonPresence.hpp"

namespace stackyard {

namespace {

// The question with its two buttons; the confirming one is returned beside it.
QPushButton* buildQuestion(QMessageBox& box, const PromptOptions& options) {
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QStringLiteral("Stackyard"));
    // The texts name folders and locations: shown as their characters, never read as markup
    // (the second line has no plain-text setting of its own).
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(options.title));
    box.setInformativeText(QString::fromStdString(plainTextMarkup(options.message, MarkupLines::wrapped)));
    QPushButton* cancel = box.addButton(QString::fromStdString(options.cancelTitle), QMessageBox::RejectRole);
    QPushButton* confirm = box.addButton(QString::fromStdString(options.confirmTitle),
                                         options.destructive ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole);
    // Return answers Cancel: removing needs a deliberate choice.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return confirm;
}

}  // namespace

void QtUserPrompter::confirm(const PromptOptions& options, Answer done) {
    if (!canAsk_()) {
        // Answered in a later turn, as a question the person declined would be.
        QTimer::singleShot(0, [done = std::move(done)] { done(false); });
        return;
    }
    auto* box = new QMessageBox(static_cast<QWidget*>(options.hostWindow));
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* confirm = buildQuestion(*box, options);
    QObject::connect(box, &QDialog::finished, box,
                     [box, confirm, done = std::move(done)](int) { done(box->clickedButton() == confirm); });
    // Window-modal over the window that asked; without one, over every window of the app. No
    // event loop of its own runs meanwhile.
    if (options.hostWindow) {
        box->open();
    } else {
        box->setWindowModality(Qt::ApplicationModal);
        box->show();
    }
}

bool QtUserPrompter::confirmAndWait(const PromptOptions& options) {
    if (!canAsk_()) return false;
    QMessageBox box(static_cast<QWidget*>(options.hostWindow));
    QPushButton* confirm = buildQuestion(box, options);
    box.setWindowModality(Qt::ApplicationModal);
    open_ = &box;
    box.exec();
    open_ = nullptr;
    return box.clickedButton() == confirm;
}

void QtUserPrompter::dismiss() {
    if (open_) open_->reject();
}

}  // namespace stackyard
