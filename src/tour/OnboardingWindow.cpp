/*
 * Shows the tour in a fixed square window: a scrolled page above a footer, both drawn from the
 * state of a TourModel. Footer buttons and keys go to OnboardingFlow, which acts on the model or
 * ends the tour, while held modifiers go from the key router into the model. A change reported by
 * the model, a changed configuration or a new look leads to rebuild(), which replaces page and
 * footer as a whole, so what must survive a change belongs in the model and not in a widget.
 * Closing commits the run before the owner's callback is told, and the destructor commits it when
 * no close event came first.
 */
#include "tour/OnboardingWindow.hpp"

#include <QAccessible>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "core/DisplayText.hpp"
#include "core/LinuxWords.hpp"
#include "core/UIScale.hpp"
#include "keys/KeyRouter.hpp"
#include "openers/ChosenApplicationOpener.hpp"
#include "platform/XkbKeyboardLayout.hpp"
#include "state/AppState.hpp"
#include "theme/BrandMark.hpp"
#include "theme/HotkeyText.hpp"
#include "theme/KeyCap.hpp"
#include "theme/KeyChip.hpp"
#include "theme/KeycapSentence.hpp"
#include "theme/QtTheme.hpp"
#include "theme/RoundedCardBackground.hpp"
#include "theme/SymbolImages.hpp"
#include "theme/ThemeEnvironment.hpp"
#include "tour/TourContent.hpp"
#include "tour/TourControls.hpp"
#include "tour/TourDemos.hpp"
#include "tour/TourKeyRouter.hpp"
#include "tour/TourLadderCard.hpp"
#include "tour/TourMiniLauncher.hpp"
#include "tour/TourMiniNewProject.hpp"
#include "tour/TourPageText.hpp"
#include "viewsupport/StateBridge.hpp"

namespace stackyard {
namespace {

// The side does not follow the UI scale, although fonts and design widths do. Content widths are
// therefore capped below at 560 - 80 - 16 = 464, and a page that grows too tall scrolls.
constexpr int windowSide = 560;
// The widest a page's element gets: the window less the page's side padding and room for the
// scroll bar of a long page (at large UI scales the design widths would overflow).
constexpr int maxContentWidth = windowSide - 80 - 16;

// Stands in when there is no current keyboard layout, so that hotkeyText() can always pass a valid
// reference. It answers an empty string for whatever key code it is asked about.
struct NoKeyboardLayout : KeyboardLayout {
    std::string characters(std::uint32_t) const override { return {}; }
};

double dpi() { return screenDpiY(); }
QString qs(const std::string& text) { return QString::fromStdString(text); }

// A widget that paints with a function of its rectangle and tokens.
class Painted : public QWidget {
public:
    using Paint = std::function<void(QPainter&, const QRectF&, const Tokens&)>;
    // An invalid size leaves the widget free for its layout to size. The mouse passes through to
    // the widget beneath, so a glyph drawn on a card or a row does not swallow clicks.
    Painted(QSize size, Paint paint) : paint_(std::move(paint)) {
        if (size.isValid()) setFixedSize(size);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The tokens are looked up at each paint and handed in, so paint functions should take
        // their colours from that argument and not capture ones from the time the page was built.
        paint_(p, QRectF(rect()), ThemeEnvironment::tokensFor(this));
    }

private:
    // Runs long after the function that built the page has returned, so it must capture by value
    // whatever it needs from there.
    Paint paint_;
};

// A card behind its content: the kit's rounded card background.
class Card : public QWidget {
public:
    // Setting the layout also makes the card the parent of the widgets already in it, so a builder
    // can fill the layout first and wrap it in a card afterwards.
    explicit Card(QLayout* content) { setLayout(content); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        RoundedCardBackground::paint(p, QRectF(rect()), ThemeEnvironment::tokensFor(this));
    }
};

void paintFolderGlyph(QPainter& p, const QRectF& square, const QColor& color) {
    p.fillPath(folderMarkPainterPath(square), color);
}

// Centred layouts give a widget its preferred width and height: a text that wraps gets the
// width it needs up to `maxWidth` and the height of its lines at that width.
template <typename W>
W* fitWrapped(W* widget, int maxWidth) {
    // The smallest of three limits wins: the caller's, the page's 464 and the text's own preferred
    // width. With a limit of 240 and a preferred width of 300, the widget becomes 240 wide and as
    // tall as its lines need at 240; with a preferred width of 150 it stays at 150.
    const int width = std::min({maxWidth, maxContentWidth, widget->sizeHint().width()});
    widget->setFixedSize(width, widget->heightForWidth(width));
    return widget;
}

// Makes a label wrap and fixes its size for a centred column. The text and font must be final
// before the call, because the size is measured once here and does not follow later changes.
QLabel* wrapped(QLabel* label, int maxWidth) {
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A wrapping QLabel picks a compromise width for its size hint, so the width is measured from
    // the text as one line instead, with two pixels to spare. Text that fits the limits then stays
    // on one line.
    const int width =
        std::min({maxWidth, maxContentWidth, QFontMetrics(label->font()).horizontalAdvance(label->text()) + 2});
    label->setFixedSize(width, label->heightForWidth(width));
    return label;
}

// Builds a centred sentence with its keycaps drawn inline. The accessible name is the line's
// spoken form, since a drawn keycap has no words to read out. The colour is fixed here, which is
// one reason why a new theme needs a rebuild.
KeycapSentence* sentence(const TourLine& line, double size, FontWeight weight, Color color, int maxWidth) {
    auto* text = new KeycapSentence(line, size, weight, color);
    text->setCentred(true);
    text->setAccessibleName(qs(line.spoken));
    return fitWrapped(text, maxWidth);
}

// A title that wraps gets lines of like length: the narrowest width that keeps its number of
// lines. Besides looking even, it keeps what follows the Return keycap with it ("press ↵?"): a
// line may break after the inline picture, which at the full width can leave "?" alone below.
KeycapSentence* wrappedEvenly(KeycapSentence* text) {
    // Lays the text out at a trial width and counts the lines as drawn, summed over the text
    // blocks, because one block can wrap into several lines.
    const auto lines = [text](int width) {
        const auto document = text->document(width);
        int count = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            count += block.layout()->lineCount();
        return count;
    };
    // The current width sets the number of lines to keep, so the text must have been fitted before
    // it comes here.
    const int wanted = lines(text->width());
    int narrowest = 1, widest = text->width();
    // A binary search that relies on a narrower text not needing fewer lines. `widest` keeps the
    // wanted number of lines throughout, and widths below `narrowest` have been ruled out. For a
    // two-line title 400 wide, 200 is tried first: if that gives three lines the search goes on in
    // 201 to 400, otherwise in 1 to 200, until both ends meet.
    while (narrowest < widest) {
        const int middle = (narrowest + widest) / 2;
        if (lines(middle) <= wanted)
            widest = middle;
        else
            narrowest = middle + 1;
    }
    // The height is asked for again at the new width, so that it belongs to the narrower layout.
    text->setFixedSize(widest, text->heightForWidth(widest));
    return text;
}

QString keycapWord(KeyCombo combo) { return qs(combo.symbols()); }

// A demonstration's design width at the UI scale; with the room for its shadow on both sides
// it stays within the page.
double demoWidth(double design, double shadowSide) {
    // Design widths hold as they are at a UI scale of 1.15. A width of 430 gives about 373 at
    // scale 1.0; at 1.35 it would give about 504, so the cap of 464 less both shadow margins takes
    // over.
    return std::min(design * currentUIScale() / 1.15, maxContentWidth - 2 * shadowSide);
}

// Places a demonstration: one picture for assistive technologies, and nothing in it takes
// clicks or the focus. Its shadow margin may reach into the page's padding.
void addDemo(QVBoxLayout* column, QWidget* demo) {
    // Call this once the demonstration is fully built: the loop below reaches the descendants that
    // exist now, at whatever depth, and a child added later would keep its own focus policy and
    // could be reached with Tab.
    demo->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QWidget* child : demo->findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
        child->setFocusPolicy(Qt::NoFocus);
    }
    column->addWidget(demo, 0, Qt::AlignHCenter);
}

}  // namespace

