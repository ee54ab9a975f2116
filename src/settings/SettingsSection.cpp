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

namespace {

// The controls of `content` that take the focus, in the order they were made.
QList<QWidget*> focusable(const QWidget* content) {
    QList<QWidget*> controls = content->findChildren<QWidget*>();
    controls.removeIf([](const QWidget* control) { return control->focusPolicy() == Qt::NoFocus; });
    return controls;
}

}  // namespace

SettingsSection::FocusMark SettingsSection::markOf(const QWidget* control) const {
    FocusMark mark{.name = control->objectName(), .kind = control->metaObject()->className()};
    if (!mark.name.isEmpty()) return mark;
    // An unnamed control (a segmented picker, a drop-down) by its place among its kind.
    int index = 0;
    for (const QWidget* each : focusable(content_)) {
        if (each == control) {
            mark.index = index;
            break;
        }
        if (each->metaObject()->className() == mark.kind) ++index;
    }
    return mark;
}

QWidget* SettingsSection::controlOf(const FocusMark& mark) const {
    if (!mark.name.isEmpty()) return content_->findChild<QWidget*>(mark.name);
    int index = 0;
    for (QWidget* each : focusable(content_)) {
        if (each->metaObject()->className() != mark.kind) continue;
        if (index++ == mark.index) return each;
    }
    return nullptr;
}

void SettingsSection::rebuild() {
    // The control that had the focus has it again in the new drawing (a name being typed while
    // the configuration changed elsewhere, the theme reel after a choice, a picker after its
    // arrow, a button pressed from the keyboard). One that the drawing leaves out (a button that
    // became a key capture) leaves the focus on the section meanwhile, and has it back once a
    // drawing shows it again.
    std::optional<FocusMark> focused;
    QWidget* focus = QApplication::focusWidget();
    const bool inside = content_ && focus && content_->isAncestorOf(focus);
    if (inside)
        focused = markOf(focus);
    else if (focus == this)
        focused = awaitingFocus_;
    awaitingFocus_.reset();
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
    if (!focused) return;
    QWidget* again = controlOf(*focused);
    if (!again || !again->isEnabled()) {
        awaitingFocus_ = focused;
        return;
    }
    again->setFocus(Qt::OtherFocusReason);
    if (auto* field = qobject_cast<QLineEdit*>(again)) field->deselect();
}

}  // namespace stackyard
