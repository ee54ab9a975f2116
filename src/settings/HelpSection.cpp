/*
 * Draws the Help tab: the about row, the tips, the shortcut table, the tour and update buttons,
 * and a set-up part that folds open to snippets with Copy buttons. build() adds them down one
 * column and passes the same tokens and UI scale to each. What must survive a redraw, the open
 * state and the titles of the Copy buttons, is kept in page_; the handlers change it and then call
 * rebuild(). Widget pointers such as those in copyButtons_ belong to the current drawing.
 */
#include "settings/HelpSection.hpp"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

#include "core/AppVersion.hpp"
#include "core/LinuxWords.hpp"
#include "core/SupportPages.hpp"
#include "core/UIScale.hpp"
#include "settings/SettingsControls.hpp"
#include "sheets/QuietCapsuleButton.hpp"
#include "state/AppState.hpp"
#include "theme/BrandMark.hpp"
#include "theme/HotkeyText.hpp"
#include "theme/KeyCap.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SectionLabel.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {

// Both pointers refer to string literals, which live as long as the program, so nothing here owns
// or frees them.
struct Tip {
    const char* symbol;
    const char* text;
};
constexpr Tip kTips[] = {
    {"folder", "A location is a folder where your projects live. Add as many as you like."},
    {"magnifyingglass", "Type in the search box to find a project, or type a new name to create one."},
    {"ellipsis.circle", "Right-click a project for more: details, icon & color, rename, show in the file manager."},
};

struct Shortcut {
    std::vector<const char*> keys;  // "+" alone is plain text between keycaps
    const char* description;
    const char* note = nullptr;
};

// Draws a row of keycaps. The whole string is compared, so a lone "+" becomes plain text between
// caps, while "Ctrl++" is still one keycap.
QWidget* keycaps(const std::vector<QString>& glyphs, const Tokens& tokens, bool returnLabel = false) {
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    for (const QString& glyph : glyphs) {
        if (glyph == QStringLiteral("+")) {
            row->addWidget(settingsText(glyph, false, FontWeight::regular, 12.5, tokens.faint()));
            continue;
        }
        KeyCapOptions options{.glyph = glyph, .size = 13};
        // The spelled-out name goes on the return glyph alone, and only when the caller asks for
        // it.
        if (returnLabel && glyph == QString::fromUtf8("\u21B5")) options.label = toQString(LinuxWords::returnName);
        row->addWidget(new KeyCap(options));
    }
    // Keeps the caps together on the left when the row is wider than they are.
    row->addStretch();
    return boxed(row);
}

}  // namespace

// Looks for the command on the PATH once, while the section is made. The result picks the wording
// and the snippets of the set-up part, so a command installed later shows up when the section is
// next created, not on a redraw. Both values must be in place before rebuild(), which reads them.
HelpSection::HelpSection(SettingsContext& context, std::string executable, QWidget* parent)
    : SettingsSection(parent),
      context_(context),
      executable_(std::move(executable)),
      commandOnPath_(!QStandardPaths::findExecutable(QStringLiteral("stackyard")).isEmpty()) {
    setObjectName(QStringLiteral("helpSection"));
    rebuild();
}

