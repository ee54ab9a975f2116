/*
 * Lays out a lasting header above a scroll area whose content widget is replaced whole at each
 * build. The constructor makes the title label and the scroll area before it calls build(), which
 * writes to both; refresh() runs the same build() later. Texts come in through
 * projectDetailsTexts, and button presses and the cancel key go back to the state through free
 * functions, so the sheet never closes itself. Ink is given when a label is made and again at each
 * paint, from the tokens then in force.
 */
#include "launcher/ProjectDetailsSheetView.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>
#include <memory>

#include "core/DisplayText.hpp"
#include "core/UIScale.hpp"
#include "keys/SheetKeyRouting.hpp"
#include "launcher/OpenRowView.hpp"
#include "launcher/PaletteActions.hpp"
#include "launcher/ProjectDetails.hpp"
#include "sheets/QuietCapsuleButton.hpp"
#include "sheets/ScrollingBody.hpp"
#include "sheets/SheetText.hpp"
#include "state/AppState.hpp"
#include "theme/FieldFrame.hpp"
#include "theme/LabelInk.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {

// The folder path: selectable with the pointer and wrapping anywhere (a path has few spaces),
// as tall as its lines.
class SelectablePath : public QTextEdit {
public:
    SelectablePath(const QString& path, const QFont& font, QWidget* parent) : QTextEdit(parent) {
        setObjectName("path");
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        setFrameShape(QFrame::NoFrame);
        // Neither bar is wanted, since heightForWidth gives the widget room for every wrapped
        // line.
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setFont(font);
        // The document's default margin would indent the path against the labels above it and add
        // to its height.
        document()->setDocumentMargin(0);
        viewport()->setAutoFillBackground(false);
        setPlainText(path);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Without this flag the layout would not ask heightForWidth and would keep the height of
        // the size hint, which is worked out for the present width only.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // As tall as the path's lines at a width, so that the layout gives it exactly that.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        // Measured on a clone, because the layout may try several widths and setting them on the
        // live document would wrap the visible text anew each time.
        std::unique_ptr<QTextDocument> copy(document()->clone());
        copy->setDefaultFont(font());
        copy->setTextWidth(width);
        // Rounded up, so a text 41.2 high gets 42 pixels; rounding down would cut into the last
        // line.
        return static_cast<int>(std::ceil(copy->size().height()));
    }
    QSize sizeHint() const override { return {QTextEdit::sizeHint().width(), heightForWidth(width())}; }
    // A minimum width of 0 lets the path narrow and wrap instead of forcing its column wider.
    QSize minimumSizeHint() const override { return {0, heightForWidth(width())}; }
};

class Divider : public QWidget {
public:
    explicit Divider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    // The border colour is read at each paint, so a changed theme needs a repaint and no new
    // widget.
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), toQColor(ThemeEnvironment::tokensFor(this).border()));
    }
};

}  // namespace

ProjectDetailsSheetView::ProjectDetailsSheetView(AppState& state, ProjectFolder project,
                                                 const RelativeTimeFormatter& times, QWidget* parent)
    : QWidget(parent), state_(state), project_(std::move(project)), times_(times) {
    setObjectName("projectDetailsSheet");
    // 440 high where the panel has the room; in a smaller panel the details give way (they
    // scroll) and the name and Done stay.
    setFixedWidth(sheetWidth);
    setMaximumHeight(sheetHeight);
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(22, 22, 22, 22);
    column->setSpacing(14);

    auto* header = new QHBoxLayout;
    // This label outlives every build: build() only sets its text again, so a refresh leaves the
    // header's layout alone.
    title_ = withInk(
        textLabel(toQString(displayText(project_.visibleName())), false, FontWeight::semibold, 17, tokens.text()),
        LabelInk::text);
    title_->setWordWrap(true);
    header->addWidget(title_, 1, Qt::AlignTop);
    // The button gets an empty key sequence because the cancel key reaches the sheet through
    // handleKey.
    header->addWidget(
        new QuietCapsuleButton(
            toQString(ProjectDetailsTexts::doneTitle), QKeySequence(), [this] { dismissProjectDetails(state_); }, this),
        0, Qt::AlignTop);
    column->addLayout(header);

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content takes the viewport's width, which is what makes the path wrap; with the
    // horizontal bar off, anything wider could not be reached.
    scroll_->setWidgetResizable(true);
    scroll_->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll_, 1);
    // Attached once to the scroll area, which stays, and not to the content, which each build
    // replaces.
    ScrollingBody::keepFocusInView(scroll_);
    build();
}

void ProjectDetailsSheetView::refresh() { build(); }

QSize ProjectDetailsSheetView::sizeHint() const { return {sheetWidth, sheetHeight}; }

