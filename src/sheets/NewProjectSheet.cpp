/*
 * Builds the sheet's widgets once and then keeps them in step with a controller that holds the
 * name, location, options, focus and menu state. Input goes one way: keys, edits, clicks and focus
 * changes become controller calls. The controller's change callback runs refresh(), which reads
 * the values back and sets text, visibility, heights, colours and focus. The widgets must
 * therefore exist before that callback is set, and refresh() must tolerate being entered again
 * from its own effects. Keyboard focus is held twice, by Qt and by the controller; eventFilter(),
 * focusMovedTo() and applyFocus() keep the two in agreement.
 */
#include "sheets/NewProjectSheet.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStackedWidget>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "core/DisplayText.hpp"
#include "core/Paths.hpp"
#include "core/UIScale.hpp"
#include "keys/KeyRouter.hpp"
#include "sheets/CheckChip.hpp"
#include "sheets/NewProjectAddLocationWell.hpp"
#include "sheets/NewProjectLocationStrip.hpp"
#include "sheets/OpenerMenuCard.hpp"
#include "sheets/QuietCapsuleButton.hpp"
#include "sheets/ScrollingBody.hpp"
#include "sheets/SplitCreateButton.hpp"
#include "theme/DesignedMenuCardBackground.hpp"
#include "theme/FieldFrame.hpp"
#include "theme/LabelInk.hpp"
#include "theme/QtTheme.hpp"
#include "theme/RoundedCardBackground.hpp"
#include "theme/SectionLabel.hpp"
#include "theme/ShadowRoomItem.hpp"
#include "theme/SymbolImages.hpp"
#include "viewsupport/StateBridge.hpp"

namespace stackyard {

namespace {

using Focus = NewProjectSheetController::FocusTarget;

// The header: a plus in a soft circle and "New project".
class SheetHeader : public KitWidget {
public:
    using KitWidget::KitWidget;
    // The text starts at 30, which is the 22-point circle and a gap of 8. The 2 added at the end
    // covers the fraction the cast to int drops: a text 90.6 wide gives 122, still more than the
    // 120.6 it fills. The height never goes below the circle's 22.
    QSize sizeHint() const override {
        const TextBox text = measureText(font(), QStringLiteral("New project"));
        return {static_cast<int>(30 + text.width + 2), static_cast<int>(std::ceil(std::max(22.0, text.height)))};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const Tokens& t = tokens();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Centred by height, so a header 30 high puts the circle at y 4.
        const QRectF circle(0, (height() - 22) / 2.0, 22, 22);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(t.accentSoft()));
        painter.drawEllipse(circle);
        SymbolImages::paint(painter, circle, "plus", 11, toQColor(t.accentSoftText()), FontWeight::bold);
        painter.setFont(font());
        painter.setPen(toQColor(t.text()));
        painter.drawText(QRectF(30, 0, width() - 30, height()), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("New project"));
    }
};

// The name field's rounded well: `searchBG`, and an accent outline while the field has focus.
class NameFrame : public KitWidget {
public:
    using KitWidget::KitWidget;
    // A plain flag: setting it paints nothing, so refresh() calls update() on the frame
    // afterwards.
    bool focused = false;

protected:
    void paintEvent(QPaintEvent*) override {
        const Tokens& t = tokens();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The inset is half of the thicker outline. A stroke of 1.5 centred on this path reaches
        // 0.75 outwards, exactly to the widget's edge; with less inset the focused outline would
        // be clipped.
        const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        fillRoundedRect(painter, r, 9, toQColor(t.searchBG()));
        strokeRoundedRectCentred(painter, r, 9, toQColor(focused ? t.accent() : t.border()), focused ? 1.5 : 1);
    }
};

// The options card's background.
class OptionsCard : public KitWidget {
public:
    using KitWidget::KitWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        RoundedCardBackground::paint(painter, QRectF(rect()), tokens());
    }
};

