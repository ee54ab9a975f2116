#include "viewsupport/QuestionWindow.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "core/UIScale.hpp"
#include "theme/BrandMark.hpp"
#include "theme/CapsuleButton.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"
#include "viewsupport/DialogTexts.hpp"
#include "viewsupport/WindowKeys.hpp"

namespace stackyard {

namespace {

constexpr double markSide = 40;

// The window's width: the message wraps in it at every text size.
int windowWidth() { return static_cast<int>(std::ceil(std::max(1.0, currentUIScale() / 1.15) * 420)); }

}  // namespace

QuestionWindow::QuestionWindow(const Question& question, QWidget* parent)
    : QDialog(parent), confirmIsDefault_(question.confirmIsDefault) {
    setWindowTitle(QStringLiteral("Stackyard"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setObjectName(QStringLiteral("questionWindow"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 18);
    outer->setSpacing(18);
    auto* body = new QHBoxLayout;
    body->setSpacing(14);
    body->addWidget(new BrandMark(markSide), 0, Qt::AlignTop);
    texts_ = new QVBoxLayout;
    texts_->setSpacing(6);
    texts_->addWidget(dialogText(question.title, FontWeight::semibold, 15, "questionTitle"));
    if (!question.message.empty())
        texts_->addWidget(dialogText(question.message, FontWeight::regular, 12.5, "questionMessage"));
    body->addLayout(texts_, 1);
    outer->addLayout(body);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    cancel_ = new CapsuleButton(CapsuleKind::quiet, QString::fromStdString(question.cancelTitle), [this] { reject(); });
    confirm_ = new CapsuleButton(question.destructive ? CapsuleKind::destructive : CapsuleKind::primary,
                                 QString::fromStdString(question.confirmTitle), [this] {
                                     confirmed_ = true;
                                     accept();
                                 });
    cancel_->setObjectName(QStringLiteral("questionCancel"));
    confirm_->setObjectName(QStringLiteral("questionConfirm"));
    buttons->addWidget(cancel_, 0, Qt::AlignVCenter);
    buttons->addWidget(confirm_, 0, Qt::AlignVCenter);
    outer->addLayout(buttons);
    setTabOrder(cancel_, confirm_);
    // A button with the keyboard presses itself; anywhere else Return gives the default answer.
    takeDefaultAnswerKeys(*this, {.give = [this] { defaultButton()->click(); }});
    fitHeight();
}

void QuestionWindow::setAccessory(QWidget* accessory) {
    accessory_ = accessory;
    texts_->addSpacing(4);
    texts_->addWidget(accessory);
    setTabOrder(accessory, cancel_);
    fitHeight();
}

void QuestionWindow::fitHeight() {
    // The width is fixed; the texts wrap onto as many lines as they need, and the height follows.
    const int width = windowWidth();
    setFixedWidth(width);
    // Measured afresh: the wrapped texts' heights are kept from the layout's last pass.
    layout()->invalidate();
    setFixedHeight(layout()->totalHeightForWidth(width));
}

void QuestionWindow::showEvent(QShowEvent* event) {
    fitHeight();
    QDialog::showEvent(event);
    // Given by the window's opening, not by a click: the default answer shows its ring.
    QWidget* first = accessory_ ? accessory_.data() : static_cast<QWidget*>(defaultButton());
    first->setFocus(Qt::TabFocusReason);
}

void QuestionWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintDialogGround(*this, painter, "questionTitle");
}

}  // namespace stackyard
