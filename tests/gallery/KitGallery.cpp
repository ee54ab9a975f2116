// The design kit's scenes: keycaps, chips, controls, rows, the menu card, the symbol sheets
// and the palettes.
#include <QHBoxLayout>
#include <QPainter>

#include <vector>

#include "Gallery.hpp"
#include "core/IconCatalog.hpp"
#include "core/KeyCombo.hpp"
#include "core/UIScale.hpp"
#include "platform/XkbKeyboardLayout.hpp"
#include "theme/BrandMark.hpp"
#include "theme/CapsuleLabel.hpp"
#include "theme/CatalogIconGlyph.hpp"
#include "theme/DesignedMenuCardBackground.hpp"
#include "theme/DesignedToken.hpp"
#include "theme/FolderChip.hpp"
#include "theme/HotkeyText.hpp"
#include "theme/IconChip.hpp"
#include "theme/KeyCap.hpp"
#include "theme/KeyChip.hpp"
#include "theme/KeycapSentence.hpp"
#include "theme/MenuRowView.hpp"
#include "theme/PrimaryCapsuleButton.hpp"
#include "theme/QtTheme.hpp"
#include "theme/RoundedCardBackground.hpp"
#include "theme/RowChrome.hpp"
#include "theme/SectionLabel.hpp"
#include "theme/SymbolImages.hpp"
#include "theme/SymbolTable.hpp"
#include "theme/WrappingRowLayout.hpp"

using namespace stackyard;
using namespace stackyard::gallery;