// Sets up the model, the flow over it, the key router and the state bridge before the first page
// is drawn. The window keeps a reference to `state`, which must therefore outlive it, also for the
// commit in the destructor.
OnboardingWindow::OnboardingWindow(AppState& state, TourMode mode, std::function<void(bool)> onEnded,
                                   TourModel::Options options, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), onEnded_(std::move(onEnded)) {
    setWindowTitle("Welcome to Stackyard");
    // Closing hides the window and leaves the object to its owner, so the destructor can run well
    // after closeEvent() or without one.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(windowSide, windowSide);
    ensureThemeResources();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // QStandardPaths answers an empty string when it cannot determine the folder; documentsFolder_
    // is then left as it was.
    if (!documents.isEmpty()) documentsFolder_ = documents.toStdString();

    // The model comes first because the flow is given a reference to it, and the router's
    // callbacks below reach both through this window.
    model_ = std::make_unique<TourModel>(mode, state_, options);
    model_->setHostWindow(static_cast<QWidget*>(this));
    // Both callbacks lead back into the window: ending the tour goes through end() so that it
    // takes the normal path of a close, and choosing another application goes through the same
    // function as a click on its tile.
    flow_ = std::make_unique<OnboardingFlow>(
        *model_, state_, [this](bool summon) { end(summon); }, [this] { chooseOtherApp(); });
    keys_ = std::make_unique<TourKeyRouter>(
        [this](TourKey key, bool isRepeat) { return flow_->handleTourKey(key, isRepeat); },
        [this](KeyCombo held) { model_->setHeld(held); });
    keys_->setWindow(KeyRouter::windowOf(this));
    // The router is a shared instance that holds on to this window's keys, so the push must be
    // matched by the remove in the destructor.
    KeyRouter::instance().push(*keys_);
    bridge_ = new StateBridge(state_, this);
    // The page shows the configuration (its locations, applications and keys) and the tour's
    // own steps; the launcher's keys and listings change nothing on it.
    connect(bridge_, &StateBridge::changed, this, [this](const StateFieldSet& fields) {
        // The bridge reports that the configuration was touched, not that it looks different.
        // drawn_ holds what the last rebuild used, so a change that leaves the drawn parts equal
        // does not throw the page away.
        if (fields.contains(StateField::config) && drawn_.differ(ThemeEnvironment::tokensFor(this), state_.config()))
            rebuild();
    });

    // The footer is missing here because rebuild() appends it. The scroll area has the only
    // stretch, so it takes the height that the footer leaves.
    outer_ = new QVBoxLayout(this);
    outer_->setContentsMargins(0, 0, 0, 0);
    outer_->setSpacing(0);
    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    // The page is stretched to the viewport, which lets the stretches in buildPage() centre a
    // short page. A longer one keeps its height and scrolls; sideways scrolling is off because
    // content is capped to the page's width.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setAutoFillBackground(false);
    // It draws nothing of its own to show the keyboard: Tab goes straight to the page's buttons.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->viewport()->setAutoFillBackground(false);
    outer_->addWidget(scroll_, 1);

    // Set only now, because rebuild() uses the scroll area and the outer layout, which must exist
    // before the model can report a change.
    model_->setOnChange([this] { rebuild(); });
    // Taken before the first rebuild, so that opening the window does not count as a change of
    // step and nothing is announced for it.
    lastStep_ = model_->stepNumber();
    rebuild();
}

OnboardingWindow::~OnboardingWindow() {
    // The shared router must let go of the keys before they are destroyed with this window.
    KeyRouter::instance().remove(*keys_);
    // Whatever closed the window (or never showed it), the run is committed once.
    model_->setOnChange({});
    // closeEvent() sets closed_ when it commits, so this covers a window that is destroyed without
    // having been closed. The model's change callback is cleared just above, so that the commit
    // cannot start a rebuild through it during destruction.
    if (!closed_) model_->commitTourIfNeeded(state_);
}

// The summon key as the user would read it, worked out afresh at each call from the configured key
// code and modifiers and the keyboard layout of the moment.
QString OnboardingWindow::hotkeyText() const {
    const auto layout = XkbKeyboardLayout::current();
    const NoKeyboardLayout none;
    // The cast gives both branches the type of a reference to the base class, so the chosen layout
    // is bound and not copied. Both objects live until the call returns.
    return qs(hotkeyDisplayString(state_.config().hotkeyKeyCode, state_.config().hotkeyModifiers,
                                  layout ? static_cast<const KeyboardLayout&>(*layout) : none));
}

// Keeps the question and not its answer: the function is asked again whenever a page that names
// the summon key is drawn. A later change of the answer by itself does not redraw the page, so it
// shows with the next rebuild.
void OnboardingWindow::setSummonKeyAvailability(std::function<SummonKeyAvailability()> availability) {
    summonKeyAvailability_ = std::move(availability);
    rebuild();
}

// The note to show when the summon key cannot be offered, or nothing when it can. Nothing also
// comes back before an availability function has been set, so the pages show the key as usable
// until told otherwise. addWelcome() and addNewProject() both go by this answer.
std::optional<std::string> OnboardingWindow::summonKeyRefusal() const {
    if (!summonKeyAvailability_) return std::nullopt;
    return summonKeyNote(summonKeyAvailability_(), hotkeyText().toStdString(), SummonKeyNotePlace::elsewhere);
}

// The same note as Settings' General tab, in its colours.
void OnboardingWindow::addSummonKeyNote(QVBoxLayout* column, const std::string& note) const {
    // An unsupported summon key is stated in the muted colour, any other reason in the danger
    // colour. The availability is asked a second time here because the note's text alone does not
    // tell the two apart.
    const bool unsupported = summonKeyAvailability_ && summonKeyAvailability_() == SummonKeyAvailability::unsupported;
    auto* label =
        tourText(qs(note), false, FontWeight::regular, 11, unsupported ? &Tokens::muted : &Tokens::dangerColor);
    label->setObjectName("summonKeyNote");
    column->addWidget(wrapped(label, 390), 0, Qt::AlignHCenter);
}

