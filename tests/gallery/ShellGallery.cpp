// The shell's own windows: the About dialog and What's New (with new, installed and older
// releases, and empty; the newest release's picture), light and dark.
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

#include "Gallery.hpp"
#include "shell/AboutDialog.hpp"
#include "shell/AppMenuModel.hpp"
#include "shell/TrayController.hpp"
#include "shell/WhatsNewWindow.hpp"

using namespace stackyard;
using namespace stackyard::gallery;

namespace {

// The parse result is used without a check, so this is only for literals known to be valid
// versions. A text that does not parse would be undefined behaviour.
AppVersion version(const char* text) { return *AppVersion::parse(text); }

void aboutPage(Page& page) {
    auto* row = page.row("About: credits line of links; without links");
    // The dialog can be a local because the row receives only its picture. The same holds for the
    // other windows on these pages.
    AboutDialog about(version("1.0.0"), SupportPages::builtIn().links());
    row->addWidget(windowPicture(about));
    AboutDialog bare(version("1.0.0"), {});
    row->addWidget(windowPicture(bare));
}

void whatsNewPage(Page& page) {
    auto* row = page.row("What's New: 1.1 and 1.0 new while 1.1 runs; empty");
    // Listed from newest to oldest. The first has a headline and both kinds of text, the others no
    // headline, so the layout is seen with and without one.
    std::vector<ReleaseNote> notes{
        {version("1.1"),
         "",
         "Projects open in the app you held the key for",
         {ReleaseNote::Paragraph{"A smaller release with a few changes people asked for."},
          ReleaseNote::Bullet{"**Faster search** across every location, even large ones."},
          ReleaseNote::Bullet{"Locations remember their colour."}}},
        {version("1.0"),
         "",
         std::nullopt,
         {ReleaseNote::Bullet{"**First release.** The launcher, locations and templates."}}},
        {version("0.9"), "", std::nullopt, {ReleaseNote::Paragraph{"A preview for testers."}}},
    };
    // The set names the releases to mark as new, and the version after it is the one running.
    WhatsNewWindow window(notes, {version("1.1"), version("1.0")}, version("1.1"), [] {});
    row->addWidget(windowPicture(window));
    // Nothing is new here and 1.0 is running, so the same 1.0 note now appears as the installed
    // release, with 0.9 as an older one.
    WhatsNewWindow fromMenu({notes[1], notes[2]}, {}, version("1.0"), [] {});
    row->addWidget(windowPicture(fromMenu));
    WhatsNewWindow empty({}, {}, std::nullopt, [] {});
    row->addWidget(windowPicture(empty));
}

// The newest release with its picture (a drawn stand-in, 2:1), beside the same without one.
void whatsNewPicturePage(Page& page) {
    auto* row = page.row("What's New: the newest release's picture");
    // Static, so the folder outlasts a single build of the page: the picture is drawn once, found
    // again for the next theme, and removed when the program exits.
    static QTemporaryDir folder;
    // The window is given only the folder, so the file name has to carry the version of the newest
    // note below, 1.1.0.
    const QString path = folder.filePath("WhatsNew-1.1.0.png");
    if (!QFileInfo::exists(path)) {
        QImage picture(800, 400, QImage::Format_ARGB32);
        QPainter p(&picture);
        QLinearGradient sky(0, 0, 800, 400);
        sky.setColorAt(0, QColor(0xE0, 0x8A, 0x45));
        sky.setColorAt(1, QColor(0x5B, 0x3A, 0x8C));
        p.fillRect(picture.rect(), sky);
        p.setBrush(QColor(255, 255, 255, 200));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(120, 90, 560, 220), 24, 24);
        // The painter must let go of the image before it is saved.
        p.end();
        picture.save(path);
    }
    const std::vector<ReleaseNote> notes{
        {version("1.1.0"),
         "",
         "Projects open in the app you held the key for",
         {ReleaseNote::Bullet{"**Hold a key** as you press Return."}}},
        {version("1.0.0"), "", std::nullopt, {ReleaseNote::Bullet{"**First release.**"}}},
    };
    WhatsNewWindow window(
        notes, {version("1.1.0")}, version("1.1.0"), [] {}, nullptr, folder.path());
    row->addWidget(windowPicture(window));
}

void trayMenuPage(Page& page) {
    auto* row = page.row("Tray menu");
    // The controller is a local and the menu is reached through it, so the picture is taken before
    // the controller goes out of scope.
    TrayController tray([](MenuAction) {});
    row->addWidget(windowPicture(tray.menu()));
}

const SceneRegistrar registrar({
    {"shell-tray-menu", trayMenuPage, {"system", "dark"}},
    {"shell-about", aboutPage, {"system", "dark"}, false},
    {"shell-whats-new", whatsNewPage, {"system", "dark"}},
    {"shell-whats-new-picture", whatsNewPicturePage, {"system", "dark"}},
});

}  // namespace
