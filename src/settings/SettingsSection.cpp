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
    // the configuration changed elsewhere, the theme reel after a choice).
    QString focused;
    if (QWidget* focus = QApplication::focusWidget(); content_ && focus && content_->isAncestorOf(focus))
        focused = focus->objectName();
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
    if (auto* again = content_->findChild<QWidget*>(focused)) {
        again->setFocus(Qt::OtherFocusReason);
        if (auto* field = qobject_cast<QLineEdit*>(again)) field->deselect();
    }
}

}  // namespace stackyard
