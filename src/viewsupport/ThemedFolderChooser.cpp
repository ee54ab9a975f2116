#include "viewsupport/ThemedFolderChooser.hpp"

#include <QAbstractFileIconProvider>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <cmath>

#include "core/Paths.hpp"
#include "core/UIScale.hpp"
#include "theme/CapsuleButton.hpp"
#include "theme/LabelInk.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SymbolImages.hpp"
#include "theme/ThemeEnvironment.hpp"
#include "viewsupport/WindowKeys.hpp"

namespace stackyard {

namespace {

// A symbol of the kit as an icon, drawn at the sizes a view asks for.
QIcon kitSymbolIcon(std::string_view name, const QColor& color) {
    QIcon icon;
    for (const int side : {16, 20, 24, 32})
        for (const double ratio : {1.0, 2.0}) {
            QImage image = SymbolImages::image(name, side, color, ratio);
            image.setDevicePixelRatio(ratio);
            icon.addPixmap(QPixmap::fromImage(image));
        }
    return icon;
}

// The pictures of the dialog's folders, files and places: the kit's symbols in the theme's ink.
class KitFileIconProvider : public QAbstractFileIconProvider {
public:
    explicit KitFileIconProvider(const Tokens& tokens)
        : folder_(kitSymbolIcon("folder.fill", toQColor(tokens.accent()))),
          file_(kitSymbolIcon("doc.text.fill", toQColor(tokens.faint()))),
          drive_(kitSymbolIcon("internaldrive.fill", toQColor(tokens.muted()))),
          computer_(kitSymbolIcon("desktopcomputer", toQColor(tokens.muted()))),
          network_(kitSymbolIcon("network", toQColor(tokens.muted()))),
          trash_(kitSymbolIcon("trash", toQColor(tokens.muted()))) {}

    QIcon icon(IconType type) const override {
        switch (type) {
            case Computer:
            case Desktop: return computer_;
            case Trashcan: return trash_;
            case Network: return network_;
            case Drive: return drive_;
            case Folder: return folder_;
            case File: return file_;
        }
        return file_;
    }
    QIcon icon(const QFileInfo& info) const override {
        if (info.isRoot()) return drive_;
        return info.isDir() ? folder_ : file_;
    }

private:
    QIcon folder_, file_, drive_, computer_, network_, trash_;
};

// The dialog's own tool buttons, by the names Qt gives them, with the kit's symbols.
void giveToolButtonsKitSymbols(QFileDialog& dialog, const Tokens& tokens) {
    const QColor ink = toQColor(tokens.muted());
    const std::pair<const char*, std::string_view> symbols[] = {
        {"backButton", "chevron.left"},        {"forwardButton", "chevron.right"},
        {"toParentButton", "arrow.up"},        {"newFolderButton", "folder.badge.plus"},
        {"listModeButton", "square.grid.2x2"}, {"detailModeButton", "list.bullet"},
    };
    for (const auto& [name, symbol] : symbols)
        if (auto* button = dialog.findChild<QToolButton*>(QString::fromLatin1(name)))
            button->setIcon(kitSymbolIcon(symbol, ink));
}

// Qt's file dialog answering with the kit's capsules in place of its own buttons, the prompt on
// the confirming one, which follows the state of the button it stands for. Return confirms
// unless the list of files takes it (to open a folder) or a button has the keyboard.
class ThemedFileDialog : public QFileDialog {
public:
    explicit ThemedFileDialog(QWidget* parent) : QFileDialog(parent, QStringLiteral("Stackyard")) {}

