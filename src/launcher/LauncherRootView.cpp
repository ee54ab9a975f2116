#include "launcher/LauncherRootView.hpp"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

#include "core/UIScale.hpp"
#include "launcher/BrowseTitleLine.hpp"
#include "launcher/ConfirmSheet.hpp"
#include "launcher/ContextMenuHost.hpp"
#include "launcher/EmptyStateView.hpp"
#include "launcher/FeedbackToast.hpp"
#include "launcher/FocusedOpenLadderView.hpp"
#include "launcher/FolderDropOverlay.hpp"
#include "launcher/FooterBar.hpp"
#include "launcher/HeaderBar.hpp"
#include "launcher/LauncherGlassBackground.hpp"
#include "launcher/LauncherListModel.hpp"
#include "launcher/LauncherNavigationBar.hpp"
#include "launcher/LauncherOverlayHost.hpp"
#include "launcher/LauncherRowDelegate.hpp"
#include "launcher/ListContent.hpp"
#include "launcher/RootOverlays.hpp"
#include "launcher/SearchField.hpp"
#include "platform/GSettingsMotionPreference.hpp"
#include "sheets/EditRootSheetView.hpp"
#include "sheets/NewProjectSheet.hpp"
#include "state/AppState.hpp"
#include "theme/CapsuleStyles.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"
#include "viewsupport/SheetHost.hpp"
#include "viewsupport/StateBridge.hpp"

namespace stackyard {

LauncherRootView::LauncherRootView(AppState& state, StateBridge& bridge, QWidget* parent)
    : QWidget(parent),
      state_(state),
      bridge_(bridge),
      ownMotion_(std::make_unique<GSettingsMotionPreference>()),
      motion_(ownMotion_.get()) {
    setAcceptDrops(true);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    header_ = new HeaderBar(state, this);
    search_ = header_->searchField();
    stack->addWidget(header_);

    auto* pane = new QWidget(this);
    auto* paneLayout = new QVBoxLayout(pane);
    paneLayout->setContentsMargins(10, 0, 10, 0);
    paneLayout->setSpacing(0);
    navigation_ = new LauncherNavigationBar(state, pane);
    paneLayout->addWidget(navigation_);
    browseTitle_ = new BrowseTitleLine(state, pane);
    paneLayout->addWidget(browseTitle_);
    model_ = new LauncherListModel(state, bridge, this);
    delegate_ = new LauncherRowDelegate(this);
    list_ = new LauncherListView(state, *model_, *delegate_, pane);
    emptyState_ = new EmptyStateView(pane);
    paneLayout->addWidget(list_);
    paneLayout->addWidget(emptyState_);
    stack->addWidget(pane, 1);

    footer_ = new FooterBar(state, this);
    stack->addWidget(footer_);

    auto* toast = new FeedbackToast(this);
    toast->setOnProgress([this] { placeOverlays(); });
    toast_ = toast;
    menus_ = new ContextMenuHost(state, bridge, this);
    navigation_->setMenuHost(menus_);
    // The command palette and the icon picker lie above the context menu and below the open
    // ladder, the drop hint and the sheet host, which shows the overlay's sheet.
    overlays_ = new LauncherOverlayHost(state, bridge, this);
    overlays_->setMotionPreference(motion_);
    glass_ = new LauncherGlassBackground(this);
    ladder_ = new FocusedOpenLadderView(state, this);
    dropHint_ = new FolderDropOverlay(this);
    sheets_ = new SheetHost(this);

    connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (search_->isComposing()) return;
        state_.setQuery(text.toStdString());
        // The clear button follows the text in the key's own turn: shown from the state's
        // news of the query, a turn later, its row's new layout would paint it a frame after
        // the rows.
        header_->sync();
    });
    connect(&bridge, &StateBridge::changed, this, &LauncherRootView::stateChanged);
    syncEmptyState();
    syncToast();
    syncSheet();
    syncLadder();
}

