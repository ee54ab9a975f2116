#include "settings/SettingsWindow.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/UIScale.hpp"
#include "keys/KeyRouter.hpp"
#include "settings/ConnectiveAppsSection.hpp"
#include "settings/GeneralSection.hpp"
#include "settings/HelpSection.hpp"
#include "settings/RootsSettingsSection.hpp"
#include "settings/SettingsControls.hpp"
#include "settings/TemplatesSettingsSection.hpp"
#include "sheets/ThinScrollBar.hpp"
#include "state/AppState.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SymbolImages.hpp"
#include "theme/ThemeEnvironment.hpp"
#include "viewsupport/SheetHost.hpp"
#include "viewsupport/StateBridge.hpp"

namespace stackyard {

namespace {
constexpr int windowWidth = 720, windowHeight = 640;
}  // namespace

SettingsTabButton::SettingsTabButton(SettingsTab tab, QWidget* parent) : QAbstractButton(parent), tab_(tab) {
    setFocusPolicy(Qt::NoFocus);  // the chosen tab's is set by setSelected
    setCursor(Qt::PointingHandCursor);
    setText(toQString(title(tab)));
    setAccessibleName(text());
    fitTitle();
}

QFont SettingsTabButton::titleFont() const {
    return appQFont(false, FontWeight::medium, 10.5 * currentUIScale(), logicalDpiY());
}

void SettingsTabButton::fitTitle() {
    const TextBox box = measureText(titleFont(), text());
    const SettingsTabTile tile = settingsTabTile(box.width, box.height);
    setFixedSize(static_cast<int>(tile.width), static_cast<int>(tile.height));
}

void SettingsTabButton::setSelected(bool selected) {
    selected_ = selected;
    setFocusPolicy(selected ? Qt::TabFocus : Qt::NoFocus);
    update();
}

// A click makes the chosen tab the focused one, so that Space or Return chooses it again rather
// than the tab the keyboard was on; a mouse user sees no ring for it.
void SettingsTabButton::mouseReleaseEvent(QMouseEvent* event) {
    QAbstractButton::mouseReleaseEvent(event);
    if (selected_ && !hasFocus()) setFocus(Qt::MouseFocusReason);
}

void SettingsTabButton::focusInEvent(QFocusEvent* event) {
    focusLook_.focusIn(event);
    QAbstractButton::focusInEvent(event);
}

void SettingsTabButton::paintEvent(QPaintEvent*) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (selected_) fillRoundedRect(painter, QRectF(rect()), 9, toQColor(tokens.accentSoft()));
    const QColor color = toQColor(selected_ ? tokens.accentSoftText() : tokens.muted());
    const QFont font = titleFont();
    const TextBox titleBox = measureText(font, text());
    const double symbol = 15, spacing = 3;
    const double top = (height() - (symbol + spacing + titleBox.height)) / 2;
    SymbolImages::paint(painter, QRectF(0, top, width(), symbol), symbolName(tab_), symbol, color);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRectF(0, top + symbol + spacing, width(), titleBox.height), Qt::AlignHCenter | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(text(), Qt::ElideRight, width() - 4));
    if (focusLook_.shows(this)) paintFocusRing(painter, QRectF(rect()), 9, tokens);
}

// ---------------------------------------------------------------------------------------------