// A symbol in a fixed-width frame.
class NewProjectSymbolBox : public KitWidget {
public:
    NewProjectSymbolBox(std::string name, double size, FontWeight weight, bool faint, QWidget* parent)
        : KitWidget(parent), name_(std::move(name)), size_(size), weight_(weight), faint_(faint) {
        // Rounded up so that the scaled box is a whole number of pixels and never smaller than
        // asked: at a scale of 1.25, 17.5 becomes 18.
        const int side = static_cast<int>(std::ceil(14 * currentUIScale()));
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        SymbolImages::paint(painter, QRectF(rect()), name_, size_ * currentUIScale(),
                            toQColor(faint_ ? tokens().faint() : tokens().muted()), weight_);
    }

private:
    std::string name_;
    double size_;
    FontWeight weight_;
    bool faint_;
};

}  // namespace

// The destination: one line shortened in the middle when flat; wrapped anywhere, at its full
// height, when nested (a path has no spaces to wrap at).
class DestinationText : public QWidget {
public:
    using QWidget::QWidget;
    // Called on every refresh that has a location, so unchanged content returns early and costs no
    // new layout. A real change needs both calls below: updateGeometry() because wrapping or a
    // longer path can change the height, update() for the pixels.
    void setContent(const QString& text, bool wraps, const QColor& color) {
        if (text == text_ && wraps == wraps_ && color == color_) return;
        text_ = text;
        wraps_ = wraps;
        color_ = color;
        setToolTip(plainToolTip(text));
        updateGeometry();
        update();
    }
    const QString& text() const { return text_; }
    // A colour never alters the size, so a repaint is enough. The equality test matters because
    // applyInks() calls this from the sheet's paintEvent; without it each paint would ask for the
    // next one.
    void setInk(const QColor& color) {
        if (color == color_) return;
        color_ = color;
        update();
    }
    bool hasHeightForWidth() const override { return true; }
    // Flat text is one line high at any width. Wrapped text is measured at the given width, with 0
    // or less treated as 1, and rounded up so that the last line is not cut: 45.6 becomes 46.
    int heightForWidth(int width) const override {
        if (!wraps_) return QFontMetrics(font()).height();
        return static_cast<int>(std::ceil(layoutHeight(std::max(1, width))));
    }
    // The height depends on the width the widget has now, or on 300 while it has none. The hinted
    // width can stay small because the options card ignores it and gives this widget the rest of
    // the row.
    QSize sizeHint() const override { return {60, heightForWidth(width() > 0 ? width() : 300)}; }
    QSize minimumSizeHint() const override { return {20, heightForWidth(width() > 0 ? width() : 300)}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(color_);
        if (!wraps_) {
            // Eliding in the middle keeps both the start of the path and its last folder readable.
            const QString shown = QFontMetrics(font()).elidedText(text_, Qt::ElideMiddle, width());
            painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
            return;
        }
        QTextOption option(Qt::AlignLeft);
        // Must be the same wrap mode as in layoutHeight(); otherwise the painted lines would not
        // match the height reserved for them.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        painter.drawText(QRectF(rect()), text_, option);
    }
    // The size hints use the current width, so a new width can make the reserved height wrong.
    // Asking for a new layout only while the height differs lets this settle instead of repeating
    // with each resize.
    void resizeEvent(QResizeEvent*) override {
        if (wraps_ && height() != heightForWidth(width())) updateGeometry();
    }

private:
    // Breaks the text into lines as painting would, without drawing, and adds up their heights.
    // The result is at least one line of the font, so an empty text still keeps its row open.
    double layoutHeight(int width) const {
        QTextLayout layout(text_, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        double height = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            height += line.height();
        }
        layout.endLayout();
        return std::max(height, static_cast<double>(QFontMetrics(font()).height()));
    }

    QString text_;
    bool wraps_ = false;
    QColor color_;
};

