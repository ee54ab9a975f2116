#include "launcher/ProjectDetailsSheetView.hpp"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <chrono>
#include <memory>
#include <cmath>

#include "core/UIScale.hpp"
#include "launcher/OpeningModel.hpp"
#include "launcher/PaletteActions.hpp"
#include "launcher/ProjectDetails.hpp"
#include "sheets/LabelInk.hpp"
#include "sheets/QuietCapsuleButton.hpp"
#include "sheets/ThinScrollBar.hpp"
#include "sheets/SheetText.hpp"
#include "state/AppState.hpp"
#include "theme/ApplicationIcon.hpp"
#include "theme/KeyChip.hpp"
#include "theme/QtTheme.hpp"
#include "theme/RowChrome.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {

// One opening target: the application's icon, the row's title and its key, on the row chrome
// while hovered; a click opens the project with the row's application (or asks for another).
class DetailsOpenRow : public QWidget {
public:
    DetailsOpenRow(AppState& state, const ProjectFolder& project, OpenPanelRow row, bool isFirst, QWidget* parent)
        : QWidget(parent), state_(state), project_(project), row_(std::move(row)), isFirst_(isFirst) {
        setMouseTracking(true);
        setCursor(Qt::PointingHandCursor);
        const OpenRowModel model = this->model();
        setObjectName(toQString(model.title));
        setAccessibleName(toQString(model.title));
        setFixedHeight(static_cast<int>(std::ceil(32 * currentUIScale())));
    }

protected:
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
        if (const auto* ladder = row_.asLadder()) state_.openProject(project_, ladder->app);
        else state_.openProjectWith(project_);
    }
    void paintEvent(QPaintEvent*) override {
        const Tokens& tokens = ThemeEnvironment::tokensFor(this);
        const double scale = currentUIScale();
        const OpenRowModel model = this->model();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        RowChrome::paintBehind(p, r, tokens, model.treatment, 8);
        double x = 10;
        const double side = 18 * scale;
        if (const auto* ladder = row_.asLadder())
            ApplicationIcon::paint(p, QRectF(x, (height() - side) / 2, side, side), ladder->app, project_.absolutePath,
                                   tokens);
        x += side + 8;
        double trailing = width() - 10;
        if (!model.chip.empty()) {
            const QString chip = toQString(model.chip);
            const QSizeF size = KeyChip::measure(chip, tokens, false, true, scale, logicalDpiY());
            trailing -= size.width();
            KeyChip::paint(p, QPointF(trailing, (height() - size.height()) / 2), chip, tokens, false, true, scale,
                           logicalDpiY());
            trailing -= 8;
        }
        const QFont font = appQFont(false, model.emphasized ? FontWeight::medium : FontWeight::regular, 12.5 * scale,
                                    logicalDpiY());
        p.setFont(font);
        p.setPen(toQColor(model.muted ? tokens.muted() : tokens.text()));
        const QRectF title(x, 0, trailing - x, height());
        p.drawText(title, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(font).elidedText(toQString(model.title), Qt::ElideRight, title.width()));
    }

private:
    OpenRowModel model() const {
        return OpenRowModel::make(row_, isFirst_, false, true, underMouse());
    }

    AppState& state_;
    const ProjectFolder& project_;
    OpenPanelRow row_;
    bool isFirst_;
};

// The folder path: selectable with the pointer and wrapping anywhere (a path has few spaces),
// as tall as its lines.
class SelectablePath : public QTextEdit {
public:
    SelectablePath(const QString& path, const QFont& font, QWidget* parent) : QTextEdit(parent) {
        setObjectName("path");
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setFont(font);
        document()->setDocumentMargin(0);
        viewport()->setAutoFillBackground(false);
        setPlainText(path);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    void applyInk(const Tokens& tokens) {
        if (palette().color(QPalette::Text) == toQColor(tokens.text()) && palette().color(QPalette::Base) == Qt::transparent)
            return;
        QPalette palette = this->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        palette.setColor(QPalette::Text, toQColor(tokens.text()));
        setPalette(palette);
    }

    // As tall as the path's lines at a width, so that the layout gives it exactly that.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        std::unique_ptr<QTextDocument> copy(document()->clone());
        copy->setDefaultFont(font());
        copy->setTextWidth(width);
        return static_cast<int>(std::ceil(copy->size().height()));
    }
    QSize sizeHint() const override { return {QTextEdit::sizeHint().width(), heightForWidth(width())}; }
    QSize minimumSizeHint() const override { return {0, heightForWidth(width())}; }
};

class Divider : public QWidget {
public:
    explicit Divider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), toQColor(ThemeEnvironment::tokensFor(this).border()));
    }
};

}  // namespace

