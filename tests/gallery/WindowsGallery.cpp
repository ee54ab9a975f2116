// The standard windows the app opens, drawn by the same code as in the app and as the desktop
// shows them without a compositor: the launcher's scope menu and a location's Manage submenu,
// the tray menu, the Settings menus, a template drop-down list open, the launch-template
// dialog, a confirmation, the application chooser and the folder dialog used where the desktop
// offers none; light and dark, at both UI scales.
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>

#include <memory>

#include "Gallery.hpp"
#include "GalleryFixture.hpp"
#include "core/ConfigStore.hpp"
#include "core/UIScale.hpp"
#include "platform/FakeAutoStartService.hpp"
#include "platform/FakeKeyboardLayout.hpp"
#include "settings/ConnectiveAppsSection.hpp"
#include "settings/SettingsWindow.hpp"
#include "settings/TemplatesSettingsSection.hpp"
#include "shell/TrayController.hpp"
#include "state/AppState.hpp"
#include "viewsupport/ApplicationChooserWindow.hpp"
#include "viewsupport/StateBridge.hpp"
#include "viewsupport/ThemedFolderChooser.hpp"
#include "viewsupport/ThemedUserPrompter.hpp"

using namespace stackyard;
using namespace stackyard::gallery;

namespace {

// Two locations (one named with an "&"), an editor, the file manager and a deep-link opener,
// and a template.
struct Scenery : GalleryFixture {
    // Declared before context and so destroyed after it, as members go in reverse order: the
    // settings context is built from both fakes, and whatever it keeps of them stays valid while
    // it lives.
    FakeAutoStartService autoStart;
    FakeKeyboardLayout layout;
    std::unique_ptr<SettingsContext> context;

    Scenery() {
        // The folders come before the config that names them: Code and Research become the rootDir
        // of the two locations.
        makeFolders({"Code/website", "Research/notes", "data/Templates/web-app"});
        ConfigStore::ConfigFile config;
        // The "&" in the second name puts Qt's mnemonic rule to the test: a menu text with a bare
        // "R&D" is drawn as "RD" with the D underlined, so a picture shows at once where the name
        // went in unescaped.
        config.roots = {RootConfig{.id = "code",
                                   .name = "Code Projects",
                                   .icon = "folder",
                                   .colorID = "teal",
                                   .rootDir = root() + "/Code"},
                        RootConfig{.id = "rd",
                                   .name = "R&D Projects",
                                   .icon = "flask.fill",
                                   .colorID = "orange",
                                   .rootDir = root() + "/Research"}};
        // One application for each launch kind used here: app, reveal and deepLink. The pages
        // below look up "cursor" by its id, so renaming it empties or breaks their pictures.
        // "code" is also the id of a location.
        config.apps = {
            ConnectiveApp{
                .id = "code", .title = "Visual Studio Code", .compactTitle = "Code", .launch = LaunchKind::app()},
            ConnectiveApp{
                .id = "files", .title = "File Manager", .compactTitle = "Files", .launch = LaunchKind::reveal()},
            ConnectiveApp{.id = "cursor",
                          .title = "Cursor",
                          .compactTitle = "Cursor",
                          .launch = LaunchKind::deepLink("cursor://file/{path}")}};
        config.keymap = {{"return", "code"}, {"cmd+return", "files"}};
        start(config);
        // Runs after start, because it goes through state, and before any settings window is made,
        // so that the template lists have an entry to offer.
        state->setTemplates(state->templateStore().list());
        // The callbacks do nothing and the summon key always reports itself as registered, so the
        // settings look the same whatever the machine's real hotkeys are.
        context = std::make_unique<SettingsContext>(SettingsContext{
            .state = *state,
            .autoStart = autoStart,
            .keyboardLayout = layout,
            .hotkeyChanged = [] {},
            .summonCaptureChanged = [](bool) {},
            .summonKeyAvailability = [] { return SummonKeyAvailability::registered; },
        });
    }
};

// Built on the first call, from within a page, not while globals are initialised. Both pages share
// the one instance, so a change that one page makes to the state would show in the other.
Scenery& scenery() {
    static Scenery instance;
    return instance;
}

void menusPage(Page& page) {
    auto* shell = page.row(QStringLiteral("The tray menu"));
    TrayController tray([](MenuAction) {});
    shell->addWidget(windowPicture(tray.menu()), 0, Qt::AlignTop);

    Scenery& s = scenery();
    auto* settings = page.row(QStringLiteral("Settings: Add application; an application's row; a template list"));
    // Together with the AlignTop on each picture, this keeps menus of different heights at their
    // own size along the top edge instead of stretching them to fill the row.
    settings->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SettingsWindow window(*s.context, *s.bridge);
    window.selectTab(SettingsTab::applications);
    // The cast is unchecked, so the applications tab has to be selected first. After the switch to
    // the templates tab below, section() is asked again and apps is no longer used.
    auto* apps = static_cast<ConnectiveAppsSection*>(window.section());
    settings->addWidget(windowPicture(*apps->addMenu()), 0, Qt::AlignTop);
    if (QMenu* rowMenu = apps->rowMenu("cursor")) {
        // A menu that isn't under the pointer has no highlighted row; making the first action
        // active shows the highlight in the picture. first() needs the menu to have at least one
        // action.
        rowMenu->setActiveAction(rowMenu->actions().first());
        settings->addWidget(windowPicture(*rowMenu), 0, Qt::AlignTop);
    }
    window.selectTab(SettingsTab::templates);
    window.show();
    // Showing a window posts layout and paint events, and handling those can post more. A few
    // rounds let the combo box reach its final place and width before its popup is sized from it.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    if (QComboBox* picker = static_cast<TemplatesSettingsSection*>(window.section())->templatePicker("code")) {
        picker->showPopup();
        // The view is only the list inside the popup; its window() is the popup's own top-level
        // frame. It is pictured while open, before hidePopup.
        settings->addWidget(windowPicture(*picker->view()->window()), 0, Qt::AlignTop);
        picker->hidePopup();
        window.hide();
    }
}