// The flag must be set before close(), which delivers closeEvent() before it returns. A close from
// the window's frame does not come through here and leaves the flag alone.
void OnboardingWindow::end(bool summon) {
    summonOnClose_ = summon;
    close();
}

void OnboardingWindow::closeEvent(QCloseEvent* event) {
    // The first close commits and reports; later ones are just accepted. closed_ is set before
    // anything else is called, so a close() from inside the commit or the callback lands in the
    // short path and cannot report twice.
    if (!closed_) {
        closed_ = true;
        // Committed before the callback runs, so the owner finds the run already recorded when it
        // hears that the tour has ended.
        model_->commitTourIfNeeded(state_);
        const bool summon = summonOnClose_;
        summonOnClose_ = false;
        event->accept();
        // Comes last, with the summon flag already copied and reset, so nothing in this function
        // reads a member after the owner has been told.
        if (onEnded_) onEnded_(summon);
        return;
    }
    event->accept();
}

// The model is tested first because events arrive here while the constructor is still running, for
// instance the one that setWindowTitle() sends. A theme event redraws only when the look differs
// from what was last drawn, and the base class handles the event in either case.
bool OnboardingWindow::event(QEvent* event) {
    // Placed in a themed root, or given a new theme or UI scale, the page is drawn again: its
    // texts hold their colours and sizes.
    if (model_ && (event->type() == QEvent::ParentChange || (event->type() == ThemeEnvironment::changeEventType() &&
                                                             drawn_.lookDiffers(ThemeEnvironment::tokensFor(this)))))
        rebuild();
    return QWidget::event(event);
}

void OnboardingWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // This colour is what shows behind the page, since the scroll area, its viewport and the page
    // all have their own background fill switched off.
    p.fillRect(rect(), toQColor(ThemeEnvironment::tokensFor(this).base()));
}

// Shared by the click on the "Other app…" tile and the flow's key handling.
void OnboardingWindow::chooseOtherApp() {
    // The callback holds the address of the state and not of the window, so describing the chosen
    // application needs just the AppState to be alive.
    AppState* state = &state_;
    model_->chooseOtherApp(state_, [state](const std::string& location) {
        return describeChosenApplication(state->services().workspace, location);
    });
}

