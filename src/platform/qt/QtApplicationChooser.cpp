#include "platform/qt/QtApplicationChooser.hpp"

#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/DisplayText.hpp"
#include "platform/GioWorkspace.hpp"
#include "platform/qt/PersonPresence.hpp"

namespace stackyard {

namespace {

constexpr int locationRole = Qt::UserRole;

// The filter's keys: Down goes on into the list, at its first application shown.
class FilterKeys : public QObject {
public:
    FilterKeys(QLineEdit* filter, QListWidget* list) : QObject(filter), list_(list) {
        filter->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Down) return false;
        QListWidgetItem* current = list_->currentItem();
        if (!current || current->isHidden()) current = firstShown(list_);
        if (!current) return false;
        list_->setCurrentItem(current);
        list_->setFocus(Qt::TabFocusReason);
        return true;
    }

public:
    static QListWidgetItem* firstShown(QListWidget* list) {
        for (int row = 0; row < list->count(); ++row)
            if (!list->item(row)->isHidden()) return list->item(row);
        return nullptr;
    }

private:
    QListWidget* list_;
};

}  // namespace

void QtApplicationChooser::chooseApplication(const ApplicationChooserOptions& options, Completion done) {
    if (!canAsk_()) {
        // Answered in a later turn, as a dialog the person cancelled would be.
        QTimer::singleShot(0, [done = std::move(done)] { done(std::nullopt); });
        return;
    }
    // The chooser asked before goes: its caller hears that nothing was chosen.
    if (open_) open_->reject();
    auto* dialog = new QDialog(static_cast<QWidget*>(options.hostWindow));
    open_ = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QString::fromStdString(options.title));
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(dialog);
    auto* message = new QLabel;
    message->setTextFormat(Qt::PlainText);  // it names a folder
    message->setText(QString::fromStdString(options.message));
    message->setWordWrap(true);
    auto* filter = new QLineEdit;
    filter->setPlaceholderText(QStringLiteral("Filter"));
    filter->setClearButtonEnabled(true);
    auto* list = new QListWidget;
    for (const auto& application : listDesktopApplications()) {
        auto* item = new QListWidgetItem(QString::fromStdString(displayText(application.name)), list);
        item->setData(locationRole, QString::fromStdString(application.location));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromStdString(options.prompt));
    layout->addWidget(message);
    layout->addWidget(filter);
    layout->addWidget(list);
    layout->addWidget(buttons);

    auto chosen = std::make_shared<std::optional<std::string>>();
    QObject::connect(filter, &QLineEdit::textChanged, list, [list](const QString& text) {
        int shown = 0;
        for (int row = 0; row < list->count(); ++row) {
            const bool hidden = !list->item(row)->text().contains(text, Qt::CaseInsensitive);
            list->item(row)->setHidden(hidden);
            shown += hidden ? 0 : 1;
        }
        // The one application left is the one Return picks.
        if (shown == 1) list->setCurrentItem(FilterKeys::firstShown(list));
    });
    new FilterKeys(filter, list);
    auto accept = [dialog, list, chosen] {
        if (QListWidgetItem* item = list->currentItem(); item && !item->isHidden()) {
            *chosen = item->data(locationRole).toString().toStdString();
            dialog->accept();
        }
    };
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, accept);
    QObject::connect(list, &QListWidget::itemActivated, dialog, accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // Answered once: Return in the list activates its row and then reaches the default button.
    QObject::connect(
        dialog, &QDialog::finished, dialog, [chosen, done = std::move(done)](int) { done(*chosen); },
        Qt::SingleShotConnection);
    dialog->resize(420, 480);
    // Window-modal over the window that asked, without an event loop of its own; closes with it.
    if (options.hostWindow)
        dialog->open();
    else
        dialog->show();
    filter->setFocus();
}

}  // namespace stackyard