void LauncherRootView::stateChanged(const StateFieldSet& fields) {
    if (fields.contains(StateField::query) && search_->text().toStdString() != state_.query() &&
        !search_->isComposing())
        search_->setText(toQString(state_.query()));
    if (fields.contains(StateField::focusSearchEndToken)) search_->focusWithCaretAtEnd();
    // A switch between summon and pinned mode leaves the keyboard in the search field, unless
    // a sheet holds it.
    if (fields.contains(StateField::isSpotlight) && !sheets_->hasAttachedSheet())
        search_->setFocus(Qt::OtherFocusReason);
    // The list's model repaints the rows that a change of selection, focus or held keys touches.
    if (fields.contains(StateField::selectionID) && state_.scrollSelectionIntoView()) {
        state_.setScrollSelectionIntoView(false);
        if (state_.selectionID()) list_->revealID(*state_.selectionID());
    }
    if (fields.contains(StateField::selectionID) || fields.contains(StateField::heldModifiers))
        list_->announceSelection();
    if (fields.contains(StateField::feedback)) syncToast();
    if (fields.contains(StateField::focusedPanel) || fields.contains(StateField::overlay) ||
        fields.contains(StateField::selectionID) || fields.contains(StateField::openCursor) ||
        fields.contains(StateField::cachedItems) || fields.contains(StateField::config))
        syncLadder();
    if (fields.contains(StateField::overlay)) syncSheet();
    if (fields.contains(StateField::cachedItems) || fields.contains(StateField::scope) ||
        fields.contains(StateField::favoritesOnly) || fields.contains(StateField::config))
        syncEmptyState();
    if (fields.contains(StateField::query) || fields.contains(StateField::config) ||
        fields.contains(StateField::isSpotlight))
        header_->sync();
    // The footer and the navigation bar repaint only when what they show changed, so that a
    // summon's fresh list that lists the same rows paints nothing.
    static_cast<FooterBar*>(footer_)->sync();
    navigation_->sync();
    if (fields.contains(StateField::browseStack) || fields.contains(StateField::config)) browseTitle_->sync();
}

void LauncherRootView::setMotionPreference(MotionPreference* preference) {
    motion_ = preference ? preference : ownMotion_.get();
    overlays_->setMotionPreference(motion_);
}

void LauncherRootView::setOpenSettings(std::function<void()> open) { header_->setOpenSettings(std::move(open)); }

void LauncherRootView::syncToast() {
    auto* toast = static_cast<FeedbackToast*>(toast_);
    const bool animated = !motion_->reducesMotion();
    if (const auto& feedback = state_.feedback()) {
        toast->present(*feedback, animated);
        placeOverlays();
        // The toast lies below every other layer.
        toast->stackUnder(menus_);
    } else {
        toast->dismiss(animated);
    }
}

void LauncherRootView::syncSheet() {
    const auto overlay = RootOverlays::sheetOverlay(state_.overlay());
    const std::string id = overlay ? overlay->id() : std::string();
    if (id == shownSheetID_) return;
    // A location being added from the New Project sheet goes with the sheet it lies on.
    if (!nestedSheetID_.empty()) sheets_->dismiss(nestedSheetID_);
    nestedSheetID_.clear();
    if (!shownSheetID_.empty()) sheets_->dismiss(shownSheetID_);
    shownSheetID_.clear();
    if (!overlay) return;
    if (auto confirmation = RootOverlays::confirmation(state_, *overlay)) {
        sheets_->present(id, new ConfirmSheet(state_, std::move(*confirmation)));
        shownSheetID_ = id;
    } else if (const auto* create = overlay->as<Overlay::NewProject>()) {
        auto* sheet = new NewProjectSheet(state_, *create, &bridge_);
        sheet->setPresentAddLocation([this, sheet] { presentAddLocation(sheet); });
        sheets_->present(id, sheet);
        shownSheetID_ = id;
    } else if (auto setup = EditRootSheet::setupForOverlay(*overlay)) {
        sheets_->present(id, new EditRootSheetView(state_, std::move(*setup)));
        shownSheetID_ = id;
    } else if (QWidget* sheet = overlays_->makeSheet(*overlay)) {
        sheets_->present(id, sheet);
        shownSheetID_ = id;
    }
}

void LauncherRootView::presentAddLocation(NewProjectSheet* newProject) {
    // The launcher's overlay stays on the New Project sheet: the Edit Location sheet for a new
    // location lies over it, and going tells the sheet below to pick up what was added.
    const std::string id = Overlay{Overlay::EditRoot{}}.id();
    QPointer<NewProjectSheet> below(newProject);
    EditRootSheet::Setup setup;
    setup.onDismiss = [this, id, below] {
        if (nestedSheetID_ == id) nestedSheetID_.clear();
        sheets_->dismiss(id);
        if (below) below->addingLocationEnded();
    };
    sheets_->present(id, new EditRootSheetView(state_, std::move(setup)));
    nestedSheetID_ = id;
}

