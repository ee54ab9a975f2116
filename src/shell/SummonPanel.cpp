/*
 * Keeps one content widget filling the window and turns close, move and resize events into
 * callbacks, leaving it to their owner to hide the window.
 */
#include "shell/SummonPanel.hpp"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace stackyard {

SummonPanel::SummonPanel() : layout_(new QVBoxLayout(this)) {
    setWindowTitle(QStringLiteral("Stackyard"));
    setObjectName(QStringLiteral("SummonPanel"));
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    // Until the launcher's root view is set, an empty view that can hold the focus.
    auto* placeholder = new QWidget;
    placeholder->setFocusPolicy(Qt::StrongFocus);
    setContent(placeholder);
}

void SummonPanel::setContent(QWidget* content) {
    if (content_) {
        layout_->removeWidget(content_);
        // Deleted on a later turn of the event loop, so the old content may itself be what calls
        // this.
        content_->deleteLater();
    }
    content_ = content;
    layout_->addWidget(content_);
    setFocusProxy(content_);
}

void SummonPanel::closeEvent(QCloseEvent* event) {
    // An ignored close leaves the window open; without `onClose` nothing else happens.
    event->ignore();
    if (onClose) onClose();
}

void SummonPanel::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (onGeometryChanged) onGeometryChanged();
}

void SummonPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (onGeometryChanged) onGeometryChanged();
}

}  // namespace stackyard