// Replaces page and footer with new ones made from the model, then puts the focus and the spoken
// step in order. It can run from inside a click on one of the widgets it replaces, so the old ones
// are hidden at once but deleted later.
void OnboardingWindow::rebuild() {
    // Recorded before building, so that the comparisons in event() and in the bridge's handler are
    // made against the look and configuration of the page now being drawn.
    drawn_.take(ThemeEnvironment::tokensFor(this), state_.config());
    if (keys_) {
        const auto page = model_->currentPage();
        // Held modifiers matter on the open-keys page alone, where the caps light up. Elsewhere,
        // in a run that does not track them, or after the tour is finished, tracking is switched
        // off again by this same line.
        const bool tracking = page == TourPage::openKeys && model_->tracksLiveModifiers() && !model_->finished();
        if (keys_->setTracking(tracking)) {
            // The keys held already light up on the next turn, once this page is drawn.
            QTimer::singleShot(0, this, [this] {
                // The timer is tied to this window, so it is dropped if the window is destroyed
                // before its turn comes, and keys_ is still there whenever this runs.
                KeyRouter& router = KeyRouter::instance();
                router.readHeldModifiers();
                keys_->reportCurrentModifiers(router.heldModifiers());
            });
        }
        KeyRouter::instance().followHeldModifiers();
    }
    // Taking the old page out hands its ownership over to this function. Without that, setWidget()
    // below would delete it on the spot, together with the button or tile whose click handler may
    // still be running.
    QWidget* old = scroll_->takeWidget();
    // The old page may be running the click that changed it: it goes once that returns.
    if (old) {
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    // The page lies on the window's ground (the scroll area would fill it with its own).
    QWidget* page = buildPage();
    scroll_->setWidget(page);
    // Has to follow setWidget(), which switches the background fill on and so undoes what
    // buildPage() set.
    page->setAutoFillBackground(false);
    // There is no footer yet on the first call. Later the old one may hold the very button whose
    // click moved the tour on, so it too is deleted only once control is back in the event loop.
    if (footer_) {
        outer_->removeWidget(footer_);
        footer_->hide();
        footer_->setParent(nullptr);
        footer_->deleteLater();
    }
    footer_ = buildFooter();
    outer_->addWidget(footer_);
    // Keys keep coming to this window when the focused control went with the old page.
    if (QWidget* focus = focusWidget(); !focus || (focus != this && !isAncestorOf(focus)))
        setFocus(Qt::OtherFocusReason);

    // Many rebuilds stay on the same step, such as one after a new theme. Comparing step numbers
    // keeps those from speaking the step again.
    const int step = model_->stepNumber();
    if (step != lastStep_) {
        lastStep_ = step;
        // Qt 6.4 has no announcements: the page's live region carries the spoken step.
        lastAnnouncement_ = qs(flow_->stepAnnouncement());
        scroll_->setAccessibleName(lastAnnouncement_);
        QAccessibleEvent changed(scroll_, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

// Returns a page without a parent; the scroll area takes it over in rebuild(). Equal stretches
// above and below centre the content, and the edge spacing is the least distance left when the
// page fills the window. Each page sets its own spacing between elements before adding them.
QWidget* OnboardingWindow::buildPage() {
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(40, 0, 40, 0);
    column->setAlignment(Qt::AlignHCenter);
    const auto current = model_->currentPage();
    const int edge = current == TourPage::welcome && !model_->showingIntro() ? 12 : 8;
    column->addSpacing(edge);
    column->addStretch(1);
    // The intro is tested before the current page, so it wins if the model reports both. With
    // neither, the page stays empty.
    if (model_->showingIntro()) {
        column->setSpacing(16);
        addIntro(column);
    } else if (current) {
        switch (*current) {
            case TourPage::welcome:
                column->setSpacing(18);
                addWelcome(column);
                break;
            case TourPage::location:
                column->setSpacing(16);
                addLocation(column);
                break;
            case TourPage::returnApp:
                column->setSpacing(14);
                addReturnApp(column);
                break;
            case TourPage::search:
                column->setSpacing(16);
                addSearch(column);
                break;
            case TourPage::openKeys:
                column->setSpacing(15);
                addOpenKeys(column);
                break;
            case TourPage::newProject:
                column->setSpacing(15);
                addNewProject(column);
                break;
        }
    }
    column->addStretch(1);
    column->addSpacing(edge);
    return page;
}

namespace {

// The footer: the buttons at its ends and the page dots in the middle of the window. A wide
// button (a long title at a large UI scale) would cover the dots there, so they move to the
// middle of the room between the buttons.
class TourFooter : public QWidget {
public:
    explicit TourFooter(int height) { setFixedHeight(height); }
    // The pointers are borrowed: the widgets belong to the footer as its children. `left` is null
    // on a step without a left button. The dots are placed at once, so the buttons must already be
    // in the row and the footer must have its size.
    void setParts(QWidget* left, QWidget* right, PageDots* dots) {
        left_ = left;
        right_ = right;
        dots_ = dots;
        placeDots();
    }

protected:
    bool event(QEvent* event) override {
        const bool handled = QWidget::event(event);
        // Done after the base class has seen the event, so the dots are placed by the buttons' new
        // geometry. The dots are in no layout, so nothing else would move them when a button
        // changes its size.
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) placeDots();
        return handled;
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        placeDots();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const Tokens& tokens = ThemeEnvironment::tokensFor(this);
        p.fillRect(rect(), toQColor(tokens.base()));
        p.fillRect(QRectF(0, 0, width(), 1), toQColor(tokens.border()));
    }

private:
    void placeDots() {
        if (!dots_) return;
        // Runs a layout that is still pending, as it is right after the footer was built; without
        // it the buttons would report geometry from before they were laid out.
        if (QLayout* row = layout()) row->activate();
        constexpr int gap = 12;
        const int side = dots_->width();
        // QRect::right() is the last pixel inside the rectangle, hence the 1. A left button at 22
        // that is 100 wide ends at 121, so the dots may start at 121 + 1 + 12 = 134.
        const int start = left_ ? left_->geometry().right() + 1 + gap : 0;
        const int end = right_ ? right_->geometry().left() - gap : width();
        // First the middle of the window. With a width of 560 and dots 80 wide that is 240. If the
        // free room runs from 260 to 440, 240 would touch the left button, so the dots move to 260
        // + (180 - 80) / 2 = 310. When the room is narrower than the dots, the offset is held at 0
        // and they begin at the start of the room.
        int x = (width() - side) / 2;
        if (x < start || x + side > end) x = start + std::max(0, (end - start - side) / 2);
        dots_->move(x, (height() - dots_->height()) / 2);
    }

    QWidget* left_ = nullptr;
    QWidget* right_ = nullptr;
    PageDots* dots_ = nullptr;
};

}  // namespace

QWidget* OnboardingWindow::buildFooter() {
    // The 32 is the row's margins of 16 above and below; the rest grows with the UI scale. At 1.15
    // the height is 34 + 32 = 66.
    const int height = static_cast<int>(30 * currentUIScale()) + 32;
    auto* footer = new TourFooter(height);

    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(22, 16, 22, 16);
    // Makes one button from the flow's description and adds it at the end of the row, so the order
    // of calls is the order on screen. Quiet and strong quiet buttons are drawn in the same quiet
    // style here.
    const auto addButton = [this, row](const OnboardingFlow::FooterButton& button) {
        const auto style = button.style == OnboardingFlow::FooterButton::Style::solid ? TourButton::Style::solid
                                                                                      : TourButton::Style::quiet;
        // Copied so that the click handler does not refer to the description, which is gone by the
        // time the button is clicked. The click goes to the flow, which decides what the action
        // does.
        const auto action = button.action;
        auto* widget = new TourButton(style, qs(button.title), [this, action] { flow_->run(action); });
        widget->setObjectName(style == TourButton::Style::solid ? "tourRightButton" : "tourQuietButton");
        row->addWidget(widget, 0, Qt::AlignVCenter);
        return widget;
    };
    QWidget* left = nullptr;
    if (const auto leftButton = flow_->leftButton()) {
        left = addButton(*leftButton);
        left->setObjectName("tourLeftButton");
    }
    row->addStretch(1);
    QWidget* right = addButton(flow_->rightButton());
    right->setObjectName("tourRightButton");

    // Steps count from 1 and the dots from 0, so step 2 marks dot 1. The dots get the footer as
    // parent but are not added to the row, because their place depends on the window's middle and
    // not on the buttons.
    auto* dots = new PageDots(model_->stepCount(), model_->stepNumber() - 1, footer);
    dots->setObjectName("pageDots");
    // No layout sizes the dots, so they must take their own preferred size before they are placed.
    dots->adjustSize();
    dots->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Gives the footer its final width before it is in the window, so that setParts() can work out
    // the middle right away.
    footer->resize(windowSide, height);
    footer->setParts(left, right, dots);
    return footer;
}

// The kicker, title and detail text at the top of a tour page; the intro and the welcome page
// build their own. It adds one nested layout to the column, so the page's spacing applies around
// the heading and the 9 pixels here inside it.
void OnboardingWindow::addHeading(QVBoxLayout* column, const QString& kicker, const TourLine& title,
                                  const TourLine& detail) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    auto* heading = new QVBoxLayout;
    heading->setSpacing(9);
    auto* kickerRow = new QHBoxLayout;
    kickerRow->setSpacing(7);
    kickerRow->addStretch(1);
    auto* kickerLabel = tourText(kicker.toUpper(), true, FontWeight::semibold, 9.5, &Tokens::muted);
    QFont kf = kickerLabel->font();
    kf.setLetterSpacing(QFont::AbsoluteSpacing, 1.4);
    kickerLabel->setFont(kf);
    kickerRow->addWidget(kickerLabel);
    // In a tour that began with an intro the pages are ones added since, so each heading carries
    // the badge, and the spoken title below says "New." in the same case.
    if (model_->hasIntro()) {
        auto* badge =
            new Painted(QSize(static_cast<int>(30 * currentUIScale()), static_cast<int>(14 * currentUIScale())),
                        [](QPainter& p, const QRectF& r, const Tokens& t) {
                            p.fillPath(capsulePath(r), toQColor(t.accentSoft()));
                            QFont f = appQFont(true, FontWeight::bold, 8.5 * currentUIScale(), dpi());
                            f.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
                            p.setFont(f);
                            p.setPen(toQColor(t.accentSoftText()));
                            p.drawText(r, Qt::AlignCenter, "NEW");
                        });
        kickerRow->addWidget(badge);
    }
    kickerRow->addStretch(1);
    heading->addLayout(kickerRow);
    // Fitted to the full page width first, to find the fewest lines, and then narrowed for as long
    // as that number holds.
    auto* titleText = wrappedEvenly(sentence(title, 21, FontWeight::bold, tokens.text(), maxContentWidth));
    // Replaces the name that sentence() gave, so that the title is read with its place in the
    // tour, for example "Step 2 of 6. New. Where should your work live?". The title's spoken form
    // is used, as it puts the Return keycap into words.
    titleText->setAccessibleName(QString("Step %1 of %2. %3%4")
                                     .arg(model_->stepNumber())
                                     .arg(model_->stepCount())
                                     .arg(model_->hasIntro() ? "New. " : "")
                                     .arg(qs(title.spoken)));
    titleText->setObjectName("tourTitle");
    heading->addWidget(titleText, 0, Qt::AlignHCenter);
    // The limit grows with the UI scale and meets the page's own cap: at 1.35 it would be 481, so
    // the 464 in fitWrapped() applies.
    auto* detailText =
        sentence(detail, 13.5, FontWeight::regular, tokens.muted(), static_cast<int>(410 * currentUIScale() / 1.15));
    detailText->setObjectName("tourDetail");
    heading->addWidget(detailText, 0, Qt::AlignHCenter);
    column->addLayout(heading);
}

// The page ahead of an updated tour, listing the pages to come by symbol and title.
void OnboardingWindow::addIntro(QVBoxLayout* column) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    column->addWidget(new BrandMark(56), 0, Qt::AlignHCenter);
    auto* heading = new QVBoxLayout;
    heading->setSpacing(9);
    auto* kicker = tourText("UPDATED TOUR", true, FontWeight::semibold, 9.5, &Tokens::muted);
    heading->addWidget(kicker, 0, Qt::AlignHCenter);
    const int n = static_cast<int>(model_->pages().size());
    auto* title = tourText(QString::fromUtf8("There's more to the tour"), false, FontWeight::bold, 23, &Tokens::text);
    title->setObjectName("tourTitle");
    // The intro counts as a step of its own in front of the pages. With two pages the title is
    // read as "Step 1 of 3", while the text below speaks of "2 new pages".
    title->setAccessibleName(QString::fromUtf8("Step 1 of %1. Updated tour. There's more to the tour").arg(n + 1));
    heading->addWidget(title, 0, Qt::AlignHCenter);
    heading->addWidget(wrapped(tourText(QString::fromUtf8("Stackyard's tour has %1 new %2. They take about a minute, "
                                                          "and your settings stay as they are.")
                                            .arg(n)
                                            .arg(n == 1 ? "page" : "pages"),
                                        false, FontWeight::regular, 13.5, &Tokens::muted),
                               390),
                       0, Qt::AlignHCenter);
    column->addLayout(heading);

    auto* rows = new QVBoxLayout;
    rows->setSpacing(8);
    rows->setContentsMargins(16, 12, 16, 12);
    for (const TourPage page : model_->pages()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        // The new-project page is the remaining case at the end of the chain, so a further page
        // would get its symbol until it is named here. The paint function keeps just the pointer,
        // which is enough because these are string literals.
        const char* symbol = page == TourPage::welcome     ? "hand.wave"
                             : page == TourPage::location  ? "folder"
                             : page == TourPage::returnApp ? "return"
                             : page == TourPage::search    ? "magnifyingglass"
                             : page == TourPage::openKeys  ? "keyboard"
                                                           : "folder.badge.plus";
        row->addWidget(
            new Painted(QSize(static_cast<int>(18 * currentUIScale()), static_cast<int>(18 * currentUIScale())),
                        [symbol](QPainter& p, const QRectF& r, const Tokens& t) {
                            SymbolImages::paint(p, r, symbol, 11 * currentUIScale(), toQColor(t.accentSoftText()),
                                                FontWeight::medium);
                        }));
        // Uses the same title text as the page itself, so a Return keycap in it is drawn here as
        // well, and limits it to 240 so that the NEW mark keeps its room in the card.
        row->addWidget(
            fitWrapped(new KeycapSentence(tourPageTitle(page), 12.5, FontWeight::medium, tokens.text()), 240));
        row->addStretch(1);
        auto* isNew = tourText("NEW", true, FontWeight::bold, 8, &Tokens::accentSoftText);
        row->addWidget(isNew);
        rows->addLayout(row);
    }
    auto* card = new Card(rows);
    card->setMaximumWidth(static_cast<int>(330 * currentUIScale() / 1.15));
    column->addWidget(card, 0, Qt::AlignHCenter);
}

// The first page of a full tour. It has a larger mark and title than addHeading() would give, and
// so sets the title's object name and its spoken step itself.
void OnboardingWindow::addWelcome(QVBoxLayout* column) {
    column->addWidget(new BrandMark(76), 0, Qt::AlignHCenter);
    auto* title = tourText("Welcome to Stackyard", false, FontWeight::bold, 25, &Tokens::text);
    title->setObjectName("tourTitle");
    title->setAccessibleName(
        QString("Step %1 of %2. Welcome to Stackyard").arg(model_->stepNumber()).arg(model_->stepCount()));
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addWidget(
        wrapped(tourText(QString::fromUtf8("Create project folders in different locations \u2014 and open "
                                           "them in your favorite apps in a single keystroke."),
                         false, FontWeight::regular, 14, &Tokens::muted),
                390),
        0, Qt::AlignHCenter);

    const QString shortcut = hotkeyText();
    // A summon key that does nothing is not shown as the first step: the note says why.
    const auto refusal = summonKeyRefusal();
    // The strip carries one sentence for the whole row of keycaps, because caps, captions and
    // arrows read one by one would not make sense. It leaves out the summon key in the same case
    // as the drawn row does.
    auto* strip = new QWidget;
    strip->setAccessibleName(
        refusal ? QString("Type to find or name a project, then press the Return key to open it.")
                : QString("Press %1 to summon Stackyard, type to find or name a project, then press the Return "
                          "key to open it.")
                      .arg(shortcut));
    auto* keys = new QHBoxLayout(strip);
    keys->setContentsMargins(0, 6, 0, 0);
    keys->setSpacing(10);
    // A keycap with its caption under it, added to the end of the row. It and `arrow` capture by
    // reference, which is fine because both are called only within this function.
    const auto captioned = [&](KeyCapOptions options, const QString& caption) {
        auto* box = new QVBoxLayout;
        box->setSpacing(5);
        box->addWidget(new KeyCap(std::move(options)), 0, Qt::AlignHCenter);
        box->addWidget(tourText(caption, true, FontWeight::regular, 9.5, &Tokens::muted), 0, Qt::AlignHCenter);
        keys->addLayout(box);
    };
    const auto arrow = [&] {
        // Aligned to the top so that the arrow sits beside the keycaps and not halfway down the
        // cap and caption together.
        keys->addWidget(
            new Painted(QSize(static_cast<int>(12 * currentUIScale()), static_cast<int>(18.46 * currentUIScale())),
                        [](QPainter& p, const QRectF& r, const Tokens& t) {
                            SymbolImages::paint(p, r, "arrow.right", 9 * currentUIScale(), toQColor(t.faint()),
                                                FontWeight::semibold);
                        }),
            0, Qt::AlignTop);
    };
    // With a refusal the row starts at "type", and the arrow goes along with the cap so that none
    // points from nothing.
    if (!refusal) {
        captioned({.glyph = shortcut}, "summon");
        arrow();
    }
    captioned({.glyph = "type"}, "find or name");
    arrow();
    captioned({.glyph = QString::fromUtf8("\u21B5"), .label = toQString(LinuxWords::returnName)}, "open");
    column->addWidget(strip, 0, Qt::AlignHCenter);
    if (refusal) addSummonKeyNote(column, *refusal);
    column->addWidget(tourText(QString::fromUtf8("Six short steps \u00B7 about a minute"), true, FontWeight::regular,
                               10, &Tokens::faint),
                      0, Qt::AlignHCenter);
}

void OnboardingWindow::addLocation(QVBoxLayout* column) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    column->addWidget(new Painted(QSize(56, 56),
                                  [](QPainter& p, const QRectF& r, const Tokens& t) {
                                      paintFolderGlyph(p, r.adjusted(2, 6, -2, -6),
                                                       toQColor(t.colorForColorID("orange")));
                                  }),
                      0, Qt::AlignHCenter);
    addHeading(
        column, "Your first location", parseTourLine("Where should your work live?"),
        parseTourLine("A location is a folder where your projects live. We suggest a \u201CStackyard\u201D folder in "
                      "your Documents."));
    (void)tokens;
    // Without a created location the page offers the two ways to get one. Once the model has one,
    // the next rebuild shows it as a card with a button to change it.
    const auto& root = model_->createdRoot();
    if (!root) {
        auto* choices = new QVBoxLayout;
        choices->setSpacing(10);
        choices->setContentsMargins(0, 2, 0, 0);
        auto* create = new TourButton(
            TourButton::Style::primary, QString::fromUtf8("Create \u201CStackyard\u201D in Documents"),
            [this] { model_->createInDocuments(state_, documentsFolder_); }, "folder.badge.plus");
        create->setObjectName("createInDocuments");
        choices->addWidget(create, 0, Qt::AlignHCenter);
        auto* existing =
            new TourButton(TourButton::Style::outline, QString::fromUtf8("Choose a folder I already have\u2026"),
                           [this] { model_->chooseExistingFolder(state_); });
        existing->setObjectName("chooseExistingFolder");
        choices->addWidget(existing, 0, Qt::AlignHCenter);
        auto* later = tourText("You can add more locations later.", true, FontWeight::regular, 10, &Tokens::faint);
        later->setContentsMargins(0, 2, 0, 0);
        choices->addWidget(later, 0, Qt::AlignHCenter);
        column->addLayout(choices);
    } else {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(14, 12, 14, 12);
        row->setSpacing(11);
        // Copied because the paint function outlives this call, and the model may have another
        // location by the time it runs.
        const std::string colorID = root->colorID;
        row->addWidget(new Painted(QSize(30, 30), [colorID](QPainter& p, const QRectF& r, const Tokens& t) {
            paintFolderGlyph(p, r.adjusted(1, 4, -1, -4), toQColor(t.colorForColorID(colorID)));
        }));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(3);
        // Kept whole in their own variables: the labels below are shortened to fit, while the
        // tooltip has the full path and the card's spoken name has both in full.
        const QString shownName = toQString(displayText(root->name));
        const QString shownPath = toQString(displayText(root->rootDir));
        auto* name = tourText(shownName, false, FontWeight::semibold, 14, &Tokens::text);
        name->setAlignment(Qt::AlignLeft);
        auto* path = tourText(shownPath, true, FontWeight::regular, 11, &Tokens::muted);
        path->setAlignment(Qt::AlignLeft);
        path->setToolTip(plainToolTip(shownPath));
        texts->addWidget(name);
        texts->addWidget(path);
        row->addLayout(texts, 1);
        row->addSpacing(10);
        const int check = static_cast<int>(18 * currentUIScale());
        row->addWidget(new Painted(QSize(check, check), [](QPainter& p, const QRectF& r, const Tokens& t) {
            SymbolImages::paint(p, r, "checkmark.circle.fill", 16 * currentUIScale(), toQColor(t.successColor()));
        }));
        auto* change = new TourButton(TourButton::Style::outline, QString::fromUtf8("Change\u2026"),
                                      [this] { model_->chooseExistingFolder(state_); });
        change->setObjectName("changeLocation");
        // Given a fixed width now, because the room for the texts is worked out from
        // change->width() before any layout has run.
        change->setFixedWidth(change->fontMetrics().horizontalAdvance(change->text()) +
                              static_cast<int>(40 * currentUIScale()));
        row->addWidget(change);
        // The subtraction below walks along the row: margins, glyph, gaps, check mark and button,
        // so a changed margin or spacing above must be changed there too. At scale 1.0 the card is
        // 365 wide and the check mark 18; with a button 100 wide the texts get 365 - 119 - 100 =
        // 146.
        const int cardWidth = std::min(static_cast<int>(420 * currentUIScale() / 1.15), maxContentWidth);
        // The texts get what the card leaves them: one line each, the name cut at its end and
        // the path in the middle, so both ends of the path stay readable.
        const int textWidth = cardWidth - 14 - 30 - 11 - 11 - 10 - check - 11 - change->width() - 14;
        name->setText(QFontMetrics(name->font()).elidedText(shownName, Qt::ElideRight, textWidth));
        path->setText(QFontMetrics(path->font()).elidedText(shownPath, Qt::ElideMiddle, textWidth));
        // A label otherwise asks for at least the width of its text. With a minimum of 1 the row
        // can stay within the card's fixed width even if the measured text comes out slightly too
        // wide.
        name->setMinimumWidth(1);
        path->setMinimumWidth(1);
        auto* card = new Card(row);
        card->setObjectName("locationCard");
        card->setAccessibleName(QStringLiteral("First location, ") + shownName + QStringLiteral(", ") + shownPath);
        card->setFixedWidth(cardWidth);
        column->addWidget(card, 0, Qt::AlignHCenter);
    }
    // Outside both branches, because choosing another folder can fail while a location is already
    // shown in the card.
    if (!model_->locationError().empty()) {
        auto* error =
            wrapped(tourText(qs(model_->locationError()), false, FontWeight::regular, 11, &Tokens::dangerColor), 420);
        error->setObjectName("locationError");
        column->addWidget(error, 0, Qt::AlignHCenter);
    }
}

