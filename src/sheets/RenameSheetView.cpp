#include "sheets/RenameSheetView.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/UIScale.hpp"
#include "keys/SheetKeyRouting.hpp"
#include "sheets/QuietCapsuleButton.hpp"
#include "sheets/SheetText.hpp"
#include "state/AppState.hpp"
#include "theme/FieldFrame.hpp"
#include "theme/LabelInk.hpp"
#include "theme/PrimaryCapsuleButton.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ShadowRoomItem.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {

// The field's frame: searchBG in corners of 9, outlined in accent while the field has the
// focus and in border otherwise.
class NameFieldFrame : public QWidget {
public:
    explicit NameFieldFrame(QWidget* parent) : QWidget(parent) {}
    QLineEdit* field = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        const Tokens& tokens = ThemeEnvironment::tokensFor(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        fillRoundedRect(p, rect(), 9, toQColor(tokens.searchBG()));
        const bool focused = field && field->hasFocus();
        strokeRoundedRectInside(p, rect(), 9, toQColor(focused ? tokens.accent() : tokens.border()), 1);
    }
};

class FocusRepaint : public QObject {
public:
    FocusRepaint(QWidget* target, QObject* parent) : QObject(parent), target_(target) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) target_->update();
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* target_;
};

}  // namespace

RenameSheetView::RenameSheetView(AppState& state, ProjectFolder project, QWidget* parent)
    : QWidget(parent), state_(state), sheet_(std::move(project)) {
    setObjectName("renameSheet");
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    const double scale = currentUIScale();
    setFixedWidth(sheetWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);
    column->addWidget(
        withInk(textLabel(QString::fromUtf8(RenameSheet::title), false, FontWeight::semibold, 15, tokens.text()),
                LabelInk::text));

    auto* frame = new NameFieldFrame(this);
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(11, 8, 11, 8);
    field_ = new QLineEdit(frame);
    field_->setObjectName("renameField");
    field_->setFrame(false);
    field_->setPlaceholderText(QString::fromUtf8(RenameSheet::placeholder));
    field_->setFont(appQFont(true, FontWeight::regular, 12.5 * scale, screenDpiY()));
    field_->installEventFilter(new FocusRepaint(frame, this));
    frame->field = field_;
    frameLayout->addWidget(field_);
    column->addWidget(frame);

    auto* note =
        withInk(textLabel(QString::fromUtf8(RenameSheet::note), false, FontWeight::regular, 10.5, tokens.muted()),
                LabelInk::muted);
    note->setWordWrap(true);
    column->addWidget(note);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cancelButton_ = new QuietCapsuleButton(
        QString::fromUtf8(RenameSheet::cancelTitle), QKeySequence(), [this] { RenameSheet::cancel(state_); }, this);
    buttons->addWidget(cancelButton_);
    // Never disabled: an empty or unchanged name is the state's to judge. Return reaches the
    // sheet from the field (which passes it on after reporting it) or from anywhere else in
    // it, and submits once. The capsule, not the room its shadow keeps, lines up with Cancel.
    renameButton_ = new PrimaryCapsuleButton(
        QString::fromUtf8(RenameSheet::renameTitle), true, QKeySequence(), [this] { submit(); }, this);
    ShadowRoomItem::add(buttons, renameButton_, PrimaryCapsuleButton::shadowRoom());
    column->addLayout(buttons);
    // A new sheet for each showing: it opens on the folder's name on disk.
    sheet_.prefill();
    field_->setText(QString::fromStdString(sheet_.newName()));
}

void RenameSheetView::submit() {
    sheet_.setNewName(field_->text().toStdString());
    sheet_.submitRename(state_);
}

void RenameSheetView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    // The caret in the name, at its end.
    field_->setFocus(Qt::OtherFocusReason);
    field_->deselect();
    field_->end(false);
}

void RenameSheetView::paintEvent(QPaintEvent*) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    applyLabelInks(this, tokens);
    // The field draws on its frame, in the theme's text colours.
    applyFieldInk(field_, tokens);
    QPainter(this).fillRect(rect(), toQColor(tokens.base()));
}

KeyAnswer RenameSheetView::handleKey(const RoutedKey& key) {
    const bool taken = routeConfirmingSheetKey(
        key, {.confirm = [this] { submit(); }, .cancel = [this] { RenameSheet::cancel(state_); }});
    return taken ? KeyAnswer::handled : KeyAnswer::pass;
}

}  // namespace stackyard
