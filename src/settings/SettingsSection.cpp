#include "settings/SettingsSection.hpp"

#include <QVBoxLayout>

namespace stackyard {

SettingsSection::SettingsSection(QWidget* parent) : QWidget(parent) {
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
}

void SettingsSection::rebuild() {
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    content_ = new QWidget(this);
    auto* column = new QVBoxLayout(content_);
    build(column);
    layout_->addWidget(content_);
    content_->show();
}

}  // namespace stackyard