namespace {

// The layer over the sheet while the opener menu is open: a click outside the card closes it.
// The card's background is drawn here, under the card, so that its shadow is not cut off at
// the card's edge.
class MenuLayer : public QWidget {
public:
    MenuLayer(std::function<void()> onOutsideClick, std::function<void(QPainter&)> paintBehind, QWidget* parent)
        : QWidget(parent), onOutsideClick_(std::move(onOutsideClick)), paintBehind_(std::move(paintBehind)) {}

protected:
    // The position is not tested. A press on the card goes to the card first, and by Qt's rules
    // comes here only if the card leaves it unaccepted.
    void mousePressEvent(QMouseEvent*) override {
        if (onOutsideClick_) onOutsideClick_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 0, 1));  // takes the clicks around the card
        // Painted after the fill and before the card, since Qt draws child widgets on top of their
        // parent.
        if (paintBehind_) paintBehind_(painter);
    }

private:
    std::function<void()> onOutsideClick_;
    std::function<void(QPainter&)> paintBehind_;
};

}  // namespace

NewProjectSheet::NewProjectSheet(AppState& state, const Overlay::NewProject& overlay, StateBridge* bridge,
                                 QWidget* parent)
    : KitWidget(parent), controller_(std::make_unique<NewProjectSheetController>(state, overlay)) {
    setFixedWidth(sheetWidth);
    setAttribute(Qt::WA_StyledBackground, false);
    // The controller already exists here, because build() reads the name from it. The callbacks
    // are set only afterwards, because refresh() uses the widgets build() makes.
    build();
    controller_->setOnChange([this] { refresh(); });
    controller_->setOnStartAddingLocation([this] {
        if (presentAddLocation_) presentAddLocation_();
    });
    // The bridge may be null; the sheet then gets no state changes by this route, and someone has
    // to call stateDidChange() directly.
    if (bridge) connect(bridge, &StateBridge::changed, this, [this] { stateDidChange(); });
    focusWatch_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMovedTo(now); });
}

// The focus leaves the sheet's children while QWidget deletes them, after this sheet is gone.
NewProjectSheet::~NewProjectSheet() { disconnect(focusWatch_); }

KeyAnswer NewProjectSheet::handleKey(const RoutedKey& key) {
    // Taken from Qt's real focus rather than the controller's value. It stays empty when a chip,
    // Cancel or nothing in the sheet has the keyboard, so the controller can tell those cases from
    // the three it knows.
    std::optional<Focus> keyboardAt;
    if (nameField_->hasFocus())
        keyboardAt = Focus::name;
    else if (strip_->hasFocus() || well_->hasFocus())
        keyboardAt = Focus::roots;
    else if (createButton_->hasFocus())
        keyboardAt = Focus::opener;
    // A key the controller does not take is passed on, so ordinary typing still reaches the name
    // field.
    const bool taken = controller_->handleKey(key, KeyRouter::instance().composing(), keyboardAt);
    return taken ? KeyAnswer::handled : KeyAnswer::pass;
}

// The held combination feeds the create button's look in refresh(), and it is also what a click on
// that button submits with.
void NewProjectSheet::heldModifiersChanged(KeyCombo held) { controller_->setHeldCombo(held); }

void NewProjectSheet::build() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(sheetPadding, sheetPadding, sheetPadding, sheetPadding);
    column->setSpacing(16);

    auto* header = new SheetHeader(this);
    header->setFont(appQFont(false, FontWeight::semibold, 15 * currentUIScale(), dpiY()));
    column->addWidget(header);
    // The header and the footer stay; the sections between them scroll when the sheet is held
    // shorter than they are (a large interface scale in a small panel).
    auto* sections = new QWidget;
    // The builders below make several widgets with the sheet as parent; Qt moves them under
    // `sections` when this layout takes them in.
    auto* sectionsColumn = new QVBoxLayout(sections);
    sectionsColumn->setContentsMargins(0, 0, 0, 0);
    sectionsColumn->setSpacing(16);
    buildNameSection(sectionsColumn);
    buildLocationSection(sectionsColumn);
    buildOptionsCard(sectionsColumn);
    // refresh() works out the add-location well's height from this same width, so the two
    // expressions have to change together.
    body_ = new ScrollingBody(sections, sheetWidth - 2 * sheetPadding, this);
    column->addWidget(body_);
    buildFooter(column);
    // Spare height collects below the footer instead of spreading the sections apart.
    column->addStretch(1);
    // Made last, so the menu's layer starts above the other children of the sheet.
    buildOpenerMenu();

    // The well and the strip are never shown together, and Qt skips hidden widgets, so Tab meets
    // just the one on view. refresh() links the chain anew when it makes a template chip.
    setTabOrder(nameField_, well_);
    setTabOrder(well_, strip_);
    setTabOrder(strip_, createButton_);
}