namespace {

// Leaves bundleID unset, so the samples name no installed application.
ConnectiveApp sampleApp() {
    return {.id = "code", .title = "Visual Studio Code", .compactTitle = "Code", .launch = LaunchKind::app()};
}

void keycapsPage(Page& page) {
    XkbKeyboardLayout* layout = nullptr;
    const auto us = XkbKeyboardLayout::fromNames("us");
    // A bare pointer into `us`, which must outlive the hot key loop below. The keycaps keep only
    // the finished strings, so the layout may go when the function returns.
    layout = us.get();
    auto* keys = page.row("Keycaps: resting, pressed, labelled, stacked (label alone), wide");
    keys->addWidget(new KeyCap({.glyph = "↵"}));
    keys->addWidget(new KeyCap({.glyph = "↵", .pressed = true}));
    keys->addWidget(new KeyCap({.glyph = "↵", .label = QString("Enter")}));
    keys->addWidget(new KeyCap({.glyph = "↵", .label = QString("Enter"), .pressed = true}));
    keys->addWidget(new KeyCap({.glyph = "Ctrl", .stacked = true}));
    keys->addWidget(new KeyCap({.glyph = "Esc", .minWidth = 44.0}));
    keys->addWidget(new KeyCap({.glyph = "↵", .label = QString("Enter"), .compact = true}));
    auto* hotkeys = page.row("Hot key texts");
    // Raw pairs of key code and modifier mask, among them one with no modifiers (mask 0). The text
    // for each is worked out here, against the US layout, and not when the keycap paints.
    for (const auto& [code, mask] : std::vector<std::pair<std::uint32_t, std::uint32_t>>{
             {49, 2048}, {36, 0x1B00}, {40, 0x900}, {50, 0x100}, {48, 0}, {53, 0x200}})
        hotkeys->addWidget(new KeyCap({.glyph = QString::fromStdString(hotkeyDisplayString(code, mask, *layout))}));
    auto* openKeys = page.row("Open keys: Return, Ctrl, Alt, Super, Shift, Ctrl+Shift");
    // The order follows the caption, where the empty combination comes first and reads as Return.
    // The last one joins two combinations with `|`.
    for (const KeyCombo combo : {KeyCombo::none(), KeyCombo::cmd(), KeyCombo::opt(), KeyCombo::ctrl(),
                                 KeyCombo::shift(), KeyCombo::cmd() | KeyCombo::shift()})
        openKeys->addWidget(new KeyCap({.glyph = QString::fromStdString(combo.symbols())}));
    auto* sentences = page.row("Keycap sentence");
    // The sentence is given twice: in parts, with the Return key as a part of its own between two
    // strings, and as plain text in `spoken`. The two are kept in step by hand. The colour is
    // picked from the page's tokens when the page is built, white on dark themes and black on the
    // others.
    auto* line = new KeycapSentence({.parts = {std::string("Press "), TourLine::ReturnKey{},
                                               std::string(" to open the project in your usual app.")},
                                     .spoken = "Press Return to open the project in your usual app."},
                                    12.5, FontWeight::medium, page.tokens().isDark ? Color::white() : Color::black());
    // The row aligns its widgets to the left and does not stretch them, so the minimum width is
    // what gives the sentence its room.
    line->setMinimumWidth(420);
    sentences->addWidget(line);
}

void chipsPage(Page& page) {
    const Tokens& tokens = page.tokens();
    auto* keyChips = page.row("Key chips: plain, quiet, prominent");
    keyChips->addWidget(new KeyChip("Ctrl+↵", false, false));
    keyChips->addWidget(new KeyChip("Alt+Shift+↵", false, true));
    // A prominent chip is shown on an accent fill, painted directly into a box. The box stays 64
    // by 26 at both scales, while the chip is measured and painted at the current one.
    keyChips->addWidget(new PaintBox(QSize(64, 26), [](QPainter& p, const QRectF& r, const Tokens& t) {
        fillRoundedRect(p, r, 7, toQColor(t.accent()));
        // Must get the same text, flags and scale as paint() below, or the chip is off centre.
        // Half the measured size is taken from the box's centre: a chip of 20 by 18 would start at
        // (22, 4).
        const QSizeF size = KeyChip::measure("↵", t, true, false, currentUIScale(), 96);
        KeyChip::paint(p, r.center() - QPointF(size.width() / 2, size.height() / 2), "↵", t, true, false,
                       currentUIScale(), 96);
    }));
    auto* iconChips = page.row("Icon chips: filled, plain, unknown id");
    const std::vector<std::string> colors{"teal", "orange", "plum", "blue", "red"};
    const std::vector<std::string> icons{"star", "code", "rocket", "egg", "pawn"};
    // Icons and colours are paired by position, so `colors` must be at least as long as `icons`.
    // The colours are looked up in the page's tokens now and handed over as plain values.
    for (std::size_t i = 0; i < icons.size(); ++i)
        iconChips->addWidget(new IconChip(
            {.symbol = "folder", .iconID = icons[i], .color = tokens.colorForColorID(colors[i]), .size = 24}));
    iconChips->addWidget(new IconChip({.symbol = "folder", .color = tokens.accent(), .size = 24, .filled = false}));
    // The fallback symbol is a star here and a folder in the chips before it, so it can be told
    // apart when the id is not found.
    iconChips->addWidget(new IconChip({.symbol = "star.fill",
                                       .iconID = std::string("unknown"),
                                       .color = tokens.colorForColorID("green"),
                                       .size = 24}));
    auto* folders = page.row("Folder chips: outline, filled with icon, filled without, outline with icon");
    folders->addWidget(new FolderChip({.color = tokens.colorForColorID("teal"), .size = 28}));
    folders->addWidget(
        new FolderChip({.color = tokens.colorForColorID("orange"), .catalogIconID = std::string("star"), .size = 28}));
    // Takes a symbol name through `icon`, where the chip before it takes a catalogue id through
    // `catalogIconID`.
    folders->addWidget(
        new FolderChip({.color = tokens.colorForColorID("plum"), .icon = std::string("bolt.fill"), .size = 28}));
    // With `filled` left out, the look follows from whether the chip has an icon: the teal chip
    // has none and is outlined, the orange one has a star and is filled. This chip and the next
    // set it explicitly to get the opposite.
    folders->addWidget(new FolderChip({.color = tokens.colorForColorID("blue"), .size = 28, .filled = true}));
    folders->addWidget(new FolderChip(
        {.color = tokens.colorForColorID("red"), .catalogIconID = std::string("heart"), .size = 28, .filled = false}));
    folders->addWidget(new FolderChip({.color = tokens.colorForColorID("slate"), .size = 10}));
    auto* marks = page.row("Brand marks 64, 32, 16");
    marks->addWidget(new BrandMark(64));
    marks->addWidget(new BrandMark(32));
    marks->addWidget(new BrandMark(16));
    // Twice as wide as it is tall, to show how the folder path sits in a rectangle that is not
    // square.
    marks->addWidget(new PaintBox(QSize(96, 48), [](QPainter& p, const QRectF& r, const Tokens& t) {
        p.fillPath(folderMarkPainterPath(r), toQColor(t.text()));
    }));
    page.addCaption("Card background");
    // Goes straight into the page's column and not into a row(), whose left alignment would hold
    // it to its preferred width.
    auto* card = new RoundedCardBackground;
    auto* inside = new QHBoxLayout(card);
    inside->setContentsMargins(12, 10, 12, 10);
    inside->addWidget(new KeyChip("narrow content", false, false));
    // Takes up the spare width, so the chip stays narrow at the left while the card spreads out.
    inside->addStretch();
    card->setMinimumWidth(420);
    page.add(card);
}

void controlsPage(Page& page) {
    auto* primary = page.row("Primary: enabled, disabled, focused");
    // The buttons get an empty action and no parent; adding them to the row gives them to the
    // page.
    primary->addWidget(new PrimaryCapsuleButton("Create project", true, {}, nullptr));
    primary->addWidget(new PrimaryCapsuleButton("Create project", false, {}, nullptr));
    auto* focused = new CapsuleLabel(CapsuleKind::primary, "Save");
    // Only the look is set, not the keyboard focus. A window has one focus widget at most, and
    // this page shows several focused controls at once.
    focused->setFocusedLook(true);
    primary->addWidget(focused);
    auto* others = page.row("Quiet, quiet focused, small, destructive, destructive focused");
    others->addWidget(new CapsuleLabel(CapsuleKind::quiet, "Choose folder…"));
    auto* quietFocused = new CapsuleLabel(CapsuleKind::quiet, "Keep");
    quietFocused->setFocusedLook(true);
    others->addWidget(quietFocused);
    others->addWidget(new CapsuleLabel(CapsuleKind::small, "Change"));
    others->addWidget(new CapsuleLabel(CapsuleKind::destructive, "Remove"));
    auto* destructiveFocused = new CapsuleLabel(CapsuleKind::destructive, "Remove");
    destructiveFocused->setFocusedLook(true);
    others->addWidget(destructiveFocused);
    auto* tokens = page.row("Designed tokens: plain, mono muted, open, focused, warning, accent, app, symbol");
    tokens->addWidget(new DesignedToken({.text = "Starter"}));
    tokens->addWidget(new DesignedToken({.text = "~/Code", .mono = true, .muted = true}));
    tokens->addWidget(new DesignedToken({.text = "Open", .open = true}));
    tokens->addWidget(new DesignedToken({.text = "Focused", .focused = true}));
    tokens->addWidget(new DesignedToken({.text = "Missing", .warning = true}));
    tokens->addWidget(new DesignedToken({.text = "Git on", .accent = true}));
    tokens->addWidget(new DesignedToken({.text = "Code", .app = sampleApp()}));
    // Sets both `symbol` and `leadingSymbol`, so the token carries two symbols around its text.
    tokens->addWidget(new DesignedToken(
        {.text = "Not assigned", .symbol = std::string("nosign"), .leadingSymbol = std::string("plus")}));
    page.addCaption("Wrapping row (240 wide)");
    auto* wrapHost = new QWidget;
    auto* wrap = new WrappingRowLayout(6, 6, wrapHost);
    // Eight chips of different widths, enough to show how the rows break.
    for (const KeyCombo combo :
         {KeyCombo::cmd(), KeyCombo::opt(), KeyCombo::ctrl(), KeyCombo::shift(), KeyCombo::cmd() | KeyCombo::shift(),
          KeyCombo{15}, KeyCombo::none(), KeyCombo::opt() | KeyCombo::shift()})
        wrap->addWidget(new KeyChip(QString::fromStdString(combo.symbols()), false, false));
    wrapHost->setFixedWidth(240);
    // Asked for only after the chips are in, because the height depends on how many lines they
    // wrap into at 240. Width and height are both fixed, so the page's column cannot stretch the
    // host and change the wrapping. The 240 is the same at both scales.
    wrapHost->setFixedHeight(wrap->heightForWidth(240));
    page.add(wrapHost);
}

void rowsPage(Page& page) {
    for (const auto& shown : std::vector<std::pair<RowTreatment, QString>>{{RowTreatment::cursor, "cursor"},
                                                                           {RowTreatment::resting, "resting"},
                                                                           {RowTreatment::hover, "hover"},
                                                                           {RowTreatment::none, "none"}}) {
        // Copied out of the list, which is a temporary that ends with the loop. The paint function
        // runs later, when the page is rendered, so it has to hold its own values.
        const RowTreatment treatment = shown.first;
        const QString name = shown.second;
        page.add(
            new PaintBox(QSize(420, static_cast<int>(40 * currentUIScale()) + 16),
                         [treatment, name](QPainter& p, const QRectF& r, const Tokens& t) {
                             // Takes off 4 above and 12 below, the 16 that the box adds to its
                             // height, so the row itself is 40 points times the scale: 40 at 1.0
                             // and 64 at 1.6.
                             const QRectF row = r.adjusted(8, 4, -8, -12);
                             // The row is painted in three layers: this one, then the chip and the
                             // text, then paintOver(). Moving the content before this call would
                             // let the treatment cover it.
                             RowChrome::paintBehind(p, row, t, treatment, 10);
                             // The 11 is half the chip's size of 22, both scaled, which centres
                             // the chip on the row's height.
                             FolderChip::paint(
                                 p, QPointF(row.x() + 14, row.center().y() - 11 * currentUIScale()),
                                 {.color = t.colorForColorID("teal"), .catalogIconID = std::string("code"), .size = 22},
                                 t, currentUIScale());
                             p.setFont(appQFont(false, FontWeight::medium, 13 * currentUIScale(), 96));
                             p.setPen(toQColor(t.text()));
                             // The chip starts at 14 and is 22 points times the scale wide; the
                             // text starts at 22 plus 28 times the scale. That leaves a gap of 14
                             // at scale 1.0 and 17.6 at 1.6.
                             p.drawText(row.adjusted(22 + 28 * currentUIScale(), 0, 0, 0), Qt::AlignVCenter,
                                        "Project row — " + name);
                             RowChrome::paintOver(p, row, t, treatment, 10, currentUIScale());
                         }));
    }
}

void menuPage(Page& page) {
    const ConnectiveApp app = sampleApp();
    // The order matters: the paint loop below picks out one entry by its index.
    const std::vector<MenuEntry> entries{
        {.id = "open-primary", .badge = app, .title = "Open in Code", .chip = std::string("↵"), .prominent = true},
        {.id = "openwith",
         .kind = MenuEntry::Kind::openWithFlyout,
         .symbol = std::string("folder"),
         .title = "Open with",
         .chevron = true},
        {.id = "sep-1", .kind = MenuEntry::Kind::separator},
        {.id = "details", .symbol = std::string("info.circle"), .title = "Details…"},
        {.id = "copy", .symbol = std::string("doc.on.doc"), .title = "Copy path", .chip = std::string("Ctrl+C")},
        {.id = "icon",
         .symbol = std::string("paintpalette"),
         .title = "Set icon & color…",
         .trailingDotColorID = std::string("plum")},
        {.id = "sep-2", .kind = MenuEntry::Kind::separator},
        {.id = "trash", .symbol = std::string("trash"), .title = "Move to Trash…", .destructive = true},
    };
    const double scale = currentUIScale();
    // Starts with the 5 above the first row and the 5 below the last. Each separator then adds 7
    // and each other entry its row height and 2. With six rows and two separators that is 36 plus
    // six row heights, or 204 for rows of 28. The paint loop advances by the same steps, so a
    // change in one needs the same change in the other.
    double height = 10;
    for (const MenuEntry& e : entries)
        height += e.kind == MenuEntry::Kind::separator ? 7 : MenuRowView::rowHeight(defaultTokens(), scale, 96) + 2;
    const double width = 232 * scale;
    // The box is larger than the card by 60 across and 50 down. With the card at (20, 10), 40
    // points stay free on the right and 40 below.
    page.add(new PaintBox(
        QSize(static_cast<int>(width) + 60, static_cast<int>(height) + 50),
        [entries, scale, width, height](QPainter& p, const QRectF& r, const Tokens& t) {
            const QRectF card(r.x() + 20, r.y() + 10, width, height);
            DesignedMenuCardBackground::paint(p, card, t);
            // The upper half of the 10 that `height` starts with.
            double y = card.y() + 5;
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const MenuEntry& e = entries[i];
                if (e.kind == MenuEntry::Kind::separator) {
                    // A line one point high with 3 above and 3 below it fills the separator's 7.
                    // It stops 8 short of the card at each side.
                    p.fillRect(QRectF(card.x() + 8, y + 3, card.width() - 16, 1), toQColor(t.border()));
                    y += 7;
                    continue;
                }
                const double h = MenuRowView::rowHeight(t, scale, 96);
                // `i == 3` sets one row's flag, that of "details", since the first separator
                // counts as index 2. An entry added above it moves the flag to another row, or to
                // a separator, which never reaches this call.
                MenuRowView::paint(p, QRectF(card.x(), y, card.width(), h), e, i == 3, false, t, scale, 96);
                y += h + 2;
            }
        }));
}