namespace {

// The brand, the version, the one-line pitch and the support links.
QHBoxLayout* aboutRow(const Tokens& tokens, double s) {
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    // The mark's size is multiplied by the scale here, whereas the text sizes below are passed as
    // they are.
    row->addWidget(new BrandMark(44 * s), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    // The name and the smaller version number share a baseline, so they read as one line of text
    // in spite of their sizes of 17 and 12.
    titleRow->addWidget(settingsText(QStringLiteral("Stackyard"), false, FontWeight::medium, 17, tokens.text()), 0,
                        Qt::AlignBaseline);
    // Without a known version the label is left out, and the name stands alone.
    if (const auto version = AppVersion::bundleVersion()) {
        auto* shown = settingsText(qText(version->displayVersion()), false, FontWeight::regular, 12, tokens.faint());
        // A bare number says little when read aloud, so a shown 1.2.0 is announced as "version
        // 1.2.0".
        shown->setAccessibleName(QStringLiteral("version ") + shown->text());
        shown->setObjectName(QStringLiteral("version"));
        titleRow->addWidget(shown, 0, Qt::AlignBaseline);
    }
    titleRow->addStretch();
    texts->addLayout(titleRow);
    texts->addWidget(
        settingsText(QString::fromUtf8("Create project folders in different locations \u2014 and open them in your "
                                       "favorite apps in one keystroke."),
                     false, FontWeight::regular, 11.5, tokens.muted(), true));
    const auto links = SupportPages::builtIn().links();
    // With no links the row is skipped, so its top margin of 4 leaves no gap either.
    if (!links.empty()) {
        auto* linkRow = new QHBoxLayout;
        linkRow->setContentsMargins(0, 4, 0, 0);
        linkRow->setSpacing(6);
        bool first = true;
        for (const SupportLink& link : links) {
            // The dot goes before each link but the first, so three links get two dots and none
            // trails at the end.
            if (!first)
                linkRow->addWidget(
                    settingsText(QString::fromUtf8("\u00B7"), false, FontWeight::regular, 11.5, tokens.faint()));
            first = false;
            // The handler keeps its own copy of the address, because the list of links is a local
            // that is gone by the time of a click.
            auto* button = new SettingsButton(qText(link.title),
                                              {.weight = FontWeight::medium,
                                               .size = 11.5,
                                               .foreground = tokens.accentSoftText(),
                                               .insetX = 0,
                                               .insetY = 0,
                                               .underlineWhileHovering = true,
                                               .link = true},
                                              [url = link.url] { QDesktopServices::openUrl(QUrl(qText(url))); });
            // Shows where the link leads before it is clicked.
            button->setToolTip(qText(link.url));
            button->setAccessibleDescription(QStringLiteral("Opens in your browser"));
            linkRow->addWidget(button);
        }
        linkRow->addStretch();
        texts->addLayout(linkRow);
    }
    row->addLayout(texts, 1);
    return row;
}

// A titled block of the column; its items go in the layout returned.
QVBoxLayout* block(QVBoxLayout* column, const char* caption, double s) {
    // The column takes ownership of the layout; the caller gets a pointer for adding items and
    // must not delete it.
    auto* items = new QVBoxLayout;
    // The cast cuts off the fraction: at a scale of 1.2, 12 * 1.2 = 14.4 becomes 14.
    items->setSpacing(static_cast<int>(12 * s));
    items->addWidget(new SectionLabel(QString::fromUtf8(caption)));
    column->addLayout(items);
    return items;
}

void addBasics(QVBoxLayout* column, const Tokens& tokens, double s) {
    auto* items = block(column, "The basics", s);
    // Replaces the spacing of 12 set by block() with 11. The heading lies in the same layout, so
    // the gap below it shrinks too.
    items->setSpacing(static_cast<int>(11 * s));
    for (const Tip& tip : kTips) {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        // The symbols get boxes of one size, so the texts start at the same place whichever symbol
        // is drawn. The top alignment keeps the symbol beside the first line when a tip wraps.
        row->addWidget(symbolBox(tip.symbol, 12 * s, tokens.faint(), 18 * s), 0, Qt::AlignTop);
        row->addWidget(settingsText(QString::fromUtf8(tip.text), false, FontWeight::regular, 12.5, tokens.text(), true),
                       1);
        items->addLayout(row);
    }
}

// What a shortcut does, with a note under it when it has one.
QWidget* shortcutDescription(const char* text, const char* note, const Tokens& tokens) {
    // A null note adds no second label, so rows without one stay as tall as their text.
    auto* description = new QVBoxLayout;
    description->setSpacing(2);
    description->addWidget(
        settingsText(QString::fromUtf8(text), false, FontWeight::regular, 12.5, tokens.text(), true));
    if (note)
        description->addWidget(
            settingsText(QString::fromUtf8(note), false, FontWeight::regular, 11, tokens.muted(), true));
    return boxed(description);
}

// Makes the bordered buttons of the tour row. The symbol size is worked out from the scale: 11 * s
// / 1.15 gives 11 at a scale of 1.15 and about 9.6 at 1.
SettingsButton* pill(const char* symbol, const QString& title, const Tokens& tokens, double s,
                     std::function<void()> action) {
    return new SettingsButton(title,
                              {.symbol = symbol,
                               .symbolSize = 11 * s / 1.15,
                               .symbolWeight = FontWeight::medium,
                               .weight = FontWeight::medium,
                               .size = 12.5,
                               .foreground = tokens.text(),
                               .fill = tokens.surface().withOpacity(0.6),
                               .hoverFill = tokens.surface(),
                               .border = tokens.border(),
                               .radius = 9,
                               .insetX = 14,
                               .insetY = 8,
                               .spacing = 7},
                              std::move(action));
}

}  // namespace

// Gives null for an unknown id and also while the set-up part is closed, because its buttons exist
// only when it is open. The pointer is good until the next rebuild(), so look it up again after
// one.
QAbstractButton* HelpSection::copyButton(const std::string& blockID) const {
    const auto found = copyButtons_.find(blockID);
    return found == copyButtons_.end() ? nullptr : found->second;
}

void HelpSection::build(QVBoxLayout* column) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    // Read once per drawing, so the parts of one drawing are sized by the same scale.
    const double s = currentUIScale();
    // The entries point to buttons of the previous drawing. They are dropped first because a
    // closed set-up part adds no new ones, and the old pointers would otherwise stay in the map.
    copyButtons_.clear();
    column->setContentsMargins(24, 22, 24, 22);
    column->setSpacing(static_cast<int>(26 * s));
    column->addLayout(aboutRow(tokens, s));
    addBasics(column, tokens, s);
    buildShortcuts(column, tokens, s);
    buildTourAndUpdates(column, tokens, s);
    buildCommandLine(column, tokens, s);
    column->addStretch();
}