void ProjectDetailsSheetView::build() {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    // The clock is read once per build, so the relative date stands still until the next refresh.
    const ProjectDetailsTexts texts = projectDetailsTexts(state_, project_, times_, std::chrono::system_clock::now());
    title_->setText(toQString(texts.title));

    // Read before content_ is reassigned, while the bar still belongs to the old content. The
    // first build has no content and starts at 0.
    const int scrolled = content_ ? scroll_->verticalScrollBar()->value() : 0;
    // Made without a parent; setWidget below hands it to the scroll area, which then owns it and
    // everything inside it.
    content_ = new QWidget;
    auto* stack = new QVBoxLayout(content_);
    stack->setContentsMargins(2, 2, 2, 2);
    stack->setSpacing(12);
    auto add = [&](QLabel* label, const char* name) {
        label->setObjectName(name);
        stack->addWidget(label);
        return label;
    };
    add(withInk(textLabel(toQString(texts.location), false, FontWeight::regular, 12, tokens.muted()), LabelInk::muted),
        "location");
    if (texts.openCount)
        add(withInk(textLabel(toQString(*texts.openCount), false, FontWeight::regular, 11, tokens.muted()),
                    LabelInk::muted),
            "openCount");
    if (texts.lastOpened) {
        auto* line = new QHBoxLayout;
        auto* label = withInk(
            textLabel(toQString(ProjectDetailsTexts::lastOpenedLabel), false, FontWeight::regular, 11, tokens.muted()),
            LabelInk::muted);
        auto* date = withInk(textLabel(toQString(*texts.lastOpened), false, FontWeight::regular, 11, tokens.muted()),
                             LabelInk::muted);
        date->setObjectName("lastOpened");
        line->addWidget(label);
        line->addWidget(date);
        line->addStretch();
        stack->addLayout(line);
    }
    add(withInk(
            textLabel(toQString(ProjectDetailsTexts::folderPathLabel), false, FontWeight::medium, 11, tokens.muted()),
            LabelInk::muted),
        "folderPathLabel");
    // The size follows the interface scale at build time: 11 becomes 16.5 at a scale of 1.5. A
    // later change of scale reaches this font with the next build.
    auto* path = new SelectablePath(toQString(texts.path),
                                    appQFont(true, FontWeight::regular, 11 * currentUIScale(), screenDpiY()), content_);
    path->setAccessibleName(toQString(texts.pathAccessibilityLabel));
    stack->addWidget(path);

    auto* buttons = new QHBoxLayout;
    // Capturing `this` holds because the button is a descendant of the sheet and is destroyed with
    // it. The lambda reads project_ when pressed, not when built.
    buttons->addWidget(new QuietCapsuleButton(
        toQString(ProjectDetailsTexts::copyPathTitle), QKeySequence(), [this] { copyProjectPath(state_, project_); },
        content_));
    buttons->addWidget(new QuietCapsuleButton(
        toQString(ProjectDetailsTexts::chooseIconTitle), QKeySequence(),
        [this] { chooseProjectDetailsIcon(state_, project_); }, content_));
    buttons->addStretch();
    stack->addLayout(buttons);
    stack->addWidget(new Divider(content_));
    add(withInk(textLabel(toQString(ProjectDetailsTexts::openingTargetsHeading), false, FontWeight::semibold, 12,
                          tokens.text()),
                LabelInk::text),
        "openingTargets");
    auto* rows = new QVBoxLayout;
    rows->setSpacing(2);
    // Rows keep the order of openPanelRows, and the i == 0 argument is true for the first alone.
    // An empty list leaves the heading with nothing under it.
    for (std::size_t i = 0; i < texts.openingRows.size(); ++i)
        rows->addWidget(new OpenRowView(state_, project_, texts.openingRows[i], i == 0, false, true, content_));
    stack->addLayout(rows);
    stack->addStretch();
    scroll_->setWidget(content_);            // the earlier content goes
    // Has to come after setWidget, which turns the fill on itself.
    content_->setAutoFillBackground(false);  // the scroll area fills its widget; the sheet shows through
    // Puts the reader back where they were after a refresh. The bar clamps the value to its range
    // at that moment: 120 against a range ending at 80 gives 80.
    scroll_->verticalScrollBar()->setValue(scrolled);
}

// Cancel is the one action supplied to the routing; a key it does not take is answered with pass,
// so that other handlers may still have it.
KeyAnswer ProjectDetailsSheetView::handleKey(const RoutedKey& key) {
    const bool taken = routeConfirmingSheetKey(key, {.cancel = [this] { dismissProjectDetails(state_); }});
    return taken ? KeyAnswer::handled : KeyAnswer::pass;
}

// A parent paints before its children, so the inks set here are in place when the labels draw. The
// path is a text edit and not a label, hence its own search by type. The base fill is also what
// shows through the unfilled viewport and content.
void ProjectDetailsSheetView::paintEvent(QPaintEvent*) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    applyLabelInks(this, tokens);
    for (auto* path : findChildren<SelectablePath*>()) applyFieldInk(path, tokens);
    QPainter(this).fillRect(rect(), toQColor(tokens.base()));
}

}  // namespace stackyard