// Every catalogue icon, with its id under it, to check that each shows what it says; in
// four sheets of at most kCatalogueSheet icons, so that each can be looked at whole.
constexpr std::size_t kCatalogueSheet = 140;

// `sheet` counts from 0. Four scenes of 140 cover 560 icons at most, so a larger catalogue needs a
// further scene.
void catalogueSymbolsPage(Page& page, std::size_t sheet) {
    const double scale = currentUIScale();
    const int columns = 14;
    const double cellWidth = 66 * scale, cellHeight = 46 * scale;
    // `first` must not lie past the end of the catalogue, because `last - first` is unsigned.
    // Sheet 3 starts at icon 420.
    const std::size_t first = sheet * kCatalogueSheet;
    const std::size_t last = std::min(IconCatalog::icons().size(), first + kCatalogueSheet);
    // Rounds up, so that a last row that is only partly filled is still counted: 140 icons give 10
    // rows, and 100 give (100 + 13) / 14 = 8.
    const int rows = static_cast<int>((last - first + columns - 1) / columns);
    page.add(new PaintBox(
        QSize(static_cast<int>(columns * cellWidth), static_cast<int>(rows * cellHeight)),
        [columns, cellWidth, cellHeight, scale, first, last](QPainter& p, const QRectF&, const Tokens& t) {
            const auto& icons = IconCatalog::icons();
            p.setFont(appQFont(false, FontWeight::regular, 8.5 * scale, 96));
            for (std::size_t i = first; i < last; ++i) {
                // The place within this sheet, not in the catalogue: on sheet 1, icon 155 is at
                // 15, which is the second column of the second row.
                const int at = static_cast<int>(i - first);
                const QRectF cell((at % columns) * cellWidth, static_cast<double>(at / columns) * cellHeight, cellWidth,
                                  cellHeight);
                // The symbol has the band from 3 to 27 of the cell's 46 points, and the id starts
                // at 28, so the two do not touch.
                const QRectF glyph(cell.x(), cell.y() + 3 * scale, cell.width(), 24 * scale);
                SymbolImages::paint(p, glyph, CatalogIconGlyph::imageName(icons[i].id, "folder"), 20 * scale,
                                    toQColor(t.text()));
                p.setPen(toQColor(t.muted()));
                // The label is cut to the cell's width less 2, which matches the 1 taken off each
                // side, so a long id ends in an ellipsis and does not run into its neighbour.
                p.drawText(
                    cell.adjusted(1, 28 * scale, -1, 0), Qt::AlignHCenter | Qt::AlignTop,
                    QFontMetricsF(p.font()).elidedText(toQString(icons[i].id), Qt::ElideRight, cell.width() - 2));
            }
        }));
}