SettingsWindow::SettingsWindow(SettingsContext context, StateBridge& bridge, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(std::move(context)) {
    setObjectName(QStringLiteral("settingsWindow"));
    setWindowTitle(QString::fromUtf8(windowTitleText));
    setFixedSize(windowWidth, windowHeight);
    drawn_.take(tokens(), context_.state.config());

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("settingsTabBar"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(12, 8, 12, 8);
    barRow->setSpacing(4);
    for (const SettingsTab tab : allSettingsTabs) {
        auto* button = new SettingsTabButton(tab, bar);
        button->setSelected(tab == tabs_.selected());
        connect(button, &QAbstractButton::clicked, this, [this, tab] { selectTab(tab); });
        tabButtons_[tab] = button;
        barRow->addWidget(button);
    }
    barRow->addStretch();
    stack->addWidget(bar);
    auto* rule = new PaintedBox(QSize(windowWidth, 1), [](QPainter& p, const QRectF& r, const Tokens& tokens) {
        p.fillRect(r, toQColor(tokens.border()));
    });
    stack->addWidget(rule);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("settingsScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setStyleSheet(QString::fromLatin1(clearScrollAreaStyleSheet()));
    // The column is no stop of the Tab key (it would show no focus); a control it gets to is
    // scrolled into view instead.
    scroll_->setFocusPolicy(Qt::NoFocus);
    stack->addWidget(scroll_, 1);
    // A control the Tab key reaches in the column is scrolled into view; one clicked, or given
    // the focus back when its section draws itself anew, leaves the page where it is.
    qApp->installEventFilter(this);

    sheets_ = new SheetHost(this);
    makeSection();
    connect(&bridge, &StateBridge::changed, this, &SettingsWindow::stateChanged);
    KeyRouter::instance().push(keys_);
}

SettingsWindow::~SettingsWindow() {
    if (QCoreApplication::instance()) {
        KeyRouter::instance().remove(keys_);
        qApp->removeEventFilter(this);
    }
    // Sections end their captures first: the shell gets its summon key back.
    delete scroll_->takeWidget();
}

const Tokens& SettingsWindow::tokens() const { return ThemeEnvironment::tokensFor(this); }

SettingsTabButton* SettingsWindow::tabButton(SettingsTab tab) const { return tabButtons_.at(tab); }

void SettingsWindow::selectTab(SettingsTab tab) {
    if (!tabs_.select(tab)) return;
    for (auto& [each, button] : tabButtons_) button->setSelected(each == tab);
    makeSection();
}

void SettingsWindow::makeSection() {
    // The section of the chosen tab, afresh: a capture under way or typed text ends here.
    delete scroll_->takeWidget();
    // Made inside the window, so it draws in the window's theme from the start.
    QWidget* inside = scroll_->viewport();
    SettingsSection* section = nullptr;
    switch (tabs_.selected()) {
        case SettingsTab::general: section = new GeneralSection(context_, inside); break;
        case SettingsTab::applications: section = new ConnectiveAppsSection(context_, inside); break;
        case SettingsTab::roots: section = new RootsSettingsSection(context_, *sheets_, inside); break;
        case SettingsTab::templates: section = new TemplatesSettingsSection(context_, inside); break;
        case SettingsTab::help: section = new HelpSection(context_, HelpSnippets::executablePath(), inside); break;
    }
    section_ = section;
    scroll_->setWidget(section);
    scroll_->verticalScrollBar()->setValue(0);
}

void SettingsWindow::drawAgain(bool templatesChanged) {
    const auto& config = context_.state.config();
    const bool look = drawn_.lookDiffers(tokens());
    if (!templatesChanged && !drawn_.differ(tokens(), config)) return;
    drawn_.take(tokens(), config);
    if (!look) {
        if (section_) section_->stateChanged();
        return;
    }
    // A new theme or scale draws the section again in full.
    for (auto& [tab, button] : tabButtons_) {
        button->fitTitle();
        button->update();
    }
    if (section_) section_->rebuild();
    update();
}

void SettingsWindow::stateChanged(const StateFieldSet& fields) {
    if (fields.contains(StateField::config) || fields.contains(StateField::templates))
        drawAgain(fields.contains(StateField::templates));
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusIn) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    auto* control = qobject_cast<QWidget*>(watched);
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && control && scroll_->widget() &&
        control != scroll_->widget() && scroll_->widget()->isAncestorOf(control))
        scroll_->ensureWidgetVisible(control, 8, 8);
    return false;
}

bool SettingsWindow::event(QEvent* event) {
    if (event->type() == ThemeEnvironment::changeEventType()) drawAgain(false);
    return QWidget::event(event);
}

KeyAnswer SettingsWindow::Keys::handleKey(const RoutedKey& key) {
    if (key.window != KeyRouter::windowOf(&window_)) return KeyAnswer::pass;
    return window_.windowKey(key) ? KeyAnswer::handled : KeyAnswer::pass;
}

bool SettingsWindow::windowKey(const RoutedKey& key) {
    const SettingsWindowKey action = settingsWindowKey(key, tabBarHasFocus());
    switch (action) {
        case SettingsWindowKey::pass: return false;
        case SettingsWindowKey::close: close(); return true;
        case SettingsWindowKey::nextTab:
        case SettingsWindowKey::previousTab: {
            // On the next turn: the section goes with its controls, and one of them is where
            // the key is still being delivered.
            const int step = action == SettingsWindowKey::nextTab ? +1 : -1;
            QMetaObject::invokeMethod(
                this, [this, step] { stepTab(step); }, Qt::QueuedConnection);
            return true;
        }
    }
    return false;
}

bool SettingsWindow::tabBarHasFocus() const {
    QWidget* focus = focusWidget();
    for (const auto& [tab, button] : tabButtons_)
        if (button == focus) return true;
    return false;
}

void SettingsWindow::stepTab(int step) {
    QWidget* focus = focusWidget();
    // A control of the old section goes with it: the focus goes to the tab instead.
    const bool moves = !focus || tabBarHasFocus() || (section_ && (focus == section_ || section_->isAncestorOf(focus)));
    selectTab(neighbouringTab(tab(), step));
    if (moves) tabButton(tab())->setFocus(Qt::TabFocusReason);
}

void SettingsWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (section_) section_->windowHidden();
}

void SettingsWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(tokens().base()));
}

}  // namespace stackyard
