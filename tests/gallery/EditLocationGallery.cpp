// The Edit Location sheet: adding (the folder well, a refused drop), changing (each section,
// the template card open, the remove strip) and the icon and colour picker over it.
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <fstream>
#include <memory>

#include "Gallery.hpp"
#include "GalleryFixture.hpp"
#include "core/ConfigStore.hpp"
#include "core/UIScale.hpp"
#include "sheets/EditRootSheetView.hpp"
#include "sheets/IconPickerView.hpp"
#include "state/AppState.hpp"

using namespace stackyard;
using namespace stackyard::gallery;

namespace {

// A data folder with a location, two templates and three openers.
struct Fixture : GalleryFixture {
    // The folders and template files are made before start(), because start() builds the state
    // over the same home's data folder, where Templates lies. No "Design" folder and no template
    // called "old" are made, though the second location below names both.
    Fixture() {
        makeFolders({"Code", "data/Templates/web-app/src", "data/Templates/notes"});
        writeFile("data/Templates/web-app/README.md", "x");
        writeFile("data/Templates/web-app/package.json", "{}");
        writeFile("data/Templates/notes/todo.md", "x");
        ConfigStore::ConfigFile config;
        // The two locations are set against each other: "code" names a template that exists and
        // has no opener overrides, while "design" names a template that was not made and has two
        // overrides. The scenes pick between them by rootID, so changing either one changes
        // several pictures.
        config.roots = {RootConfig{.id = "code",
                                   .name = "Code Projects",
                                   .icon = "terminal",
                                   .colorID = "teal",
                                   .rootDir = "~/Code",
                                   .templateID = "web-app"},
                        RootConfig{.id = "design",
                                   .name = "Design Projects",
                                   .rootDir = "~/Design",
                                   .templateID = "old",
                                   .openerOverrides = OpenerOverrides{{"cmd+return", "files"}, {"shift+return", ""}}}};
        // The ids must match the ones that the keymap and the overrides use. "files" is not in the
        // keymap and is reached only through the cmd+return override of "design". This fixture
        // makes no addApplication() calls, so it gives the fake workspace no entries or icons for
        // these openers.
        config.apps = {galleryApp("code", "Visual Studio Code", "Code"), galleryApp("zed", "Zed", "Zed"),
                       galleryApp("files", "File Manager", "Files")};
        config.keymap = {{"return", "code"}, {"cmd+return", "zed"}};
        start(config);
    }
};

// Made on the first call, which comes while a scene is being built, so the application object and
// the current UI scale are already in place. The same state then serves each later scene, theme
// and scale, so whatever a scene writes into it carries over to the ones after.
Fixture& fixture() {
    static Fixture instance;
    return instance;
}

// A sheet in its own frame on the page, `prepare` run on it before it is drawn.
EditRootSheetView* sheet(Page& page, const QString& caption, EditRootSheet::Setup setup,
                         const std::function<void(EditRootSheetView&)>& prepare = {}) {
    // The holder goes into the page before the view is made, so the view is inside the themed
    // widget tree from its construction on. The page owns both through the holder.
    auto* holder = new QWidget;
    page.row(caption)->addWidget(holder);
    // Replaces any onDismiss passed in `setup`: nothing in a picture closes the sheet.
    setup.onDismiss = [] {};
    auto* view = new EditRootSheetView(*fixture().state, std::move(setup), holder);
    // Runs before the first refresh, so that the size worked out below already counts the cards or
    // strips it opened.
    if (prepare) prepare(*view);
    view->refresh();
    // The holder is fixed at the view's own width and the larger of its two heights: with a
    // minimum of 300 and a hint of 420 it becomes 420 high. The view is then resized to fill it.
    holder->setFixedSize(view->width(), std::max(view->minimumHeight(), view->sizeHint().height()));
    view->resize(holder->size());
    view->refresh();  // the anchored card again, now that the controls have their places
    return view;
}

// The three sheets have the same empty setup, with no rootID, and differ only in what `prepare`
// does to them.
void newSheetPage(Page& page) {
    sheet(page, "Add location: no folder yet", {});
    // What is dropped is a web address and not a folder path, which brings up the refusal.
    sheet(page, "A refused drop", {},
          [](EditRootSheetView& v) { v.sheet().handleFolderDrop({"https://example.com/x"}); });
    sheet(page, "A drag over the well", {}, [](EditRootSheetView& v) { v.sheet().setDropTargeted(true); });
}

void chosenFolderPage(Page& page) {
    // The fixture makes no such folder; the path is only handed to the sheet as its starting
    // candidate.
    sheet(page, "Add location: folder chosen", {.initialFolder = FolderCandidate{.path = "~/Work/Clients"}});
}

void editSheetPage(Page& page) {
    sheet(page, "Edit location", {.rootID = "code"});
    // The card is toggled, not set open, so this relies on a new sheet starting with it closed. A
    // second toggle would close it again.
    sheet(page, "The template card open", {.rootID = "code"}, [](EditRootSheetView& v) {
        v.sheet().setFocus(EditLocationField::of(EditLocationField::Kind::templateToken));
        v.sheet().toggleTemplateCard();
    });
}

// The first two sheets show the same two overrides of "design", collapsed and then expanded. The
// third uses "code", whose list is empty.
void openKeysPage(Page& page) {
    sheet(page, "Open keys: collapsed with a summary, a missing template", {.rootID = "design"});
    sheet(page, "Open keys expanded: two exceptions and the plus", {.rootID = "design", .openKeysExpanded = true});
    sheet(page, "Open keys expanded, none yet", {.rootID = "code", .openKeysExpanded = true});
}

void openKeyCardsPage(Page& page) {
    sheet(page, "The application card of Ctrl", {.rootID = "design", .openKeysExpanded = true},
          [](EditRootSheetView& v) {
              // Both calls must name the same combination, and it must be one that "design"
              // overrides: here cmd+return, shown as Ctrl.
              v.sheet().setFocus(EditLocationField::exception(KeyCombo::cmd()));
              v.sheet().toggleAppCard(KeyCombo::cmd());
          });
    sheet(page, "The add-key card, the highlight moved", {.rootID = "design", .openKeysExpanded = true},
          [](EditRootSheetView& v) {
              v.sheet().setFocus(EditLocationField::of(EditLocationField::Kind::addKey));
              v.sheet().toggleAddKeyCard();
              // Sent after the card is opened, so that the key moves the card's highlight.
              v.sheet().handleSheetKey(EditRootSheet::Key::down, false, false);
          });
    sheet(page, "A picked key waits for its application", {.rootID = "code", .openKeysExpanded = true},
          [](EditRootSheetView& v) {
              v.sheet().setFocus(EditLocationField::of(EditLocationField::Kind::addKey));
              v.sheet().toggleAddKeyCard();
              // The row is chosen by its place in the card, so a change in the order of the rows
              // changes which key the picture shows. "code" starts with no overrides, which leaves
              // the picked key alone in the list.
              v.sheet().chooseCardRow(EditLocationCard::addKey(), 3);
          });
}

void removeStripPage(Page& page) {
    // Stops at the question: no call here confirms the removal, and the scenes that follow still
    // need "code".
    sheet(page, "The remove strip", {.rootID = "code"}, [](EditRootSheetView& v) {
        v.sheet().beginRemoveConfirmation();
        v.sheet().focusKeepWhenShown();
    });
}

void pickerPage(Page& page) {
    // sheet() has already fixed the holder to the sheet's size; below it only ever grows. The
    // height allows 120 points beyond the picker, times the scale: at 1.6 a picker 500 high asks
    // for 692. The 40 added to the width is not scaled.
    auto* view = sheet(page, "The icon and colour picker over the sheet", {.rootID = "code"},
                       [](EditRootSheetView& v) { v.sheet().setPickerShown(true); });
    // The card may be wider and taller than the sheet; the page gives it the room a window would.
    if (auto* picker = view->pickerView())
        view->parentWidget()->setFixedSize(std::max(view->width(), picker->width() + 40),
                                           std::max(view->height(), picker->height() + int(120 * currentUIScale())));
    // Gives the enlarged holder its final place, which the refresh after it reads.
    page.adjustSize();
    view->refresh();  // under the icon button, now that the sheet has its place on the page
    // The search goes through the whole tree under the page, so it does not matter which widget
    // the picker is a child of.
    for (auto* picker : page.findChildren<IconPickerView*>()) picker->ensureGrid();
}

void pickerSearchPage(Page& page) {
    auto* holder = new QWidget;
    page.row("Picker: a search that matches nothing, then a new location's picker")->addWidget(holder);
    auto* layout = new QHBoxLayout(holder);
    auto* none = new IconPickerView("Code", "terminal", "teal", IconColorPickerContext::standard, {}, holder);
    // The text is set before ensureGrid() runs below, so the grid is asked for with the search
    // already in force.
    none->searchField()->setText("xyzzy");
    layout->addWidget(none);
    // A new location has no icon or colour yet, so both are passed as absent.
    layout->addWidget(
        new IconPickerView("location", std::nullopt, std::nullopt, IconColorPickerContext::standard, {}, holder));
    for (auto* picker : holder->findChildren<IconPickerView*>()) picker->ensureGrid();

    // A project's picker: its folder previewed, a name too long for two lines, Favorites opened.
    auto* project = new IconPickerView("quarterly planning for the northwind account, with every appendix attached",
                                       "star", "plum", IconColorPickerContext::projectFavorite, {});
    project->favoritesToggle()->setChecked(true);
    // This picker is not under `holder`, so the loop above did not reach it and it needs its own
    // call.
    project->ensureGrid();
    page.row("A project's picker: a long name, About Favorites opened")->addWidget(project);
}

// Runs before main and only stores the functions; the pages are built later, once for each theme
// and scale. Eight scenes in two themes at two scales come to 32 pictures, such as
// edit-location-new-s1.6-dark.png.
const SceneRegistrar editLocationScenes({
    {.name = "edit-location-new", .build = newSheetPage, .themes = {"system", "dark"}},
    {.name = "edit-location-folder", .build = chosenFolderPage, .themes = {"system", "dark"}},
    {.name = "edit-location-edit", .build = editSheetPage, .themes = {"system", "dark"}},
    {.name = "edit-location-open-keys", .build = openKeysPage, .themes = {"system", "dark"}},
    {.name = "edit-location-key-cards", .build = openKeyCardsPage, .themes = {"system", "dark"}},
    {.name = "edit-location-remove", .build = removeStripPage, .themes = {"system", "dark"}},
    {.name = "edit-location-picker", .build = pickerPage, .themes = {"system", "dark"}},
    {.name = "icon-picker", .build = pickerSearchPage, .themes = {"system", "dark"}},
});

}  // namespace