// The views' own symbols in the nine weights (Phosphor's four styles, or fill), at the size of
// a 16-point symbol and at the 9-point size of the smallest chevrons.
void chromeSymbolsPage(Page& page) {
    const double scale = currentUIScale();
    // The position in this list is the column, for the headings and the symbols alike.
    const std::vector<std::pair<FontWeight, const char*>> weights{{FontWeight::ultraLight, "ultralight"},
                                                                  {FontWeight::thin, "thin"},
                                                                  {FontWeight::light, "light"},
                                                                  {FontWeight::regular, "regular"},
                                                                  {FontWeight::medium, "medium"},
                                                                  {FontWeight::semibold, "semibold"},
                                                                  {FontWeight::bold, "bold"},
                                                                  {FontWeight::heavy, "heavy"},
                                                                  {FontWeight::black, "black"}};
    const auto& names = SymbolTable::chromeSymbolNames();
    // Each weight takes a wide cell for the large symbol and a narrow one for the small, 54 points
    // together. At scale 1.0 nine weights and the names make 190 + 486 = 676 across.
    const double nameWidth = 190 * scale, cell = 34 * scale, small = 20 * scale, rowHeight = 26 * scale;
    const auto columns = static_cast<double>(weights.size());
    // One row more than there are names, for the headings.
    const QSize size(static_cast<int>(nameWidth + columns * (cell + small)),
                     static_cast<int>(static_cast<double>(names.size() + 1) * rowHeight));
    page.add(new PaintBox(
        size, [names, weights, scale, nameWidth, cell, small, rowHeight](QPainter& p, const QRectF&, const Tokens& t) {
            p.setFont(appQFont(true, FontWeight::regular, 9 * scale, 96));
            p.setPen(toQColor(t.muted()));
            for (std::size_t w = 0; w < weights.size(); ++w)
                p.drawText(QRectF(nameWidth + static_cast<double>(w) * (cell + small), 0, cell + small, rowHeight),
                           Qt::AlignCenter, weights[w].second);
            for (std::size_t i = 0; i < names.size(); ++i) {
                // Row 0 holds the headings, so the first symbol is on row 1.
                const double y = static_cast<double>(i + 1) * rowHeight;
                p.setPen(toQColor(t.text()));
                p.drawText(QRectF(0, y, nameWidth, rowHeight), Qt::AlignVCenter, toQString(names[i]));
                for (std::size_t w = 0; w < weights.size(); ++w) {
                    // The same sum as for the headings, which keeps each weight's pair under its
                    // name.
                    const double x = nameWidth + static_cast<double>(w) * (cell + small);
                    SymbolImages::paint(p, QRectF(x, y, cell, rowHeight), names[i], 16 * scale, toQColor(t.text()),
                                        weights[w].first);
                    SymbolImages::paint(p, QRectF(x + cell, y, small, rowHeight), names[i], 9 * scale,
                                        toQColor(t.muted()), weights[w].first);
                }
            }
        }));
}