    void answerWithKitCapsules(QGridLayout& grid, const FolderChooserOptions& options) {
        auto* stock = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        if (!stock) return;
        stock->hide();
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addStretch();
        auto* cancel = new CapsuleButton(CapsuleKind::quiet, QStringLiteral("Cancel"), [this] { reject(); });
        confirm_ =
            new CapsuleButton(CapsuleKind::primary, QString::fromStdString(options.prompt), [this] { accept(); });
        cancel->setObjectName(QStringLiteral("folderChooserCancel"));
        confirm_->setObjectName(QStringLiteral("folderChooserConfirm"));
        row->addWidget(cancel, 0, Qt::AlignVCenter);
        row->addWidget(confirm_, 0, Qt::AlignVCenter);
        grid.addLayout(row, grid.rowCount(), 0, 1, grid.columnCount());
        takeDefaultAnswerKeys(*this, {.give = [this] { confirmFromKeyboard(); },
                                      .available = [this] { return confirm_ && confirm_->isEnabled(); },
                                      .focusTakesKey = [] { return fileViewHasFocus(); }});
        stockConfirm_ = stock->button(acceptMode() == AcceptSave ? QDialogButtonBox::Save : QDialogButtonBox::Open);
        if (!stockConfirm_) return;
        confirm_->setEnabled(stockConfirm_->isEnabled());
        stockConfirm_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == stockConfirm_ && event->type() == QEvent::EnabledChange && confirm_)
            confirm_->setEnabled(stockConfirm_->isEnabled());
        return QFileDialog::eventFilter(watched, event);
    }

private:
    // The dialog's list and tree of files take Return themselves: it opens the folder.
    static bool fileViewHasFocus() {
        const QWidget* focus = QApplication::focusWidget();
        return qobject_cast<const QAbstractItemView*>(focus) &&
               (focus->objectName() == QLatin1String("listView") || focus->objectName() == QLatin1String("treeView"));
    }
    // Any other list (the side bar of places) opens its current entry first, as it does with
    // Return, so that the place is what is chosen.
    void confirmFromKeyboard() {
        if (auto* view = qobject_cast<QAbstractItemView*>(QApplication::focusWidget());
            view && view->currentIndex().isValid())
            emit view->activated(view->currentIndex());
        accept();
    }

    QPointer<CapsuleButton> confirm_;
    QPointer<QAbstractButton> stockConfirm_;
};

void configureThemedFileDialog(ThemedFileDialog& dialog, const FolderChooserOptions& options) {
    // Qt's own dialog: it honours every option below on every desktop, and it runs in this
    // process, so it stays above the launcher.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const Tokens& tokens = ThemeEnvironment::tokensFor(&dialog);
    auto* icons = new KitFileIconProvider(tokens);
    dialog.setIconProvider(icons);
    // The provider lives as long as the dialog that shows its icons.
    QObject::connect(&dialog, &QObject::destroyed, [icons] { delete icons; });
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
    giveToolButtonsKitSymbols(dialog, tokens);
    // Only folders are listed: no choice of file types.
    for (const char* name : {"fileTypeCombo", "fileTypeLabel"})
        if (auto* widget = dialog.findChild<QWidget*>(QString::fromLatin1(name))) widget->hide();
    // Each column as wide as what it shows, the names taking the rest.
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid) return;
    // The dialog has no line for a message of its own: it goes under the list, where it is
    // read before the choice is confirmed.
    if (!options.message.empty()) {
        auto* message = new QLabel(QString::fromStdString(options.message));
        message->setObjectName(QStringLiteral("folderChooserMessage"));
        message->setTextFormat(Qt::PlainText);
        message->setWordWrap(true);
        message->setFont(appQFont(false, FontWeight::regular, 12 * currentUIScale(), screenDpiY()));
        setLabelColor(message, tokens.muted());
        grid->addWidget(message, grid->rowCount(), 0, 1, grid->columnCount());
    }
    dialog.answerWithKitCapsules(*grid, options);
    const double grow = std::max(1.0, currentUIScale() / 1.15);
    const int width = static_cast<int>(std::ceil(760 * grow));
    dialog.resize(width, static_cast<int>(std::ceil(500 * grow)));
    // The places wide enough for their names at every text size.
    if (auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"))) {
        const int places = static_cast<int>(std::ceil(150 * currentUIScale()));
        splitter->setSizes({places, width - places});
    }
}

std::optional<std::string> chosenFolder(const QFileDialog& dialog) {
    if (dialog.result() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.front().toStdString();
}

}  // namespace

// Transient for the window that asked, so it never opens behind a panel kept on top.
void ThemedFolderChooser::chooseFolder(const FolderChooserOptions& options, Completion done) {
    if (!canAsk_()) {
        // Answered in a later turn, as a dialog the person cancelled would be.
        QTimer::singleShot(0, [done = std::move(done)] { done(std::nullopt); });
        return;
    }
    auto* dialog = new ThemedFileDialog(static_cast<QWidget*>(options.hostWindow));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    configureThemedFileDialog(*dialog, options);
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

std::optional<std::string> ThemedFolderChooser::chooseFolderAndWait(const FolderChooserOptions& options) {
    if (!canAsk_()) return std::nullopt;
    ThemedFileDialog dialog(static_cast<QWidget*>(options.hostWindow));
    configureThemedFileDialog(dialog, options);
    dialog.setWindowModality(Qt::ApplicationModal);
    open_ = &dialog;
    dialog.exec();
    open_ = nullptr;
    return chosenFolder(dialog);
}

void ThemedFolderChooser::dismiss() {
    if (open_) open_->reject();
}

}  // namespace stackyard
