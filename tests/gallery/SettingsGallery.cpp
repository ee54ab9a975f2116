// The settings window: each tab as the window shows it and its whole column, the General tab
// with the shortcut capture, the Help tab with the set-up section open, and the theme strand
// over several themes; light and dark.
#include <QDir>
#include <QLabel>

#include <fstream>
#include <memory>

#include "Gallery.hpp"
#include "GalleryFixture.hpp"
#include "core/ConfigStore.hpp"
#include "core/UIScale.hpp"
#include "platform/FakeAutoStartService.hpp"
#include "platform/FakeKeyboardLayout.hpp"
#include "settings/ConnectiveAppsSection.hpp"
#include "settings/GeneralSection.hpp"
#include "settings/HelpSection.hpp"
#include "settings/RootsSettingsSection.hpp"
#include "settings/SettingsWindow.hpp"
#include "settings/TemplatesSettingsSection.hpp"
#include "settings/ThemeStrandView.hpp"
#include "state/AppState.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"
#include "viewsupport/SheetHost.hpp"
#include "viewsupport/StateBridge.hpp"

using namespace stackyard;
using namespace stackyard::gallery;

namespace {

// A data folder with two locations, two individual folders (one missing), four openers with
// open keys, a deep-link opener and two templates.
struct Fixture : GalleryFixture {
    // The fakes are declared before the context that is built over them. Members are destroyed in
    // reverse order, so the context goes first.
    FakeAutoStartService autoStart;
    FakeKeyboardLayout layout;
    std::unique_ptr<SettingsContext> context;
    // The context reads this through a callback each time it asks, so a page can change it after
    // the context is made.
    SummonKeyAvailability availability = SummonKeyAvailability::registered;

    Fixture() {
        // Comes first so that the "~" paths below lead into the temporary folder. The variable
        // belongs to the whole process, so it stays set for whatever runs afterwards.
        qputenv("HOME", home.path().toLocal8Bit());
        // The two folders under data/Templates become the two templates, so they have to be on
        // disk before the store is listed further down.
        makeFolders({"Code", "Notes", "data/Templates/web-app/src", "data/Templates/notes"});
        writeFile("data/Templates/web-app/README.md", "x");
        writeFile("data/Templates/web-app/package.json", "{}");
        writeFile("data/Templates/notes/todo.md", "x");
        ConfigStore::ConfigFile config;
        // The second location covers the awkward cases: a path too long for its row, and a
        // template id, "gone", that matches neither web-app nor notes.
        config.roots = {RootConfig{.id = "code",
                                   .name = "Code Projects",
                                   .icon = "terminal",
                                   .colorID = "teal",
                                   .rootDir = "~/Code",
                                   .templateID = "web-app"},
                        RootConfig{.id = "clients",
                                   .name = "Clients",
                                   .icon = "briefcase",
                                   .colorID = "orange",
                                   .rootDir = "~/Work/Clients/with/a/rather/long/path/that/needs/cutting",
                                   .templateID = "gone"}};
        // Notes was created above and Archive/old-site was not, which makes the second entry the
        // missing folder.
        config.individualFolders = {IndividualFolderConfig{.id = "notes", .path = "~/Notes"},
                                    IndividualFolderConfig{.id = "old", .path = "~/Archive/old-site"}};
        config.apps = {galleryApp("code", "Visual Studio Code", "Code"), galleryApp("zed", "Zed", "Zed"),
                       galleryApp("files", "File Manager", "Files", LaunchKind::reveal()),
                       galleryApp("cursor", "Cursor", "Cursor", LaunchKind::deepLink("cursor://file/{path}"))};
        config.keymap = {{"return", "code"}, {"cmd+return", "zed"}, {"opt+return", "files"}};
        config.hotkeyKeyCode = 40;
        config.hotkeyModifiers = 768;
        // The layout's code is the same 40 as the hotkey's, so the shortcut can be shown with the
        // letter k. Change both together.
        layout.keys = {{40, "k"}};
        start(config);
        // The state is given its templates explicitly, from a listing of the folders made above.
        state->setTemplates(state->templateStore().list());
        // Takes effect only when a page tries to turn on the start at login, which the notes page
        // does to get the failure text.
        autoStart.registerError = "The autostart folder could not be written.";
        // Changes of the hotkey and of the capture go nowhere, since no desktop is listening. The
        // availability callback holds this fixture's address, so the fixture must not be moved or
        // copied; it lives in one static.
        context = std::make_unique<SettingsContext>(SettingsContext{
            .state = *state,
            .autoStart = autoStart,
            .keyboardLayout = layout,
            .hotkeyChanged = [] {},
            .summonCaptureChanged = [](bool) {},
            .summonKeyAvailability = [this] { return availability; },
        });
    }