void OnboardingWindow::addReturnApp(QVBoxLayout* column) {
    // Empty when the model has no baseline or when the state does not know its ID, so the detail
    // text must cope without an application.
    const auto baseline = model_->baselineReturnID() ? state_.appEntry(*model_->baselineReturnID()) : std::nullopt;
    addHeading(column, "Your usual app", parseTourLine("Which app opens when you press {return}?"),
               tourReturnAppDetail(model_->mode(), baseline, model_->onlySystemApps()));

    const int columns = tourTileColumns(currentUIScale());
    // Tiles 8 apart as drawn: each widget reaches into the gap above and after it for the
    // check mark, so the grid's spacing is less by that room and the box wider by it on both
    // sides (keeping the drawn grid centred).
    const int room = static_cast<int>(TourAppTile::checkMarkRoom);
    // The reduced spacing must not fall below 0, since QGridLayout takes a negative spacing as a
    // request for the style's own. So the tiles' room for the check mark may be at most 8.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8 - room);
    grid->setVerticalSpacing(8 - room);
    const auto returnApp = model_->returnApp(state_);
    const auto& tiles = model_->tiles();
    const int n = static_cast<int>(tiles.size());
    // Runs one past the last tile, because cell `n` is "Other app…". This is the same numbering
    // that the arrow keys use, so tileIndex() can be compared with it directly.
    for (int i = 0; i <= n; ++i) {
        // The keyboard's mark is drawn only while the arrows are in use; clicking a tile turns
        // that off.
        const bool focused = model_->tileKeyboardActive() && model_->tileIndex() == i;
        TourAppTile* tile = nullptr;
        if (i < n) {
            const ConnectiveApp app = tiles[static_cast<std::size_t>(i)];
            // The application is copied into the handler, since choosing it may change the list it
            // came from. The keyboard mark is switched off before the choice is made, so a page
            // drawn because of the choice no longer shows it.
            tile = new TourAppTile(app, returnApp && returnApp->id == app.id, focused, [this, app] {
                model_->setTileKeyboardActive(false);
                model_->selectTile(app, state_);
            });
        } else {
            // This tile stands for no application, so it is not drawn as the chosen one; an
            // application picked through it is the model's to present.
            tile = new TourAppTile(std::nullopt, false, focused, [this] {
                model_->setTileKeyboardActive(false);
                chooseOtherApp();
            });
        }
        tile->setObjectName(QString("tourTile%1").arg(i));
        // Fills the grid row by row: with 3 columns, cell 4 goes to row 1, column 1.
        grid->addWidget(tile, i / columns, i % columns);
    }
    for (int c = 0; c < columns; ++c) grid->setColumnStretch(c, 1);
    auto* gridBox = new QWidget;
    gridBox->setLayout(grid);
    // The tiles carry their spare room on the right, so the same room on the left brings the drawn
    // grid back to the middle. The box width below adds both, outside the cap.
    grid->setContentsMargins(room, 0, 0, 0);
    gridBox->setFixedWidth(std::min(static_cast<int>(450 * currentUIScale() / 1.15), maxContentWidth - 2 * room) +
                           2 * room);
    column->addWidget(gridBox, 0, Qt::AlignHCenter);

    // The key card: the keys that open an application now, and what the other keys do.
    const auto keySlots = tourKeySlots(model_->keymap(state_), model_->apps(state_));
    // Filled along with the drawn entries from the same slots, so what is read out matches what is
    // seen. The spoken list has the full titles, the card the compact ones.
    std::vector<std::pair<KeyCombo, std::string>> spoken;
    auto* content = new QVBoxLayout;
    content->setContentsMargins(12, 9, 12, 9);
    content->setSpacing(6);
    auto* entries = new QHBoxLayout;
    entries->setSpacing(10);
    int assigned = 0;
    for (const auto& slot : keySlots) {
        // A key without an application is left out here and not counted; the count goes into the
        // note under the entries, which speaks about the other keys.
        if (!slot.app) continue;
        ++assigned;
        // Return without a modifier is the usual application, so it stands out in weight and
        // colour from the keys that need one held.
        const bool plain = slot.combo == KeyCombo::none();
        spoken.emplace_back(slot.combo, displayText(LinuxWords::openerTitle(slot.app->id, slot.app->title)));
        auto* entry = new QHBoxLayout;
        entry->setSpacing(5);
        entry->addWidget(new KeyChip(keycapWord(slot.combo), false, !plain));
        entry->addWidget(tourText(qs(displayText(LinuxWords::openerCompactTitle(slot.app->id, slot.app->compactTitle))),
                                  false, plain ? FontWeight::semibold : FontWeight::medium, 11.5,
                                  plain ? &Tokens::text : &Tokens::muted));
        entries->addLayout(entry);
    }
    entries->addStretch(1);
    content->addLayout(entries);
    const std::string note = tourKeyCardNote(model_->mode(), assigned);
    auto* noteLabel = tourText(qs(note), false, FontWeight::regular, 10.5, &Tokens::faint);
    // The note may need several lines, and the card's fixed width decides where it breaks.
    noteLabel->setWordWrap(true);
    noteLabel->setAlignment(Qt::AlignLeft);
    noteLabel->setObjectName("keyCardNote");
    content->addWidget(noteLabel);
    auto* card = new Card(content);
    card->setObjectName("keyCard");
    card->setAccessibleName(qs(spokenLadderSentence(spoken) + ". " + note));
    // As wide as the tiles' grid drawn above it.
    card->setFixedWidth(std::min(static_cast<int>(450 * currentUIScale() / 1.15), maxContentWidth - 2 * room));
    column->addWidget(card, 0, Qt::AlignHCenter);
}