void palettesPage(Page& page) {
    const int cell = 22;
    // The size allows for 21 rows and 16 swatches: 110 + 16 * 22 and 21 * 22 are both 462. A
    // further theme needs a larger count here and in the scene's caption.
    page.add(new PaintBox(QSize(110 + 16 * cell, 21 * cell), [cell](QPainter& p, const QRectF&, const Tokens& t) {
        p.setFont(appQFont(true, FontWeight::medium, 10, 96));
        for (const ThemePreference theme : allThemePreferences()) {
            // The row comes from the theme's numeric value and not from its place in the list, so
            // the values have to stay within 0 to 20 to fall inside the box.
            const int row = static_cast<int>(theme);
            p.setPen(toQColor(t.text()));
            p.drawText(QRectF(0, row * cell, 105, cell), Qt::AlignVCenter, toQString(rawValue(theme)));
            const auto* values = reinterpret_cast<const std::uint32_t*>(&paletteForTheme(theme));
            for (int c = 0; c < 16; ++c) {
                // Leaves 2 points between neighbours: swatches are 20 wide at a step of 22, and
                // the last one starts at 440.
                const QRectF swatch(110 + c * cell, row * cell + 1, cell - 2, cell - 2);
                p.fillRect(swatch, toQColor(paletteColor(values[c])));
                // The outline goes over the fill, so a swatch close to the page's own colour can
                // still be seen.
                p.setPen(toQColor(t.border()));
                p.drawRect(swatch);
            }
        }
    }));
}

