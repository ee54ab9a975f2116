/*
 * Draws the Locations tab from the rows that LocationSettings works out and sends each click back
 * to it. build() forgets the widgets of the previous pass, then lays out the header, the location
 * cards, a rule and the folder cards, recording buttons and menus by id as they are made. The Edit
 * Location sheet lives in the sheet host rather than in the tab, so its id is kept here to let the
 * tab close it. Callbacks that can fire after the tab has gone hold a guarded pointer and check it
 * before touching the tab.
 */
#include "settings/RootsSettingsSection.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "core/DisplayText.hpp"
#include "settings/SettingsControls.hpp"
#include "sheets/EditRootSheetView.hpp"
#include "state/AppState.hpp"
#include "theme/CatalogIconGlyph.hpp"
#include "theme/MenuText.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SectionLabel.hpp"
#include "theme/ThemeEnvironment.hpp"
#include "viewsupport/SheetHost.hpp"

namespace stackyard {

namespace {

// The shared chrome of a location card and a folder row.
QWidget* card(QLayout* row, const Tokens& tokens, const char* name) {
    row->setContentsMargins(11, 8, 11, 8);
    row->setSpacing(11);
    // framedBox() uses the name both as the object name and as the "#name" selector of its style
    // sheet, so it has to be a plain identifier. Cards of one kind may share a name, because each
    // box carries its own sheet.
    return framedBox(row, tokens.surface().withOpacity(0.6), tokens.border(), 9, name);
}

// The symbol's frame is 4 wider than the symbol, so side 22 gives a frame 26 wide. Both strings
// are read as UTF-8. The spacing loses any fraction in the cast to int.
QWidget* emptyBlock(const char* symbol, double side, double spacing, const char* title, const char* text,
                    const Tokens& tokens) {
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 18, 0, 18);
    column->setSpacing(static_cast<int>(spacing));
    column->addWidget(symbolBox(symbol, side, tokens.muted(), side + 4, FontWeight::light), 0, Qt::AlignHCenter);
    column->addWidget(settingsText(QString::fromUtf8(title), false, FontWeight::medium, 12.5, tokens.text()), 0,
                      Qt::AlignHCenter);
    column->addWidget(settingsText(QString::fromUtf8(text), false, FontWeight::regular, 11, tokens.muted()), 0,
                      Qt::AlignHCenter);
    return boxed(column);
}

// Measures with the label's own font, so the font must be set before the call. The shortened text
// replaces the full one in the label; a caller that still needs the full text has to read it
// first. Text that fits the width stays as it is.
QLabel* middleElided(QLabel* label, int width) {
    label->setText(QFontMetrics(label->font()).elidedText(label->text(), Qt::ElideMiddle, width));
    return label;
}

}  // namespace

// The context and the sheet host are held by reference and must outlive the tab; the destructor
// still uses the host. rebuild() comes last and in this constructor, because build() is an
// override that reads settings_, and neither is ready while the base constructor runs.
RootsSettingsSection::RootsSettingsSection(SettingsContext& context, SheetHost& sheets, QWidget* parent)
    : SettingsSection(parent), context_(context), sheets_(sheets), settings_(context.state) {
    setObjectName(QStringLiteral("locationsSection"));
    rebuild();
}

// A sheet opened from this tab goes with it.
RootsSettingsSection::~RootsSettingsSection() {
    // The id is empty when no sheet was opened or when the sheet's own onDismiss has already
    // cleared it, so a closed sheet is not dismissed a second time.
    if (!shownSheetID_.empty()) sheets_.dismiss(shownSheetID_);
}

// Null when no card with this id was drawn. The map does not own the button and is refilled by
// each build(), so look the button up again after a rebuild instead of keeping the pointer.
QAbstractButton* RootsSettingsSection::editButton(const std::string& rootID) const {
    const auto found = editButtons_.find(rootID);
    return found == editButtons_.end() ? nullptr : found->second;
}

// The key is the pair of id and offset, so only -1 and +1 find an arrow; an offset of 0 or 2 gives
// null. A disabled arrow is found as well.
QAbstractButton* RootsSettingsSection::moveButton(const std::string& rootID, int offset) const {
    const auto found = moveButtons_.find({rootID, offset});
    return found == moveButtons_.end() ? nullptr : found->second;
}

