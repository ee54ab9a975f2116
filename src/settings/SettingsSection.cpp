#include "settings/SettingsSection.hpp"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

namespace stackyard {

SettingsSection::SettingsSection(QWidget* parent) : QWidget(parent) {
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
}

void SettingsSection::rebuild() {
    // The control that had the focus has it again in the new drawing (a name being typed while
    // the configuration changed elsewhere, the theme reel after a choice, a button pressed from
    // the keyboard). One that the drawing leaves out (a button that became a key capture)
    // leaves the focus on the section meanwhile, and has it back once a drawing shows it again.
    QString focused;
    QWidget* focus = QApplication::focusWidget();
    const bool inside = content_ && focus && content_->isAncestorOf(focus);
    if (inside)
        focused = focus->objectName();
    else if (focus == this)
        focused = awaitingFocus_;
    awaitingFocus_.clear();
    // Moved before the old drawing goes: Qt would pass it on to whatever comes next.
    if (inside) setFocus(Qt::OtherFocusReason);
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    content_ = new QWidget(this);
    auto* column = new QVBoxLayout(content_);
    build(column);
    layout_->addWidget(content_);
    content_->show();
    if (focused.isEmpty()) return;
    auto* again = content_->findChild<QWidget*>(focused);
    if (!again || !again->isEnabled()) {
        awaitingFocus_ = focused;
        return;
    }
    again->setFocus(Qt::OtherFocusReason);
    if (auto* field = qobject_cast<QLineEdit*>(again)) field->deselect();
}

}  // namespace stackyard