void NewProjectSheet::buildNameSection(QVBoxLayout* column) {
    const double scale = currentUIScale();
    const double dpi = dpiY();
    auto* nameSection = new QVBoxLayout;
    nameSection->setSpacing(5);
    nameSection->addWidget(new SectionLabel(QStringLiteral("Name"), this));
    auto* frame = new NameFrame(this);
    nameFrame_ = frame;
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(11, 8, 11, 8);
    nameField_ = new QLineEdit(frame);
    nameField_->setFrame(false);
    nameField_->setPlaceholderText(QStringLiteral("what are you working on?"));
    nameField_->setFont(appQFont(false, FontWeight::regular, 14 * scale, dpi));
    // The field itself draws no background or border, so the frame's fill and focus outline show
    // through around and behind the text.
    nameField_->setAttribute(Qt::WA_TranslucentBackground);
    nameField_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    nameField_->setText(QString::fromStdString(controller_->name()));
    // Lets eventFilter() see the field gain focus, which QLineEdit has no signal for.
    nameField_->installEventFilter(this);
    // textEdited fires for typing but not for setText(), so the text refresh() writes does not
    // come back as an edit.
    connect(nameField_, &QLineEdit::textEdited, this,
            [this](const QString& text) { controller_->setName(text.toStdString()); });
    frameLayout->addWidget(nameField_);
    nameSection->addWidget(frame);
    column->addLayout(nameSection);
}

void NewProjectSheet::buildLocationSection(QVBoxLayout* column) {
    const double scale = currentUIScale();
    const double dpi = dpiY();
    auto* locationSection = new QVBoxLayout;
    locationSection->setSpacing(6);
    locationSection->addWidget(new SectionLabel(QStringLiteral("Location"), this));
    // Three pages for one place: the well without locations, a fixed directory as text, or the
    // strip of cards. refresh() picks the page and sets the height.
    locationStack_ = new QStackedWidget(this);
    well_ = new NewProjectAddLocationWell([this] { controller_->startAddingLocation(); }, locationStack_);
    // The well and the strip both report `roots`; applyFocus() decides which of them that means.
    connect(well_, &NewProjectAddLocationWell::focusTaken, this,
            [this] { controller_->setFocusedTarget(Focus::roots); });
    baseDirectoryLabel_ = new QLabel(locationStack_);
    // Without this QLabel would guess the format, and a path that looks like markup could be
    // rendered as such.
    baseDirectoryLabel_->setTextFormat(Qt::PlainText);
    baseDirectoryLabel_->setFont(appQFont(true, FontWeight::regular, 12 * scale, dpi));
    // Selectable text lets the label take focus on a click. focusMovedTo() then clears the
    // controller's focus, so the next refresh does not pull the keyboard away from the selection.
    baseDirectoryLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    baseDirectoryLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    strip_ = new LocationStrip(
        LocationStrip::Actions{.select = [this](const RootConfig& root) { controller_->selectLocation(root); },
                               .focusTaken = [this] { controller_->setFocusedTarget(Focus::roots); }},
        locationStack_);
    locationStack_->addWidget(well_);
    locationStack_->addWidget(baseDirectoryLabel_);
    locationStack_->addWidget(strip_);
    locationSection->addWidget(locationStack_);
    column->addLayout(locationSection);
}