void HelpSection::buildShortcuts(QVBoxLayout* column, const Tokens& tokens, double s) {
    auto* items = block(column, "Keyboard shortcuts", s);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(22);
    grid->setVerticalSpacing(static_cast<int>(10 * s));
    const auto& config = context_.state.config();
    // The shortcut comes from the config and the keyboard layout at the time of drawing, so a new
    // summon key appears here with the next redraw.
    const QString summonKey =
        qText(hotkeyDisplayString(config.hotkeyKeyCode, config.hotkeyModifiers, context_.keyboardLayout));
    // Each row pairs its key glyphs with a description and an optional note, where nullptr means
    // no note.
    const std::vector<std::pair<std::vector<QString>, std::pair<const char*, const char*>>> rows = {
        {{summonKey}, {"Show or hide Stackyard", nullptr}},
        {{toQString(LinuxWords::ctrl), toQString(LinuxWords::alt), toQString(LinuxWords::shift),
          toQString(LinuxWords::super), QStringLiteral("+"), toQString(LinuxWords::returnKey)},
         {"Open in a different app", "Choose each key's app in Applications."}},
        {{QStringLiteral("Ctrl+]")}, {"Browse into the selected folder", nullptr}},
        {{QStringLiteral("Ctrl+[")}, {"Go back one folder", nullptr}},
        {{QStringLiteral("Ctrl+K")}, {"Actions for the selected project", nullptr}},
        {{QStringLiteral("Ctrl+,")}, {"Settings", nullptr}},
        {{QStringLiteral("Ctrl++"), QString::fromUtf8("Ctrl+\u2212"), QStringLiteral("Ctrl+0")},
         {"Text size: larger, smaller, reset", nullptr}},
    };
    // The counter is the grid row and also marks two special rows: 0 is the summon key, which gets
    // an object name, and 1 is the one that spells out the return key. A row inserted before
    // either of them means changing these numbers as well.
    int line = 0;
    for (const auto& [keys, texts] : rows) {
        QWidget* caps = keycaps(keys, tokens, line == 1);
        if (line == 0) caps->setObjectName(QStringLiteral("summonKeycap"));
        grid->addWidget(caps, line, 0, Qt::AlignVCenter | Qt::AlignLeft);
        grid->addWidget(shortcutDescription(texts.first, texts.second, tokens), line, 1, Qt::AlignVCenter);
        ++line;
    }
    // The descriptions take the spare width, so the keycap column stays as wide as its widest row.
    grid->setColumnStretch(1, 1);
    items->addLayout(grid);
}

