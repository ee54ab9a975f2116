#include "platform/qt/QtUserPrompter.hpp"

#include <QMessageBox>
#include <QPushButton>

#include "platform/qt/PersonPresence.hpp"

namespace stackyard {

bool QtUserPrompter::confirm(const PromptOptions& options) {
    if (!canAsk_()) return false;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Stackyard"), QString::fromStdString(options.title));
    box.setInformativeText(QString::fromStdString(options.message));
    QPushButton* cancel = box.addButton(QString::fromStdString(options.cancelTitle), QMessageBox::RejectRole);
    QPushButton* confirm = box.addButton(QString::fromStdString(options.confirmTitle),
                                         options.destructive ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole);
    // Return answers Cancel: removing needs a deliberate choice.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    open_ = &box;
    box.exec();
    open_ = nullptr;
    return box.clickedButton() == confirm;
}

void QtUserPrompter::dismiss() {
    if (open_) open_->reject();
}

}  // namespace stackyard