// Looks up a menu that folderCard() has stored; the overload taking a FolderRow is the one that
// builds it. Null for an unknown id.
QMenu* RootsSettingsSection::folderMenu(const std::string& folderID) const {
    const auto found = folderMenus_.find(folderID);
    return found == folderMenus_.end() ? nullptr : found->second;
}

// Records the target in settings_, closes the sheet this tab showed before, then presents the new
// one. At most one sheet id is remembered, so the earlier sheet has to be dismissed before its id
// is overwritten.
void RootsSettingsSection::openSheet(const RootEditTarget& target) {
    if (target.rootID)
        settings_.editLocation(*target.rootID);
    else
        settings_.addLocation();
    if (!shownSheetID_.empty()) sheets_.dismiss(shownSheetID_);
    // Gives each target its own sheet id: "settings-edit-location-add" for a new location,
    // otherwise the prefix followed by the location's id.
    const std::string id = "settings-edit-location-" + target.id;
    QPointer<RootsSettingsSection> self(this);
    // Captured apart from the tab, so that the sheet can still be dismissed through the host when
    // the tab no longer exists.
    SheetHost* host = &sheets_;
    EditRootSheet::Setup setup{.rootID = target.rootID};
    setup.onDismiss = [self, host, id] {
        host->dismiss(id);
        if (!self) return;
        self->settings_.sheetDismissed();
        // Cleared only while it still names this sheet. If another openSheet() has stored a
        // different id by then, that id must stay, or the destructor could not close the newer
        // sheet.
        if (self->shownSheetID_ == id) self->shownSheetID_.clear();
    };
    sheets_.present(id, new EditRootSheetView(context_.state, std::move(setup)));
    // Lets the next openSheet() or the destructor find the sheet; onDismiss empties it again.
    shownSheetID_ = id;
}

// Keeps the folder as pending in settings_ and asks; the answer arrives in the callback. With the
// tab alive, the pending folder is removed or forgotten through settings_. With the tab gone,
// settings_ is gone too, and a yes goes straight to the state.
void RootsSettingsSection::confirmRemove(const FolderRow& row) {
    settings_.askRemove(row);
    const QPointer<RootsSettingsSection> self(this);
    // The callback may run without the tab, so it carries the state's address and a copy of the
    // folder's id instead of reaching either through the tab. The state itself must outlive the
    // question.
    AppState* state = &context_.state;
    state->services().prompter.confirm({.title = LocationSettings::removeTitle,
                                        .message = LocationSettings::removeMessage(row.folder),
                                        .confirmTitle = "Remove from Stackyard",
                                        .destructive = true,
                                        .hostWindow = window()},
                                       [self, state, id = row.folder.id](bool remove) {
                                           if (self && remove) {
                                               self->settings_.confirmRemove();
                                               return;
                                           }
                                           if (self) {
                                               self->settings_.cancelRemove();
                                               return;
                                           }
                                           // The tab went while the question was open (it closes with
                                           // the window): the answer still counts.
                                           if (remove) state->removeIndividualFolder(id);
                                       });
}

void RootsSettingsSection::build(QVBoxLayout* column) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    // The maps hold bare pointers to the widgets of the previous pass. Emptying them first also
    // drops the ids of locations and folders that are no longer listed, so lookups for those give
    // null.
    editButtons_.clear();
    moveButtons_.clear();
    folderMenus_.clear();
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(16);

    auto* header = new QVBoxLayout;
    header->setSpacing(2);
    header->addWidget(settingsText(QStringLiteral("Locations"), false, FontWeight::semibold, 15, tokens.text()));
    header->addWidget(
        settingsText(QStringLiteral("Locations find the projects inside them. Individual folders are kept as "
                                    "projects themselves."),
                     false, FontWeight::regular, 10.5, tokens.muted(), true));
    column->addLayout(header);
    buildLocations(column, tokens);
    column->addWidget(ruleLine(tokens.border()));
    buildFolders(column, tokens);
    // Takes up the spare height at the bottom, so that the content stays at the top of a tall
    // window.
    column->addStretch();
}