void HelpSection::buildTourAndUpdates(QVBoxLayout* column, const Tokens& tokens, double s) {
    auto* items = block(column, "Tour and updates", s);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    // The function is checked at the click, not while drawing, so the button is shown even when
    // the context has none, and a click then does nothing. The same goes for What's New.
    tour_ = pill("signpost.right", QStringLiteral("Take the tour again"), tokens, s, [this] {
        if (context_.takeTour) context_.takeTour();
    });
    whatsNew_ = pill("sparkles", QString::fromUtf8("What's New\u2026"), tokens, s, [this] {
        if (context_.openWhatsNew) context_.openWhatsNew();
    });
    row->addWidget(tour_);
    row->addWidget(whatsNew_);
    row->addStretch();
    items->addLayout(row);
    items->addWidget(settingsText(QString::fromUtf8("What's New opens by itself once after an update that has news."),
                                  false, FontWeight::regular, 11, tokens.muted(), true));
}

void HelpSection::buildCommandLine(QVBoxLayout* column, const Tokens& tokens, double s) {
    auto* items = block(column, "Command line & AI agents", s);
    items->addWidget(
        settingsText(QStringLiteral("Stackyard includes a command line, stackyard, and an MCP server, so scripts "
                                    "and AI agents can find, create and open your projects by the same rules. It "
                                    "never installs anything outside the app, so you set them up yourself."),
                     false, FontWeight::regular, 12.5, tokens.text(), true));
    // Read once, so the header's arrow and the blocks below it agree.
    const bool open = page_.cliExpanded();
    setupHeader_ = makeSetupHeader(open, tokens, s);
    items->addWidget(setupHeader_);
    if (open) items->addLayout(setupBlocks(tokens, s));
}

// "SET UP": a disclosure row that opens and closes the blocks below it.
QAbstractButton* HelpSection::makeSetupHeader(bool open, const Tokens& tokens, double s) {
    // The button starts with empty text because the labels laid over it show the words. The
    // handler flips the state before the redraw, since build() asks page_ whether to draw the
    // blocks.
    auto* header = new SettingsButton(QString(), {.foreground = tokens.muted(), .insetX = 3, .insetY = 5}, [this] {
        page_.toggleCli();
        rebuild();
    });
    header->setObjectName(QStringLiteral("setupHeader"));
    header->setAccessibleName(QStringLiteral("Set up the command line and MCP server"));
    // The arrow is only visible, so the open or closed state is also given in words for a screen
    // reader.
    header->setAccessibleDescription(open ? QStringLiteral("Expanded") : QStringLiteral("Collapsed"));
    auto* label = new QHBoxLayout(header);
    // The same 3 and 5 as the button's insets above.
    label->setContentsMargins(3, 5, 3, 5);
    label->setSpacing(9);
    label->addWidget(
        symbolBox(open ? "chevron.down" : "chevron.right", 8 * s, tokens.muted(), 10 * s, FontWeight::bold));
    auto* word = settingsText(QStringLiteral("SET UP"), true, FontWeight::semibold, 9.5, tokens.muted());
    // The letter spacing is set on a copy of the font, which is then given back to the label.
    QFont wordFont = word->font();
    wordFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.4);
    word->setFont(wordFont);
    label->addWidget(word);
    // The hint tells what is inside, so it is left out once the blocks themselves are on view.
    // With the command on the PATH it speaks of a command to try, otherwise of a shell alias.
    if (!open)
        label->addWidget(settingsText(commandOnPath_ ? QStringLiteral("A command to try and MCP settings to copy")
                                                     : QStringLiteral("A shell alias and MCP settings to copy"),
                                      false, FontWeight::regular, 11.5, tokens.muted()));
    label->addStretch();
    // Lets clicks on the arrow and the words reach the button. The search also finds nested
    // widgets, but only those already there, so it must come after the last label is added.
    for (auto* child : header->findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The size comes from the layout's hint, so this too has to wait until the labels are in
    // place; earlier the hint would be too small.
    header->setLook({.foreground = tokens.muted(),
                     .hoverFill = tokens.text().withOpacity(0.05),
                     .radius = 6,
                     .fixedSize = label->sizeHint()});
    header->setMinimumSize(label->sizeHint());
    return header;
}