void OnboardingWindow::addSearch(QVBoxLayout* column) {
    addHeading(column, "Search", parseTourLine("Type to find \u2014 or to name something new"),
               parseTourLine("Search looks across every location. If nothing matches, the same {return} creates it.",
                             "Return key"));
    // The examples use a location of the user's own where there is one, so that the demonstration
    // looks like their launcher.
    const std::string location = tourDemoLocationName(model_->createdRoot(), state_.config().roots);
    // A made-up project row. The location is the same in each, while the name, the time of last
    // activity and the icon differ; without an icon the row has just its colour.
    const auto sample = [&](std::string name, std::string when, std::optional<std::string> icon) {
        ProjectRowModel row;
        row.title = std::move(name);
        row.colorID = "orange";
        row.iconID = std::move(icon);
        row.subtitle = {{ProjectRowModel::Piece::Kind::location, location, "orange"},
                        {ProjectRowModel::Piece::Kind::activity, std::move(when), std::nullopt}};
        return row;
    };
    // The three rows show what the heading says: two matches for "notes" with the cursor on the
    // first, and the offer to create a project of that name at the end.
    std::vector<TourMiniLauncher::Row> rows{
        {sample("meeting_notes", "2h ago", std::nullopt), RowTreatment::cursor, QString::fromUtf8("\u21B5")},
        {sample("notes-app", "last week", "code"), RowTreatment::none, QString::fromUtf8("\u21B5")},
        {ListItem::create("notes", "notes", "New project in " + location), RowTreatment::none, std::nullopt}};
    auto* demo = new TourMiniLauncher("notes", std::move(rows), demoWidth(430, TourMiniWindow::shadowSide));
    demo->setObjectName("searchDemo");
    demo->setAccessibleName(
        "Example: searching notes finds meeting_notes and notes-app, and offers a new project named notes.");
    addDemo(column, demo);

    // The container speaks for the row, because the arrow and Return signs in it are bare glyphs.
    auto* hints = new QWidget;
    hints->setAccessibleName("Arrow keys move. The Return key opens. Ctrl N makes a new project.");
    auto* row = new QHBoxLayout(hints);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    for (const auto& [key, label] :
         std::vector<std::pair<QString, QString>>{{QString::fromUtf8("\u2191\u2193"), "move"},
                                                  {QString::fromUtf8("\u21B5"), "open"},
                                                  {"Ctrl+N", "new project"}}) {
        auto* hint = new QHBoxLayout;
        hint->setSpacing(5);
        hint->addWidget(tourText(key, true, FontWeight::medium, 10, &Tokens::muted));
        hint->addWidget(tourText(label, true, FontWeight::regular, 10, &Tokens::faint));
        row->addLayout(hint);
    }
    column->addWidget(hints, 0, Qt::AlignHCenter);
}