ProjectDetailsSheetView::ProjectDetailsSheetView(AppState& state, ProjectFolder project,
                                                 const RelativeTimeFormatter& times, QWidget* parent)
    : QWidget(parent), state_(state), project_(std::move(project)), times_(times) {
    setObjectName("projectDetailsSheet");
    setFixedSize(sheetWidth, sheetHeight);
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(22, 22, 22, 22);
    column->setSpacing(14);

    auto* header = new QHBoxLayout;
    title_ = withInk(textLabel(toQString(project_.visibleName()), false, FontWeight::semibold, 17, tokens.text()), LabelInk::text);
    title_->setWordWrap(true);
    header->addWidget(title_, 1, Qt::AlignTop);
    header->addWidget(new QuietCapsuleButton(toQString(ProjectDetailsTexts::doneTitle), QKeySequence(Qt::Key_Escape),
                                             [this] { dismissProjectDetails(state_); }, this),
                      0, Qt::AlignTop);
    column->addLayout(header);

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    scroll_->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll_, 1);
    build();
}

void ProjectDetailsSheetView::refresh() { build(); }

void ProjectDetailsSheetView::build() {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    const ProjectDetailsTexts texts =
        projectDetailsTexts(state_, project_, times_, std::chrono::system_clock::now());
    title_->setText(toQString(texts.title));

    const int scrolled = content_ ? scroll_->verticalScrollBar()->value() : 0;
    content_ = new QWidget;
    auto* stack = new QVBoxLayout(content_);
    stack->setContentsMargins(2, 2, 2, 2);
    stack->setSpacing(12);
    auto add = [&](QLabel* label, const char* name) {
        label->setObjectName(name);
        stack->addWidget(label);
        return label;
    };
    add(withInk(textLabel(toQString(texts.location), false, FontWeight::regular, 12, tokens.muted()), LabelInk::muted), "location");
    if (texts.openCount) add(withInk(textLabel(toQString(*texts.openCount), false, FontWeight::regular, 11, tokens.muted()), LabelInk::muted), "openCount");
    if (texts.lastOpened) {
        auto* line = new QHBoxLayout;
        auto* label = withInk(textLabel(toQString(ProjectDetailsTexts::lastOpenedLabel), false, FontWeight::regular, 11, tokens.muted()), LabelInk::muted);
        auto* date = withInk(textLabel(toQString(*texts.lastOpened), false, FontWeight::regular, 11, tokens.muted()), LabelInk::muted);
        date->setObjectName("lastOpened");
        line->addWidget(label);
        line->addWidget(date);
        line->addStretch();
        stack->addLayout(line);
    }
    add(withInk(textLabel(toQString(ProjectDetailsTexts::folderPathLabel), false, FontWeight::medium, 11, tokens.muted()), LabelInk::muted),
        "folderPathLabel");
    auto* path = new SelectablePath(toQString(texts.path),
                                    appQFont(true, FontWeight::regular, 11 * currentUIScale(), screenDpiY()),
                                    content_);
    path->setAccessibleName(toQString(texts.pathAccessibilityLabel));
    stack->addWidget(path);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QuietCapsuleButton(toQString(ProjectDetailsTexts::copyPathTitle), QKeySequence(),
                                              [this] { copyProjectPath(state_, project_); }, content_));
    buttons->addWidget(new QuietCapsuleButton(toQString(ProjectDetailsTexts::chooseIconTitle), QKeySequence(),
                                              [this] { chooseProjectDetailsIcon(state_, project_); }, content_));
    buttons->addStretch();
    stack->addLayout(buttons);
    stack->addWidget(new Divider(content_));
    add(withInk(textLabel(toQString(ProjectDetailsTexts::openingTargetsHeading), false, FontWeight::semibold, 12, tokens.text()), LabelInk::text),
        "openingTargets");
    auto* rows = new QVBoxLayout;
    rows->setSpacing(2);
    for (std::size_t i = 0; i < texts.openingRows.size(); ++i)
        rows->addWidget(new DetailsOpenRow(state_, project_, texts.openingRows[i], i == 0, content_));
    stack->addLayout(rows);
    stack->addStretch();
    scroll_->setWidget(content_);  // the earlier content goes
    content_->setAutoFillBackground(false);  // the scroll area fills its widget; the sheet shows through
    scroll_->verticalScrollBar()->setValue(scrolled);
}

void ProjectDetailsSheetView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return dismissProjectDetails(state_);
    QWidget::keyPressEvent(event);
}

void ProjectDetailsSheetView::paintEvent(QPaintEvent*) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    applyLabelInks(this, tokens);
    for (auto* path : findChildren<SelectablePath*>()) path->applyInk(tokens);
    applyThinScrollBar(scroll_, tokens);
    QPainter(this).fillRect(rect(), toQColor(tokens.base()));
}

}  // namespace stackyard