// The open "SET UP" section: each snippet with its Copy button, then what the commands reach.
QVBoxLayout* HelpSection::setupBlocks(const Tokens& tokens, double s) {
    auto* blocks = new QVBoxLayout;
    // Half of the indent grows with the scale: 10 + 10 * s is 20 at a scale of 1 and 25 at 1.5.
    blocks->setContentsMargins(static_cast<int>(10 + 10 * s), 0, 0, 0);
    blocks->setSpacing(static_cast<int>(16 * s));
    // The snippets are made anew for each drawing from the executable's path and from whether the
    // command was found.
    for (const auto& setup : HelpSnippets::setupBlocks(executable_, commandOnPath_))
        blocks->addLayout(setupBlock(setup, tokens));
    blocks->addWidget(
        settingsText(QString::fromUtf8("Commands that change Stackyard \u2014 rename, icons, locations \u2014 go to "
                                       "the running app, which starts quietly in the tray if it isn't "
                                       "open. Nothing deletes folders from disk."),
                     false, FontWeight::regular, 11, tokens.muted(), true));
    return blocks;
}

QVBoxLayout* HelpSection::setupBlock(const HelpSnippets::SetupBlock& setup, const Tokens& tokens) {
    auto* one = new QVBoxLayout;
    one->setSpacing(6);
    one->addWidget(settingsText(qText(setup.title), false, FontWeight::medium, 12.5, tokens.text()));
    one->addWidget(settingsText(qText(setup.note), false, FontWeight::regular, 11, tokens.muted(), true));
    auto* code = new QHBoxLayout;
    code->setContentsMargins(11, 7, 6, 7);
    code->setSpacing(8);
    auto* text = settingsText(qText(setup.code), true, FontWeight::regular, 10.5, tokens.text(), true);
    // Lets a part of the snippet be selected by hand, besides copying the whole with the button.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setObjectName(QString::fromStdString("code-" + setup.id));
    code->addWidget(text, 1, Qt::AlignTop);
    // The handler needs copies: setup refers to an element of a list that setupBlocks() drops
    // after its loop, long before a click.
    const std::string id = setup.id, snippet = setup.code;
    // The title is asked of page_ by id, so a redraw after copying can show a different title on
    // this one button.
    auto* copy = new QuietCapsuleButton(qText(page_.copyTitle(id)), {}, [this, id, snippet] {
        // The copy is made before the redraw, because the new button takes its title from page_ at
        // that moment.
        page_.copy(context_.state.services().clipboard, snippet, id);
        rebuild();
    });
    copy->setObjectName(QString::fromStdString("copy-" + id));
    // Registered under the block's id for copyButton(). Ids must differ, since a second block with
    // the same id would replace the first one's entry.
    copyButtons_[id] = copy;
    code->addWidget(copy, 0, Qt::AlignTop);
    one->addSpacing(2);
    one->addWidget(framedBox(code, tokens.searchBG(), tokens.border(), 9, "codeBox"));
    return one;
}

}  // namespace stackyard