    // The state in the page's theme and the current scale, before a view is made.
    void prepare(const Page& page) {
        // The scale is read before the edit and set again after it, so the program's scale ends
        // where it began, whatever the edit sets off.
        const ThemePreference theme = page.tokens().theme;
        const double scale = currentUIScale();
        state->editConfig([&](ConfigStore::ConfigFile& config) {
            config.theme = theme;
            config.uiScale = scale;
        });
        setCurrentUIScale(scale);
    }
};

// One fixture for all the settings pages, built on first use and not while the program is still
// starting. Its state carries over from page to page, so a page that changes more than theme and
// scale should put it back.
Fixture& fixture() {
    static Fixture instance;
    return instance;
}

// The label holds a still picture, so the widget may be destroyed as soon as this returns.
// Polishing first applies the style before the widget is drawn. The label has no parent until a
// row takes it.
QLabel* picture(QWidget& widget) {
    widget.ensurePolished();
    auto* label = new QLabel;
    label->setPixmap(widget.grab());
    return label;
}

// The window on a tab as it shows, then its whole column beside it.
void windowAndColumn(Page& page, SettingsTab tab, const std::function<void(SettingsWindow&)>& prepare = {}) {
    Fixture& f = fixture();
    f.prepare(page);
    SettingsWindow window(*f.context, *f.bridge);
    // The tab is chosen before `prepare`, which casts the current section to that tab's type.
    window.selectTab(tab);
    if (prepare) prepare(window);
    window.resize(window.size());
    auto* row = page.row(QStringLiteral("The window; the whole column"));
    // The window and the column differ in height, so both are held to the top left.
    row->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(picture(window), 0, Qt::AlignTop);
    SettingsSection* section = window.section();
    // The window's picture is already taken at this point, and must be, because this resizes the
    // section inside that same window. With the width fixed at 720 first, the size hint gives the
    // height of the wrapped text, and the whole column is drawn, not just the part the window
    // shows.
    section->setFixedWidth(720);
    section->adjustSize();
    section->resize(720, section->sizeHint().height());
    row->addWidget(picture(*section), 0, Qt::AlignTop);
}

void generalPage(Page& page) { windowAndColumn(page, SettingsTab::general); }

void generalCapturePage(Page& page) {
    windowAndColumn(page, SettingsTab::general, [](SettingsWindow& window) {
        auto* general = static_cast<GeneralSection*>(window.section());
        // The capture is started on the settings behind the section, not through its widgets, so
        // the rebuild is needed to make it visible.
        general->settings().beginHotkeyCapture();
        general->rebuild();
    });
}

// The shortcut the desktop refused, a failed start at login; then a desktop without global
// shortcuts for apps.
void generalNotesPage(Page& page) {
    Fixture& f = fixture();
    // The availability is set before each window is made, so both the window and its rebuilt
    // section see the new value.
    for (const auto availability : {SummonKeyAvailability::taken, SummonKeyAvailability::unsupported}) {
        f.availability = availability;
        f.prepare(page);
        SettingsWindow window(*f.context, *f.bridge);
        // No tab is selected here: the cast relies on a new window opening on the General tab.
        auto* general = static_cast<GeneralSection*>(window.section());
        // Only the first picture tries the login item, which fails with the fixture's text; the
        // second stays free of that note.
        if (availability == SummonKeyAvailability::taken) general->settings().chooseAutoStart(true);
        general->rebuild();
        window.section()->setFixedWidth(720);
        window.section()->resize(720, window.section()->sizeHint().height());
        page.row(availability == SummonKeyAvailability::taken ? QStringLiteral("Taken shortcut, failed login item")
                                                              : QStringLiteral("No global shortcuts on this desktop"))
            ->addWidget(picture(*window.section()));
    }
    // The fixture is shared, so without this the later pages would show the unsupported-shortcut
    // note.
    f.availability = SummonKeyAvailability::registered;
}

void applicationsPage(Page& page) {
    windowAndColumn(page, SettingsTab::applications, [](SettingsWindow& window) {
        auto* apps = static_cast<ConnectiveAppsSection*>(window.section());
        // Capture is begun for one application by its id, which must be one in the fixture's
        // config.
        apps->settings().beginOpenKeyCapture("zed");
        apps->rebuild();
    });
}

void locationsPage(Page& page) { windowAndColumn(page, SettingsTab::roots); }

void locationsSheetPage(Page& page) {
    Fixture& f = fixture();
    f.prepare(page);
    SettingsWindow window(*f.context, *f.bridge);
    window.selectTab(SettingsTab::roots);
    // The sheet lies over the window and not inside the section, so the whole window is pictured
    // and no column is shown.
    static_cast<RootsSettingsSection*>(window.section())->openSheet(RootEditTarget::editing("code"));
    page.row(QStringLiteral("Edit opens the Edit Location sheet over the window"))->addWidget(picture(window));
}

void templatesPage(Page& page) {
    windowAndColumn(page, SettingsTab::templates, [](SettingsWindow& window) {
        // A reference to the section's own settings, so that the name and the result set here are
        // what the rebuild displays.
        auto& templates = static_cast<TemplatesSettingsSection*>(window.section())->settings();
        templates.setNewName("Notes");
        templates.create();  // exists already: the success line
        static_cast<TemplatesSettingsSection*>(window.section())->rebuild();
    });
}

void helpPage(Page& page) {
    windowAndColumn(page, SettingsTab::help, [](SettingsWindow& window) {
        auto* help = static_cast<HelpSection*>(window.section());
        help->page().toggleCli();
        // The copy goes to the fake clipboard, which leaves the user's own alone while the block
        // is marked as copied.
        help->page().copy(fixture().fakes.clipboard, "x", HelpPage::mcpBlock);
        help->rebuild();
    });
}

void strandPage(Page& page) {
    Fixture& f = fixture();
    // The strands get their theme as an argument; this call is for the page's theme and scale,
    // which they are drawn in.
    f.prepare(page);
    for (const ThemePreference theme :
         {ThemePreference::system, ThemePreference::sage, ThemePreference::nocturne, ThemePreference::cobalt}) {
        auto* holder = new QWidget;
        auto* strand = new ThemeStrandView(
            theme, [](ThemePreference) {}, false, holder);
        // The holder fixes the visible width at 640, whichever theme is chosen, so each strand has
        // to scroll within the same space.
        holder->setFixedSize(640, strand->sizeHint().height());
        strand->setGeometry(0, 0, 640, strand->sizeHint().height());
        page.row(QStringLiteral("Chosen: ") + toQString(title(theme)))->addWidget(holder);
        // Comes last because how far to scroll depends on the width given just above.
        strand->scrollThemeIntoView();
    }
}

const SceneRegistrar settingsScenes({
    {.name = "settings-general", .build = generalPage, .themes = {"system", "dark", "cobalt"}},
    {.name = "settings-general-notes", .build = generalNotesPage, .themes = {"system", "dark"}},
    {.name = "settings-general-capture", .build = generalCapturePage, .themes = {"system", "dark"}},
    {.name = "settings-applications", .build = applicationsPage, .themes = {"system", "dark"}},
    {.name = "settings-locations", .build = locationsPage, .themes = {"system", "dark"}},
    {.name = "settings-locations-sheet", .build = locationsSheetPage, .themes = {"system", "dark"}},
    {.name = "settings-templates", .build = templatesPage, .themes = {"system", "dark"}},
    {.name = "settings-help", .build = helpPage, .themes = {"system", "dark"}},
    {.name = "settings-theme-strand", .build = strandPage, .themes = {"system", "dark", "sage"}},
});

}  // namespace