void dialogsPage(Page& page) {
    Scenery& s = scenery();
    auto* row = page.row(QStringLiteral("Settings › Applications: the launch template; a confirmation"));
    row->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SettingsWindow window(*s.context, *s.bridge);
    window.selectTab(SettingsTab::applications);
    auto* apps = static_cast<ConnectiveAppsSection*>(window.section());
    // The dialog comes into being inside the call, so the opening step is handed over as a
    // callable instead of a finished window.
    row->addWidget(dialogPicture([apps] { apps->editLaunchTemplate("cursor"); }), 0, Qt::AlignTop);
    ThemedUserPrompter prompter([] { return true; });
    // The answer is dropped, so nothing is removed and the shared scenery keeps its "R&D Projects"
    // location.
    row->addWidget(dialogPicture([&prompter] {
                       prompter.confirm({.title = "Remove “R&D Projects” from Stackyard?",
                                         .message = "The folder stays on disk; only Stackyard forgets it.",
                                         .confirmTitle = "Remove",
                                         .destructive = true},
                                        [](bool) {});
                   }),
                   0, Qt::AlignTop);

    auto* choosers = page.row(QStringLiteral("Open with…; the folder dialog where the desktop offers none"));
    choosers->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A fixed list, so the picture doesn't depend on what is installed on the machine that draws
    // it.
    const std::vector<DesktopApplication> applications{
        {.name = "Files", .location = "/usr/share/applications/org.gnome.Nautilus.desktop", .id = "org.gnome.Nautilus"},
        {.name = "Firefox ESR", .location = "/usr/share/applications/firefox-esr.desktop", .id = "firefox-esr"},
        {.name = "Terminal",
         .location = "/usr/share/applications/org.gnome.Terminal.desktop",
         .id = "org.gnome.Terminal"},
        {.name = "Text Editor",
         .location = "/usr/share/applications/org.gnome.TextEditor.desktop",
         .id = "org.gnome.TextEditor"},
        {.name = "Visual Studio Code", .location = "/usr/share/applications/code.desktop", .id = "code"},
    };
    ApplicationChooserWindow chooser({.title = "Open With", .prompt = "Open", .message = "Open “website” with:"},
                                     applications);
    // Rows count from zero: in the order given above, row 4 is the fifth entry, Visual Studio
    // Code.
    chooser.list()->setCurrentRow(4);
    choosers->addWidget(windowPicture(chooser), 0, Qt::AlignTop);
    ThemedFolderChooser folders([] { return true; });
    // Starts in the fixture's own root, where the folders made for the scenery lie, and ignores
    // the folder chosen.
    choosers->addWidget(dialogPicture([&folders, &s] {
                            folders.chooseFolder({.prompt = "Use Folder",
                                                  .message = "Pick a folder you already keep projects in.",
                                                  .directory = s.root(),
                                                  .canCreateDirectories = true},
                                                 [](const std::optional<std::string>&) {});
                        }),
                        0, Qt::AlignTop);
}

// A global whose constructor runs at start-up; it is given the page functions, not their results,
// so no widget is made yet. Two scenes in two themes make four pairs.
const SceneRegistrar windowScenes({
    {.name = "windows-menus", .build = menusPage, .themes = {"system", "dark"}},
    {.name = "windows-dialogs", .build = dialogsPage, .themes = {"system", "dark"}},
});

}  // namespace