void OnboardingWindow::addOpenKeys(QVBoxLayout* column) {
    addHeading(column, "Open keys", parseTourLine("Hold a key to choose the app"),
               parseTourLine("{return} opens your usual app. Hold Ctrl, Alt, Super or Shift as you press it to open in "
                             "another."));
    // Put into the model by the key router's callback. Read once, so that the pressed caps and the
    // list of keys below show the same moment.
    const KeyCombo held = model_->held();
    auto* caps = new QHBoxLayout;
    caps->setSpacing(static_cast<int>(8 * currentUIScale()));
    caps->addStretch(1);
    for (const auto& cap : tourModifierCaps(held)) {
        auto* key = new KeyCap({.glyph = qs(cap.glyph),
                                .label = qs(cap.label),
                                .size = 14,
                                .stacked = true,
                                .pressed = cap.pressed,
                                .minWidth = 62.0});
        key->setObjectName(cap.pressed ? "pressedCap" : "cap");
        caps->addWidget(key);
    }
    caps->addStretch(1);
    column->addLayout(caps);

    const auto keySlots = tourKeySlots(model_->keymap(state_), model_->apps(state_));
    // Collected without regard to the held keys, so the card's spoken name stays the same while
    // the user tries them out. Slots without an application are not read out.
    std::vector<std::pair<KeyCombo, std::string>> spoken;
    for (const auto& slot : keySlots)
        if (slot.app)
            spoken.emplace_back(slot.combo, displayText(LinuxWords::openerTitle(slot.app->id, slot.app->title)));
    auto* card = new TourLadderCard("meeting_notes", tourLadderRows(keySlots, held, true),
                                    demoWidth(330, TourLadderCard::shadowSide));
    card->setObjectName("ladderCard");
    card->setAccessibleName(qs(spokenLadderSentence(spoken)));
    addDemo(column, card);
    column->addWidget(wrapped(tourText(QString::fromUtf8("Try it now: hold a key and watch the list. Set each key in "
                                                         "Settings \u2192 Applications."),
                                       false, FontWeight::regular, 10.5, &Tokens::faint),
                              430),
                      0, Qt::AlignHCenter);
}