void RootsSettingsSection::buildLocations(QVBoxLayout* column, const Tokens& tokens) {
    auto* locationsHeading = new QHBoxLayout;
    locationsHeading->addWidget(new SectionLabel(QStringLiteral("Project locations")));
    locationsHeading->addStretch();
    // Made before the check for an empty list, so the button is there even when no location exists
    // yet.
    addLocation_ = new SettingsButton(QStringLiteral("Add location"), addPillLook(tokens),
                                      [this] { openSheet(RootEditTarget::adding()); });
    addLocation_->setObjectName(QStringLiteral("addLocation"));
    locationsHeading->addWidget(addLocation_);
    column->addLayout(locationsHeading);

    const auto locations = settings_.locationRows();
    if (locations.empty()) {
        column->addWidget(emptyBlock("folder.badge.plus", 22, 8, "No locations yet",
                                     "Add a location to discover the project folders inside it.", tokens));
        return;
    }
    auto* list = new QVBoxLayout;
    list->setSpacing(6);
    for (const LocationRow& row : locations) list->addWidget(locationCard(row, tokens));
    column->addLayout(list);
}

QWidget* RootsSettingsSection::locationCard(const LocationRow& row, const Tokens& tokens) {
    const RootConfig& location = row.location;
    auto* line = new QHBoxLayout;
    const Color tint = tokens.colorForColorID(location.colorID);
    // The icon and the tint are copied into the painter, which runs at each repaint, long after
    // the row passed in here has gone.
    line->addWidget(
        new PaintedBox(QSize(22, 22), [icon = location.icon, tint](QPainter& p, const QRectF& r, const Tokens&) {
            CatalogIconGlyph::paint(p, r, icon, "folder", 14, toQColor(tint), FontWeight::medium);
        }));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = settingsText(qText(displayText(location.name)), false, FontWeight::semibold, 13, tokens.text());
    name->setObjectName(QStringLiteral("locationName"));
    texts->addWidget(name);
    auto* path = settingsText(qText(displayText(location.rootDir)), true, FontWeight::regular, 10, tokens.muted());
    // Must come before middleElided(), which overwrites the label's text; in the other order the
    // tooltip would show the shortened path.
    path->setToolTip(plainToolTip(path->text()));
    texts->addWidget(middleElided(path, 380));
    // The stretch of 1 gives the texts the spare width and pushes the arrows and Edit to the right
    // edge.
    line->addLayout(texts, 1);
    line->addSpacing(8);
    auto* arrows = new QHBoxLayout;
    arrows->setSpacing(2);
    // The same number chooses the symbol, is half of the map key and is the step handed to
    // moveLocation(): -1 moves the location up, +1 down. The click handler copies the id, because
    // the row does not outlive the build.
    for (const int offset : {-1, +1}) {
        const bool enabled = offset < 0 ? row.upEnabled : row.downEnabled;
        auto* arrow = new SettingsButton(QString(),
                                         {.symbol = offset < 0 ? "chevron.up" : "chevron.down",
                                          .symbolSize = 9,
                                          .symbolWeight = FontWeight::semibold,
                                          .foreground = enabled ? tokens.muted() : tokens.faint(),
                                          .fill = tokens.surface2(),
                                          .radius = 5,
                                          .insetX = 0,
                                          .insetY = 0,
                                          .fixedSize = QSize(20, 18)},
                                         [this, id = location.id, offset] { settings_.moveLocation(id, offset); });
        // An arrow that cannot move its location is disabled but not left out, so the buttons line
        // up from card to card.
        arrow->setEnabled(enabled);
        arrow->setAccessibleName(offset < 0 ? QStringLiteral("Move up") : QStringLiteral("Move down"));
        // Named, so that the arrow keeps the focus when the list is drawn in its new order.
        arrow->setObjectName(QString::fromStdString((offset < 0 ? "moveUp-" : "moveDown-") + location.id));
        moveButtons_[{location.id, offset}] = arrow;
        arrows->addWidget(arrow);
    }
    line->addLayout(arrows);
    auto* edit = new SettingsButton(QStringLiteral("Edit"),
                                    {.weight = FontWeight::semibold,
                                     .size = 11.5,
                                     .foreground = tokens.accentSoftText(),
                                     .fill = tokens.accentSoft(),
                                     .insetX = 10,
                                     .insetY = 5},
                                    [this, id = location.id] { openSheet(RootEditTarget::editing(id)); });
    edit->setObjectName(QString::fromStdString("edit-" + location.id));
    editButtons_[location.id] = edit;
    line->addWidget(edit);
    return card(line, tokens, "locationCard");
}