void NewProjectSheet::buildOptionsCard(QVBoxLayout* column) {
    const double scale = currentUIScale();
    const double dpi = dpiY();
    optionsCard_ = new OptionsCard(this);
    optionsCard_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* options = new QVBoxLayout(optionsCard_);
    // The right margin is only 4 because the chips' row runs closer to the edge; the destination
    // row adds 7 of its own, which makes 11, the same as on the left.
    options->setContentsMargins(11, 9, 4, 5);
    options->setSpacing(7);
    auto* destinationRow = new QHBoxLayout;
    destinationRow->setContentsMargins(0, 0, 7, 0);
    destinationRow->setSpacing(7);
    destinationRow->addWidget(new NewProjectSymbolBox("folder.fill", 11, FontWeight::regular, false, optionsCard_));
    destination_ = new DestinationText(optionsCard_);
    destination_->setFont(appQFont(true, FontWeight::medium, 12.5 * scale, dpi));
    // Ignoring the width hint keeps a long path from pushing the card wider, while the height
    // still follows the width so that a nested path can wrap.
    QSizePolicy destinationPolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    destinationPolicy.setHeightForWidth(true);
    destination_->setSizePolicy(destinationPolicy);
    destinationRow->addWidget(destination_, 1);
    destinationRoot_ = new QLabel(optionsCard_);
    destinationRoot_->setTextFormat(Qt::PlainText);
    destinationRoot_->setFont(appQFont(false, FontWeight::regular, 12 * scale, dpi));
    destinationRow->addWidget(destinationRoot_);
    options->addLayout(destinationRow);
    auto* choices = new QHBoxLayout;
    choices->setSpacing(6);
    templateInfo_ = new QWidget(optionsCard_);
    auto* info = new QHBoxLayout(templateInfo_);
    info->setContentsMargins(0, 0, 0, 0);
    info->setSpacing(6);
    info->addWidget(new NewProjectSymbolBox("square.dashed", 10, FontWeight::medium, true, templateInfo_));
    templateInfoText_ = new QLabel(templateInfo_);
    templateInfoText_->setFont(appQFont(false, FontWeight::regular, 11.5 * scale, dpi));
    // The message for a template that was not found contains a styled span, so any outside text
    // put into this label has to be escaped first.
    templateInfoText_->setTextFormat(Qt::RichText);
    info->addWidget(templateInfoText_);
    choices->addWidget(templateInfo_);
    templateChoices_ = choices;
    choices->addStretch(1);
    choices->addSpacing(8);
    // The chip asks the controller for its state and reports clicks to it, so refresh() has to
    // tell the chip when to look again.
    gitChip_ = new CheckChip(
        QStringLiteral("Git repo"), QStringLiteral("Git repository (includes .gitignore)"),
        [this] { return controller_->options().gitRepo; }, [this](bool on) { controller_->setGitRepo(on); }, false,
        optionsCard_);
    choices->addWidget(gitChip_);
    options->addLayout(choices);
    column->addWidget(optionsCard_);
}

void NewProjectSheet::buildFooter(QVBoxLayout* column) {
    auto* footer = new QHBoxLayout;
    footer->setSpacing(10);
    cancel_ = new QuietCapsuleButton(
        QStringLiteral("Cancel"), QKeySequence(), [this] { controller_->cancel(); }, this);
    footer->addWidget(cancel_);
    footer->addStretch(1);
    footer->addSpacing(8);
    // The combination is read at the moment of the click, so clicking with modifiers held creates
    // with the opener key they stand for.
    createButton_ = new SplitCreateButton([this] { controller_->submitWithCombo(controller_->heldCombo()); },
                                          [this] { controller_->toggleMenu(); }, this);
    connect(createButton_, &SplitCreateButton::arrowFocusTaken, this,
            [this] { controller_->setFocusedTarget(Focus::opener); });
    // The button's shadow reaches past its capsule into the sheet's margin; the capsule is what
    // lines up with the options card above.
    ShadowRoomItem::add(footer, createButton_, SplitCreateButton::shadowRoom());
    column->addLayout(footer);
}

