#include "platform/qt/QtFolderChooser.hpp"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>

#include "core/Paths.hpp"
#include "platform/qt/PersonPresence.hpp"

namespace stackyard {

namespace {

void configure(QFileDialog& dialog, const FolderChooserOptions& options) {
    // Qt's own dialog: it honours every option below on every desktop, and it runs in this
    // process, so it stays above the launcher without a portal in between.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The dialog has no line for a message of its own: it goes under the buttons, where it
    // is read before the choice is confirmed.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()); grid && !options.message.empty()) {
        auto* message = new QLabel;
        message->setTextFormat(Qt::PlainText);  // it names a folder
        message->setText(QString::fromStdString(options.message));
        message->setWordWrap(true);
        grid->addWidget(message, grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (options.mode == FolderChooserMode::save) {
        // A name for a folder still to be made: any name may be typed, and an existing one is
        // used as it is (the caller adopts only a folder), so there is nothing to confirm.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    }
    dialog.setOption(QFileDialog::ReadOnly, !options.canCreateDirectories);
    if (options.showsHiddenFiles) dialog.setFilter(dialog.filter() | QDir::Hidden);
    dialog.setLabelText(QFileDialog::Accept, QString::fromStdString(options.prompt));
    // The dialog's own default place would be the folder the app was started from.
    dialog.setDirectory(QString::fromStdString(options.directory.value_or(homeFolder())));
    if (options.selectedName) dialog.selectFile(QString::fromStdString(*options.selectedName));
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
}

std::optional<std::string> chosenFolder(const QFileDialog& dialog) {
    if (dialog.result() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.front().toStdString();
}

}  // namespace

// Transient for the window that asked, so it never opens behind a panel kept on top.
void QtFolderChooser::chooseFolder(const FolderChooserOptions& options, Completion done) {
    if (!canAsk_()) {
        // Answered in a later turn, as a dialog the person cancelled would be.
        QTimer::singleShot(0, [done = std::move(done)] { done(std::nullopt); });
        return;
    }
    auto* dialog = new QFileDialog(static_cast<QWidget*>(options.hostWindow), QStringLiteral("Stackyard"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    configure(*dialog, options);
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [dialog, done = std::move(done)](int) { done(chosenFolder(*dialog)); });
    // Window-modal over the window that asked; without one, over every window of the app. No
    // event loop of its own runs meanwhile.
    if (options.hostWindow) {
        dialog->open();
    } else {
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
    }
}

std::optional<std::string> QtFolderChooser::chooseFolderAndWait(const FolderChooserOptions& options) {
    if (!canAsk_()) return std::nullopt;
    QFileDialog dialog(static_cast<QWidget*>(options.hostWindow), QStringLiteral("Stackyard"));
    configure(dialog, options);
    dialog.setWindowModality(Qt::ApplicationModal);
    open_ = &dialog;
    dialog.exec();
    open_ = nullptr;
    return chosenFolder(dialog);
}

void QtFolderChooser::dismiss() {
    if (open_) open_->reject();
}

}  // namespace stackyard