void RootsSettingsSection::buildFolders(QVBoxLayout* column, const Tokens& tokens) {
    auto* foldersHeading = new QHBoxLayout;
    foldersHeading->addWidget(new SectionLabel(QStringLiteral("Individual folders")));
    foldersHeading->addStretch();
    auto* addFolder =
        new SettingsButton(QStringLiteral("Add folder"), addPillLook(tokens), [this] { settings_.addFolder(); });
    addFolder->setObjectName(QStringLiteral("addFolder"));
    foldersHeading->addWidget(addFolder);
    column->addLayout(foldersHeading);

    // Each build asks for the rows again, and with them for the folders' availability, so a folder
    // that has vanished or come back shows its new state after a rebuild.
    const auto folders = settings_.folderRows();
    if (folders.empty()) {
        column->addWidget(emptyBlock("folder", 20, 7, "No individual folders",
                                     "Keep an exact folder without adding its parent as a location.", tokens));
        return;
    }
    auto* list = new QVBoxLayout;
    list->setSpacing(6);
    for (const FolderRow& folder : folders) list->addWidget(folderCard(folder, tokens));
    column->addLayout(list);
}

QWidget* RootsSettingsSection::folderCard(const FolderRow& folder, const Tokens& tokens) {
    auto* line = new QHBoxLayout;
    // One flag decides the symbol, its colour and whether the notice follows the path. The card
    // keeps its menu either way.
    const bool unavailable = folder.unavailable();
    line->addWidget(symbolBox(unavailable ? "folder.badge.questionmark" : "folder", 14,
                              unavailable ? tokens.dangerColor() : tokens.muted(), 22, FontWeight::medium));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(settingsText(qText(displayText(folder.title)), false, FontWeight::semibold, 13, tokens.text()));
    auto* pathLine = new QHBoxLayout;
    pathLine->setSpacing(5);
    auto* path = settingsText(qText(displayText(folder.folder.path)), true, FontWeight::regular, 10, tokens.muted());
    path->setToolTip(plainToolTip(path->text()));
    // 340 is 40 less than a location's path gets, which leaves some room for the notice on the
    // same line.
    pathLine->addWidget(middleElided(path, 340));
    if (unavailable) {
        auto* missing = settingsText(QString::fromUtf8(LocationSettings::unavailableText), true, FontWeight::semibold,
                                     9.5, tokens.dangerColor());
        missing->setObjectName(QStringLiteral("folderUnavailable"));
        pathLine->addWidget(missing);
    }
    // Keeps the notice right beside the path; the spare width goes after it.
    pathLine->addStretch();
    texts->addLayout(pathLine);
    line->addLayout(texts, 1);
    line->addSpacing(8);

    QMenu* menu = folderMenu(folder);
    folderMenus_[folder.folder.id] = menu;
    // Made without an action, because the click handler needs this button's own pointer to place
    // the menu under it. The click is connected below, once the pointer exists.
    auto* more = new SettingsButton(QString(), {.symbol = "ellipsis",
                                                .symbolSize = 11,
                                                .symbolWeight = FontWeight::semibold,
                                                .foreground = tokens.muted(),
                                                .fill = tokens.surface2(),
                                                .insetX = 0,
                                                .insetY = 0,
                                                .fixedSize = QSize(28, 24)});
    more->setAccessibleName(QStringLiteral("More"));
    more->setObjectName(QString::fromStdString("folderMore-" + folder.folder.id));
    connect(more, &QAbstractButton::clicked, this, [more, menu] { popUpMenuUnder(*menu, *more); });
    line->addWidget(more);
    return card(line, tokens, "folderCard");
}

QMenu* RootsSettingsSection::folderMenu(const FolderRow& folder) {
    // The tab's content widget owns the menu; the map and the click handler only point to it.
    auto* menu = new QMenu(content());
    for (const FolderMenuEntry entry : folder.menu()) {
        if (entry == FolderMenuEntry::divider) {
            menu->addSeparator();
            continue;
        }
        // Each action holds its own copy of the row, so it works on the folder as it was when the
        // menu was built. Remove goes through the question in confirmRemove(); the other entries
        // act at once.
        menu->addAction(menuText(LocationSettings::menuTitle(entry)), this, [this, entry, folder] {
            switch (entry) {
                case FolderMenuEntry::open: settings_.open(folder); break;
                case FolderMenuEntry::reveal: settings_.reveal(folder); break;
                case FolderMenuEntry::reconnect: settings_.reconnect(folder); break;
                case FolderMenuEntry::remove: confirmRemove(folder); break;
                // Not reached, since dividers became separators above; it is listed so that the
                // switch names each entry kind.
                case FolderMenuEntry::divider: break;
            }
        });
    }
    return menu;
}

}  // namespace stackyard