void OnboardingWindow::addNewProject(QVBoxLayout* column) {
    addHeading(
        column, "New project", parseTourLine("Name it, place it, press {return}"),
        parseTourLine("Ctrl+N opens New Project. Stackyard makes the folder \u2014 with your template and Git if you "
                      "like \u2014 and opens it."));
    const std::string location = tourDemoLocationName(model_->createdRoot(), state_.config().roots);
    // With no application for Return, the spoken example names the file manager. The demonstration
    // is given the same value, empty or not.
    const auto returnApp = model_->returnApp(state_);
    const std::string appTitle = returnApp ? displayText(LinuxWords::openerTitle(returnApp->id, returnApp->title))
                                           : std::string(LinuxWords::fileManagerTitle);
    auto* demo = new TourMiniNewProject(returnApp, qs(location), demoWidth(400, TourMiniWindow::shadowSide));
    demo->setAccessibleName(qs("Example: New Project named Q4 planning, the folder q4_planning in " + location +
                               ", Git repo on, and Create and open in " + appTitle + "."));
    demo->setObjectName("newProjectDemo");
    addDemo(column, demo);

    const QString shortcut = hotkeyText();
    const auto refusal = summonKeyRefusal();
    auto* line = new QWidget;
    line->setObjectName("trayLine");
    line->setAccessibleName(refusal ? QString("Stackyard lives in your tray.")
                                    : QString("Stackyard lives in your tray. %1 opens it any time.").arg(shortcut));
    auto* symbol =
        new Painted(QSize(static_cast<int>(14 * currentUIScale()), static_cast<int>(14 * currentUIScale())),
                    [](QPainter& p, const QRectF& r, const Tokens& t) {
                        SymbolImages::paint(p, r, "menubar.rectangle", 11 * currentUIScale(), toQColor(t.muted()));
                    });
    auto* lives = tourText("Stackyard lives in your tray.", false, FontWeight::regular, 11.5, &Tokens::muted);
    // The alignment is set after the row has been added, because a layout can align only an item
    // it already contains.
    const auto addRow = [](QBoxLayout* to, std::initializer_list<QWidget*> parts) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        for (QWidget* part : parts) row->addWidget(part);
        to->addLayout(row);
        to->setAlignment(row, Qt::AlignHCenter);
    };
    auto* lines = new QVBoxLayout(line);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(6);
    // Returns before the key and its box are made, so no widget is left without a parent.
    if (refusal) {
        // No key that does nothing: the note says why, under the line.
        addRow(lines, {symbol, lives});
        column->addWidget(line, 0, Qt::AlignHCenter);
        addSummonKeyNote(column, *refusal);
        return;
    }
    auto* key = tourText(shortcut, true, FontWeight::semibold, 10.5, &Tokens::text);
    key->setContentsMargins(6, 2, 6, 2);
    key->setAutoFillBackground(false);
    // Measures the label, so its font and margins must be set before this line. The box paints the
    // rounded ground, and the label on top leaves its own background unfilled to let it show.
    auto* keyBox = new Painted(key->sizeHint() + QSize(12, 5), [](QPainter& p, const QRectF& r, const Tokens& t) {
        p.fillPath(roundedRectPath(r, 5), toQColor(t.surface2()));
    });
    auto* keyLayout = new QHBoxLayout(keyBox);
    keyLayout->setContentsMargins(0, 0, 0, 0);
    keyLayout->addWidget(key);
    auto* opens = tourText("opens it any time.", false, FontWeight::regular, 11.5, &Tokens::muted);
    // One line where the page has the room; at a large UI scale the key and the rest of the
    // sentence go on a second line, centred under the first.
    const int oneLine =
        symbol->width() + lives->sizeHint().width() + keyBox->width() + opens->sizeHint().width() + 3 * 8;
    // Sums the four parts and the three gaps of 8 that addRow() puts between them. Parts of 16,
    // 180, 70 and 110 make 376 + 24 = 400, which fits into 464; from 465 on the sentence is split.
    // The symbol and the key box have fixed sizes, but the two texts are not laid out yet, so
    // their size hints are used.
    if (oneLine <= maxContentWidth) {
        addRow(lines, {symbol, lives, keyBox, opens});
    } else {
        addRow(lines, {symbol, lives});
        addRow(lines, {keyBox, opens});
    }
    column->addWidget(line, 0, Qt::AlignHCenter);
}

}  // namespace stackyard
