#include "platform/qt/QtFolderChooser.hpp"

#include <QFileDialog>

#include "platform/qt/PersonPresence.hpp"

namespace stackyard {

std::optional<std::string> QtFolderChooser::chooseFolder(const FolderChooserOptions& options) {
    if (!canAskThePerson()) return std::nullopt;
    // Qt's own dialog: it honours every option below on every desktop, and it runs in this
    // process, so it stays above the launcher without a portal in between.
    QFileDialog dialog(nullptr, QString::fromStdString(options.message));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setOption(QFileDialog::ReadOnly, !options.canCreateDirectories);
    if (options.showsHiddenFiles) dialog.setFilter(dialog.filter() | QDir::Hidden);
    dialog.setLabelText(QFileDialog::Accept, QString::fromStdString(options.prompt));
    if (options.directory) dialog.setDirectory(QString::fromStdString(*options.directory));
    if (options.selectedName) dialog.selectFile(QString::fromStdString(*options.selectedName));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.front().toStdString();
}

}  // namespace stackyard