// The first five scenes name no themes and take the default four, so at two scales each gives
// eight pictures. The symbol scenes give four each. The palettes are drawn at fixed sizes, so that
// scene turns scaling off and is rendered once, as palettes-all-light.png. Together that makes 61.
const SceneRegistrar kitScenes({
    {.name = "keycaps", .build = keycapsPage},
    {.name = "chips", .build = chipsPage},
    {.name = "controls", .build = controlsPage},
    {.name = "rows", .build = rowsPage},
    {.name = "menu", .build = menuPage},
    {.name = "symbols-catalogue-1", .build = [](Page& p) { catalogueSymbolsPage(p, 0); }, .themes = {"light", "dark"}},
    {.name = "symbols-catalogue-2", .build = [](Page& p) { catalogueSymbolsPage(p, 1); }, .themes = {"light", "dark"}},
    {.name = "symbols-catalogue-3", .build = [](Page& p) { catalogueSymbolsPage(p, 2); }, .themes = {"light", "dark"}},
    {.name = "symbols-catalogue-4", .build = [](Page& p) { catalogueSymbolsPage(p, 3); }, .themes = {"light", "dark"}},
    {.name = "symbols-chrome", .build = chromeSymbolsPage, .themes = {"light", "dark"}},
    {.name = "palettes-all",
     .build =
         [](Page& p) {
             p.addCaption("Palettes of the 21 themes");
             palettesPage(p);
         },
     .themes = {"light"},
     .scaled = false},
});

}  // namespace