void NewProjectSheet::buildOpenerMenu() {
    // The opener menu lies over the whole sheet.
    menuLayer_ = new MenuLayer([this] { controller_->closeMenu(); },
                               [this](QPainter& painter) {
                                   painter.setRenderHint(QPainter::Antialiasing);
                                   // The card's geometry is read at each paint, so the background
                                   // follows placeMenu(). `menuCard_` is set a few lines further
                                   // down, which is early enough because the layer stays hidden
                                   // until the menu opens.
                                   DesignedMenuCardBackground::paint(painter, QRectF(menuCard_->geometry()), tokens());
                               },
                               this);
    // Qt shows children together with their parent unless they were hidden explicitly; without
    // this the layer would cover the sheet from the start.
    menuLayer_->hide();
    menuCard_ = new OpenerMenuCard([this](int index) { controller_->chooseOpenerItem(index); }, menuLayer_);
}

void NewProjectSheet::showEvent(QShowEvent* event) {
    KitWidget::showEvent(event);
    // A widget can get several show events, for instance after being hidden for a while. The
    // controller hears only of the first, and the flag is set before the call so that a nested
    // show event cannot repeat it.
    if (shownOnce_) return;
    shownOnce_ = true;
    controller_->shown();
}

void NewProjectSheet::stateDidChange() { controller_->stateDidChange(); }

// Without a focus from the controller nothing more happens. Otherwise the focus moves in a later
// turn of the event loop; `this` as the timer's context drops the call if the sheet is destroyed
// before then.
void NewProjectSheet::addingLocationEnded() {
    const auto focus = controller_->selectAddedLocation();
    if (!focus) return;
    // After the Edit Location sheet has gone, so that its going does not take the focus back.
    QTimer::singleShot(0, this, [this, focus] { controller_->setFocusedTarget(focus); });
}

QWidget* NewProjectSheet::destinationText() const { return destination_; }

// An empty destination becomes a dash, so the row never looks blank.
QString NewProjectSheet::destinationShown() const {
    const std::string text = controller_->destinationText();
    return text.empty() ? QStringLiteral("—") : QString::fromStdString(text);
}