void LauncherRootView::syncEmptyState() {
    const ListContent content = ListContent::choose(state_);
    auto* empty = static_cast<EmptyStateView*>(emptyState_);
    const bool list = content.kind == ListContentKind::list;
    switch (content.kind) {
        case ListContentKind::grantAccess:
            empty->setTexts(EmptyStateView::Kind::grantAccess,
                            toQString(ListNotices::grantAccessTitle(*content.location)),
                            toQString(ListNotices::grantAccessBody), toQString(ListNotices::grantAccessButton),
                            [this, id = content.location->id] { state_.requestRootAccess(id); });
            break;
        case ListContentKind::noFavorites:
            empty->setTexts(EmptyStateView::Kind::noFavorites, toQString(ListNotices::noFavoritesTitle),
                            toQString(ListNotices::noFavoritesBody));
            break;
        case ListContentKind::addLocationPrompt:
            empty->setTexts(EmptyStateView::Kind::addLocation, toQString(ListNotices::noLocationsTitle),
                            toQString(ListNotices::noLocationsBody), QStringLiteral("Add a location"),
                            [this] { state_.setOverlay(Overlay{Overlay::EditRoot{}}); });
            break;
        case ListContentKind::firstRunHint:
            empty->setTexts(EmptyStateView::Kind::firstRun, toQString(ListNotices::firstRunTitle),
                            toQString(ListNotices::firstRunBody));
            break;
        case ListContentKind::list: break;
    }
    list_->setVisible(list);
    emptyState_->setVisible(!list);
}

void LauncherRootView::syncLadder() {
    ladder_->sync();
    placeOverlays();
}

void LauncherRootView::placeOverlays() {
    // The toast's capsule rests 54 above the bottom edge at every UI scale; coming and going it
    // slides from just below that edge.
    auto* toast = static_cast<FeedbackToast*>(toast_);
    toast->adjustSize();
    const QMargins margins = FeedbackToast::shadowMargins();
    const double capsuleHeight = toast->height() - margins.top() - margins.bottom();
    const double restTop = height() - 54 - capsuleHeight;
    const double top = height() + (restTop - height()) * toast->progress();
    toast->move((width() - toast->width()) / 2, static_cast<int>(std::lround(top)) - margins.top());
    if (!ladder_) return;
    // The ladder's card stands 24 from the trailing edge and 58 from the bottom.
    const int margin = static_cast<int>(FocusedOpenLadderView::shadowMargin());
    ladder_->move(width() - 24 - ladder_->width() + margin, height() - 58 - ladder_->height() + margin);
}

bool LauncherRootView::event(QEvent* event) {
    // A new UI scale: the open ladder is made again and the overlays placed for it.
    if (event->type() == ThemeEnvironment::changeEventType()) {
        ladder_->rescale();
        placeOverlays();
    }
    return QWidget::event(event);
}

void LauncherRootView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeOverlays();
    dropHint_->setGeometry(rect());
}

void LauncherRootView::paintEvent(QPaintEvent*) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    glass_->paint(p, rect(), tokens);
    // The list pane's card: surface at 0.92, corners of 13, 10 in from the sides.
    const QWidget* pane = list_->parentWidget();
    const QRectF card = QRectF(pane->geometry()).adjusted(10, 0, -10, 0);
    fillRoundedRect(p, card, 13, toQColor(tokens.surface().withOpacity(0.92)));
}

void LauncherRootView::setDropTargeted(bool targeted) {
    dropTargeted_ = targeted;
    dropHint_->setGeometry(rect());
    dropHint_->setVisible(targeted);
    if (targeted) dropHint_->raise();
}

void LauncherRootView::dragEnterEvent(QDragEnterEvent* event) {
    if (!event->mimeData()->hasUrls()) return;
    setDropTargeted(true);
    event->acceptProposedAction();
}

void LauncherRootView::dragLeaveEvent(QDragLeaveEvent*) { setDropTargeted(false); }

void LauncherRootView::dropEvent(QDropEvent* event) {
    setDropTargeted(false);
    const QByteArray uriList = event->mimeData()->data(QStringLiteral("text/uri-list"));
    if (RootOverlays::handleFolderDrop(state_, std::string_view(uriList.constData(), uriList.size())))
        event->acceptProposedAction();
}

}  // namespace stackyard