void NewProjectSheet::refresh() {
    // Work done here can lead back here: applyFocus() may focus the name field, whose FocusIn
    // event calls the controller, which may report a change. The nested call returns at once
    // instead of recursing.
    if (refreshing_) return;
    refreshing_ = true;
    const Tokens& t = tokens();
    const auto& c = *controller_;
    const auto root = c.currentRoot();

    // setText() moves the cursor to the end and clears the selection and undo history. Writing
    // only on a difference keeps the cursor in place while someone types in the middle of the
    // name.
    if (nameField_->text().toStdString() != c.name()) nameField_->setText(QString::fromStdString(c.name()));
    // The cast holds because buildNameSection() stores a NameFrame in this pointer and nothing
    // else in the sheet assigns it.
    static_cast<NameFrame*>(nameFrame_)->focused = c.focusedTarget() == Focus::name;
    nameFrame_->update();
    applyFieldInk(nameField_, t);

    // The order of the tests decides the page: no locations comes first, then the fixed directory,
    // and the strip is the rest. `pathChoice()` is dereferenced only in the second case.
    if (c.hasNoLocations()) {
        locationStack_->setCurrentWidget(well_);
        well_->setFocusedLook(c.focusedTarget() == Focus::roots);
        // A stacked widget asks for room for its largest page, even a hidden one, so each branch
        // fixes the height to the page it shows.
        locationStack_->setFixedHeight(well_->heightForWidth(sheetWidth - 2 * sheetPadding));
    } else if (c.showsFixedBaseDirectory()) {
        locationStack_->setCurrentWidget(baseDirectoryLabel_);
        baseDirectoryLabel_->setText(
            toQString(displayText(abbreviatingTilde(c.pathChoice()->baseDirectory.value_or("")))));
        setLabelColor(baseDirectoryLabel_, t.muted());
        locationStack_->setFixedHeight(baseDirectoryLabel_->sizeHint().height());
    } else {
        locationStack_->setCurrentWidget(strip_);
        strip_->setLocations(c.locations(), c.currentRootID(), c.focusedTarget() == Focus::roots);
        locationStack_->setFixedHeight(LocationStrip::stripHeight);
    }

    // Without a current location the card is hidden and its contents are left alone until there is
    // one again.
    optionsCard_->setVisible(root.has_value());
    if (root) {
        destination_->setContent(destinationShown(), c.isNestedDestination(), toQColor(t.text()));
        // Comes after setContent(), which may just have set the tool tip to the shown text; this
        // replaces it with the destination's display form, not the dash that stands for an empty
        // one.
        destination_->setToolTip(plainToolTip(toQString(displayText(c.destinationText()))));
        destinationRoot_->setText(QStringLiteral("in ") + toQString(displayText(root->name)));
        setLabelColor(destinationRoot_, t.muted());
        const auto status = c.locationTemplateStatus();
        // Exactly one of chip and info text is visible: the chip for a template that exists, the
        // text for one not found or for no template at all.
        const bool chip = status && status->kind == EditLocationTemplateChoice::Kind::templateFolder;
        templateInfo_->setVisible(!chip);
        const QString label =
            chip ? QStringLiteral("Apply ") + toQString(displayText(status->id)) + QStringLiteral(" template")
                 : QString();
        // The tool tip doubles as a record of the label the chip was made with, so a different tip
        // means a different template. Deleting the widget also takes it out of its layout, and the
        // null pointer makes the next step build a new one.
        if (templateChip_ && (!chip || templateChip_->toolTip() != plainToolTip(label))) {
            delete templateChip_;
            templateChip_ = nullptr;
        }
        if (chip && !templateChip_) {
            // The chip's label is fixed when it is made; another template makes another chip.
            templateChip_ = new CheckChip(
                label, label, [this] { return controller_->options().applyTemplate; },
                [this](bool on) { controller_->setApplyTemplate(on); }, true, optionsCard_);
            templateChip_->setToolTip(plainToolTip(label));
            // Index 1 is just after the info text, which stays in the layout while hidden, and
            // before the stretch that pushes the Git chip to the right.
            templateChoices_->insertWidget(1, templateChip_, 0);
            // Tab reaches it where it is read, between the cards and the Git chip beside it, not
            // after the create button as a control made last would be.
            setTabOrder(strip_, templateChip_);
            setTabOrder(templateChip_, gitChip_);
            setTabOrder(gitChip_, createButton_);
        }
        if (templateChip_) templateChip_->refresh();
        // The chip already names the template and the info text is hidden, so its old wording can
        // stay.
        if (chip) {
        } else if (status) {
            const QString mono = appQFont(true, FontWeight::medium, 11.5 * currentUIScale(), dpiY()).family();
            // The three values go into one arg() call, which replaces them in a single pass: an id
            // such as "a%2b" stays as it is. With chained calls its "%2" would be filled in too.
            // Escaping keeps a "<" in the id from starting a tag.
            templateInfoText_->setText(
                QStringLiteral("Starts empty — <span style=\"font-family:'%1'; font-weight:500; color:%2\">%3</span> "
                               "template not found")
                    .arg(mono, toQColor(t.text()).name(), toQString(markupEscaped(displayText(status->id)))));
        } else {
            templateInfoText_->setText(QStringLiteral("Starts as an empty folder"));
        }
        setLabelColor(templateInfoText_, t.muted());
        gitChip_->refresh();
    }

    createButton_->setLook(SplitCreateButton::Look{.app = c.selectedOpener(),
                                                   .combo = c.heldCombo(),
                                                   .canCreate = c.canCreate(),
                                                   .menuOpen = c.menu().isOpen,
                                                   .arrowFocused = c.focusedTarget() == Focus::opener,
                                                   .showsKeyChip = !c.hasNoLocations()});

    menuLayer_->setVisible(c.menu().isOpen);
    if (c.menu().isOpen) {
        // The rows are set before placeMenu(), which asks the card for its height.
        menuCard_->setContent(c.menuItems(), c.displayedHighlight(), c.canCreate());
        placeMenu();
        menuLayer_->raise();
    }
    applyInks();
    // Last, because applyFocus() skips a widget that is not visible, and the pages and cards have
    // only now been switched.
    applyFocus();
    refreshing_ = false;
}

// A control of the sheet that stands for no focus value (a chip, Cancel) keeps the focus it was
// given: the sheet's focus is then none, and no redraw takes the focus back.
void NewProjectSheet::focusMovedTo(QWidget* now) {
    // No focus widget, as when the application goes to the background, or one outside the sheet
    // leaves the controller's value alone, so applyFocus() can restore it later.
    if (!now || !isAncestorOf(now)) return;
    const auto within = [now](const QWidget* control) {
        return control && (control == now || control->isAncestorOf(now));
    };
    // These controls either report their own focus or belong to the menu; clearing here would undo
    // what they reported.
    if (within(nameField_) || within(strip_) || within(well_) || within(createButton_) || within(menuLayer_)) return;
    controller_->setFocusedTarget(std::nullopt);
}

void NewProjectSheet::applyFocus() {
    if (!isVisible() || !controller_->focusedTarget()) return;
    QWidget* target = nullptr;
    switch (*controller_->focusedTarget()) {
        case Focus::name: target = nameField_; break;
        case Focus::roots: target = controller_->hasNoLocations() ? static_cast<QWidget*>(well_) : strip_; break;
        case Focus::opener: target = createButton_; break;
    }
    // The fixed directory has no card to focus, so the name field stands in. Its FocusIn event
    // then changes the controller's value from `roots` to `name`.
    if (controller_->focusedTarget() == Focus::roots && controller_->showsFixedBaseDirectory()) target = nameField_;
    // Focusing a widget that already has the focus is skipped, since this runs at the end of every
    // refresh.
    if (target && target->isVisible() && !target->hasFocus()) target->setFocus(Qt::OtherFocusReason);
}

void NewProjectSheet::placeMenu() {
    // The layer starts at the sheet's origin, so the sheet coordinates worked out below also hold
    // for the card inside it.
    menuLayer_->setGeometry(rect());
    // 6 points above the create button's capsule, 20 from the right edge, 12 from the top.
    const double capsuleTop = createButton_->mapTo(this, createButton_->arrowSegmentRect().topLeft().toPoint()).y();
    const int bottom = static_cast<int>(std::round(capsuleTop - 6));
    // The card is offered the space from 12 below the top to its bottom edge. With the capsule at
    // 400, the bottom is 394 and 382 is offered; a card that answers 200 sits from 194 to 394.
    const int h = menuCard_->heightFor(bottom - 12);
    menuCard_->setGeometry(width() - 20 - menuCard_->width(), bottom - h, menuCard_->width(), h);
}

void NewProjectSheet::resizeEvent(QResizeEvent* event) {
    KitWidget::resizeEvent(event);
    // isHidden() is about the layer's own flag, so an open menu is also placed while the sheet
    // itself is not on screen yet.
    if (!menuLayer_->isHidden()) placeMenu();
}

void NewProjectSheet::applyInks() {
    // The tokens are read where the sheet is drawn, so a theme change reaches the text widgets.
    const Tokens& t = tokens();
    applyFieldInk(nameField_, t);
    // Setting a palette asks for a repaint, and this runs inside paintEvent(), so it may happen
    // only when the colour differs.
    if (nameField_->palette().color(QPalette::PlaceholderText) != toQColor(t.faint())) {
        QPalette palette = nameField_->palette();
        palette.setColor(QPalette::PlaceholderText, toQColor(t.faint()));
        nameField_->setPalette(palette);
    }
    setLabelColor(baseDirectoryLabel_, t.muted());
    setLabelColor(destinationRoot_, t.muted());
    setLabelColor(templateInfoText_, t.muted());
    destination_->setInk(toQColor(t.text()));
}

void NewProjectSheet::paintEvent(QPaintEvent*) {
    applyInks();
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(tokens().base()));
}

bool NewProjectSheet::eventFilter(QObject* watched, QEvent* event) {
    // Only observes: the event goes on to the field as usual, whether the focus came from a click,
    // Tab or applyFocus().
    if (watched == nameField_ && event->type() == QEvent::FocusIn) controller_->setFocusedTarget(Focus::name);
    return KitWidget::eventFilter(watched, event);
}

}  // namespace stackyard
