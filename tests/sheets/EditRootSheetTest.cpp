// The Edit Location sheet over a real launcher state on a temporary data folder: what the
// person's clicks and keys change, and what reaches config.json.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/FileIO.hpp"
#include "sheets/EditRootSheet.hpp"
#include "state/StateFixture.hpp"

namespace stackyard::test {
namespace {

using Key = EditRootSheet::Key;
using F = EditLocationField::Kind;
using Choice = OpenKeyExceptions::Choice;

// Serves the fields that need only a kind. The row of a single open key also carries its combo and
// is built with EditLocationField::exception.
EditLocationField field(F kind) { return EditLocationField::of(kind); }

// Drives the sheet through the calls a window would make, with fakes for the folder dialog and the
// scheduler. The state is made once, on the first open, so a test has to fill in config before
// that; later opens put a new sheet over the same state.
class EditRootSheetTest : public StateTest {
protected:
    // Each open replaces this sheet, which ends the one before and leaves references to it
    // dangling. The tests go through the pointer for that reason.
    std::unique_ptr<EditRootSheet> sheet;

    // Templates "a" (three items) and "notes" (one), so nothing built-in is seeded.
    void makeTemplates() {
        const std::string templates = home.dataFolder() + "/Templates";
        // The inner folder src counts as one item beside the two files, which makes the three.
        std::filesystem::create_directories(templates + "/a/src");
        writeFileAtomically(templates + "/a/README.md", "a");
        writeFileAtomically(templates + "/a/notes.md", "n");
        std::filesystem::create_directories(templates + "/notes");
        writeFileAtomically(templates + "/notes/todo.md", "t");
    }
    EditRootSheet& open(EditRootSheet::Setup setup = {}) {
        // The templates are written before the state is made. When a test has already made its
        // state, as the one on saving does, this step is skipped.
        if (!state) {
            makeTemplates();
            makeState();
        }
        sheet = std::make_unique<EditRootSheet>(*state, std::move(setup));
        // Constructing the sheet does not fill the draft; this second call does, and it has to
        // come before a test reads or edits fields.
        sheet->loadDraft();
        return *sheet;
    }
    // Opens a sheet on one of two stored locations. The keymap gives plain Return and Command a
    // usual app and leaves Option, Control and Shift without one, which the open-key tests rely
    // on.
    EditRootSheet& openExisting(const std::string& id = "code") {
        config.roots = {location("code", "Code Projects", "~/Code"), location("design", "Design", "~/Design")};
        config.apps = {opener("finder", "Finder"), opener("zed", "Zed"), opener("cursor", "Cursor")};
        config.keymap = {{"return", "finder"}, {"cmd+return", "zed"}};
        return open({.rootID = id});
    }
    // The result says whether the sheet consumed the key. False means that the key goes on to the
    // focused control or the footer.
    bool press(Key key, bool repeat = false) { return sheet->handleSheetKey(key, repeat, false); }
    bool release(Key key) { return sheet->handleSheetKey(key, false, true); }
    // Stands for a later turn of the event loop. Focus moves and the folder dialog wait for it, so
    // a test can look at the sheet before and after.
    void runDeferred() { fakes.scheduler.runDue(); }
    // Reads what was written to the configuration, so unsaved edits in the draft do not show here.
    std::vector<RootConfig> storedRoots() const { return storedConfig().roots; }
};

// A row as one word list: its index, its kind and what it shows.
std::string describe(const EditRootSheet::CardRow& row) {
    // Optional parts are added only when they are set, so comparing whole lines also proves that a
    // row has no further mark.
    std::string line = std::to_string(row.index);
    if (row.kind == EditRootSheet::CardRow::Kind::templateRow) {
        line += " template " + row.title;
        if (row.mono) line += " mono";
        if (row.trailing) line += " [" + *row.trailing + "]";
        if (row.checked) line += " checked";
        if (row.warning) line += " warning";
        return line;
    }
    line += " menu " + row.title + " id=" + row.entryID;
    if (row.badge) line += " badge=" + row.badge->id;
    if (row.symbol) line += " symbol=" + *row.symbol;
    if (row.chip) line += " chip=" + *row.chip;
    return line;
}

// Each line of a card: "-" for a line, else the row as described above.
std::vector<std::string> describe(const std::vector<EditRootSheet::CardRow>& rows) {
    std::vector<std::string> lines;
    lines.reserve(rows.size());
    // Separators are sorted out first, since the single-row version would print them as menu rows.
    // They take no index: the row after a "-" goes on counting from the row before it.
    for (const auto& row : rows)
        lines.push_back(row.kind == EditRootSheet::CardRow::Kind::separator ? std::string("-") : describe(row));
    return lines;
}

TEST_F(EditRootSheetTest, ChoosingAFolderNamingItAndReturnAddsTheLocation) {
    open();
    EXPECT_TRUE(sheet->isNew());
    EXPECT_TRUE(sheet->needsFolder());
    // Without a folder there is nothing to name yet, so the focus starts on the button that asks
    // for one.
    EXPECT_EQ(sheet->focus(), field(F::choose));
    EXPECT_EQ(sheet->title(), "Add location");
    EXPECT_FALSE(sheet->canSaveLocation());

    // Only the address matters here: the sheet hands the pointer on and the test compares it.
    int host = 0;
    sheet->setHostWindow(&host);
    fakes.folderChooser.answers.push_back(path("Work/Clients"));  // does not exist yet
    // The fake dialog gives its queued answer during this call, so the draft already has the
    // folder on return.
    sheet->openFolderPanel();
    ASSERT_EQ(fakes.folderChooser.shown.size(), 1u);
    const FolderChooserOptions& asked = fakes.folderChooser.shown[0];
    EXPECT_EQ(asked.prompt, "Use Folder");
    EXPECT_EQ(asked.hostWindow, &host);
    EXPECT_TRUE(asked.canCreateDirectories);
    EXPECT_EQ(asked.directory, std::nullopt);

    // A path inside the home folder is kept in its short form with "~".
    EXPECT_EQ(sheet->draft().rootDir, "~/Work/Clients");
    EXPECT_EQ(sheet->draft().name, "Clients");
    EXPECT_FALSE(sheet->needsFolder());
    EXPECT_EQ(sheet->focus(), field(F::choose));  // the focus moves on a later turn
    runDeferred();
    EXPECT_EQ(sheet->focus(), field(F::name));

    sheet->setName("Client Work");
    EXPECT_TRUE(press(Key::enter));
    const auto roots = storedRoots();
    ASSERT_EQ(roots.size(), 1u);
    // The id comes from the name at the time of saving, not from the "Clients" filled in earlier.
    EXPECT_EQ(roots[0].id, "client_work");
    EXPECT_EQ(roots[0].rootDir, "~/Work/Clients");
    EXPECT_EQ(roots[0].icon, "folder");
    EXPECT_EQ(roots[0].colorID, "orange");
    EXPECT_TRUE(roots[0].initGit && roots[0].writeGitignore);
    // Saving creates the chosen folder when it does not exist yet.
    EXPECT_TRUE(ProjectScanner::isFolder(path("Work/Clients")));
    EXPECT_EQ(toast(), "ok:Location added");
    EXPECT_EQ(state->overlay(), std::nullopt);
}

TEST_F(EditRootSheetTest, TheNameFollowsTheFolderUntilThePersonTypesOne) {
    folder("Jobs/Clients");
    folder("Jobs/Other");
    // A folder handed over at the start fills in the name as well, so the focus can go straight to
    // the name field.
    open({.initialFolder = FolderCandidate{.path = "~/Jobs/Clients"}});
    EXPECT_EQ(sheet->draft().name, "Clients");
    EXPECT_EQ(sheet->autoFilledName(), "Clients");
    EXPECT_EQ(sheet->focus(), field(F::name));

    sheet->applyFolder("~/Jobs/Other", std::nullopt);
    EXPECT_EQ(sheet->draft().name, "Other");
    // From here the name differs from the one filled in, so the next folder leaves it alone.
    sheet->setName("Mine");
    sheet->applyFolder("~/Jobs/Clients", std::nullopt);
    EXPECT_EQ(sheet->draft().name, "Mine");
    // A blank name counts as automatic again, and the next folder may replace it, even with an
    // empty one.
    sheet->setName(" ");
    sheet->applyFolder("~", std::nullopt);
    EXPECT_EQ(sheet->draft().name, "");  // the home suggests no name
    EXPECT_EQ(sheet->draft().rootDir, "~");

    // The dialog opens where the folder is, "~" expanded.
    sheet->applyFolder("~/Jobs", std::nullopt);
    // No answer is queued, which the fake treats as a cancelled dialog.
    sheet->openFolderPanel();
    EXPECT_EQ(fakes.folderChooser.shown.back().directory, path("Jobs"));
    EXPECT_EQ(sheet->draft().rootDir, "~/Jobs");  // cancelled: unchanged
}

TEST_F(EditRootSheetTest, DropsTakeTheFirstFolderOrSayWhyNot) {
    const std::string file = home.dir().writeFile("notes.txt", "x");
    folder("My Clients");
    open();
    struct Case {
        std::vector<std::string> urls;
        bool taken;
        std::string message;
    };
    // A file, a missing path and an empty drop share one message. Text that is no file URL gets
    // the other, also when a file comes after it.
    const Case cases[] = {
        {{"file://" + file}, false, "Drop a folder, not a file"},
        {{"https://example.com/x"}, false, "That isn't a folder on this computer"},
        {{"https://example.com/x", "file://" + file}, false, "That isn't a folder on this computer"},
        {{"some text"}, false, "That isn't a folder on this computer"},
        {{}, false, "Drop a folder, not a file"},
        {{"file://" + path("gone")}, false, "Drop a folder, not a file"},
    };
    // All cases use the same sheet, so a rejected drop that changed the draft would show up in the
    // following cases too.
    for (const auto& c : cases) {
        EXPECT_EQ(sheet->handleFolderDrop(c.urls), c.taken);
        EXPECT_EQ(sheet->dropMessage(), c.message);
        EXPECT_EQ(sheet->draft().rootDir, "");
    }
    // The file is passed over for the first real folder. Its %20 is decoded and the closing slash
    // dropped, and the message left by the last rejected drop is cleared.
    EXPECT_TRUE(sheet->handleFolderDrop({"file://" + file, "file://" + home.home() + "/My%20Clients/"}));
    EXPECT_EQ(sheet->dropMessage(), std::nullopt);
    EXPECT_EQ(sheet->draft().rootDir, "~/My Clients");
    EXPECT_EQ(sheet->draft().name, "My Clients");
}

TEST_F(EditRootSheetTest, ArmedFolderKeysOpenTheDialogOnRelease) {
    open();
    // Space on "Choose…": nothing until it comes up.
    EXPECT_TRUE(press(Key::space));
    EXPECT_EQ(sheet->panelArmedKey(), Key::space);
    // Running the queue while the key is still down shows that pressing alone has scheduled no
    // dialog.
    runDeferred();
    EXPECT_TRUE(fakes.folderChooser.shown.empty());
    EXPECT_TRUE(release(Key::space));
    EXPECT_TRUE(fakes.folderChooser.shown.empty());
    // The release only queues the dialog, which opens on the next turn.
    runDeferred();
    // This dialog is cancelled for want of an answer. The folder is still missing and the focus
    // still on "Choose…", so Return below arms the dialog instead of saving.
    EXPECT_EQ(fakes.folderChooser.shown.size(), 1u);

    // Another key between press and release cancels, a sheet key or any other.
    EXPECT_TRUE(press(Key::enter));
    // Down is not consumed here, yet it still disarms the dialog, so the release of Return finds
    // nothing to do.
    EXPECT_FALSE(press(Key::down));
    EXPECT_FALSE(release(Key::enter));
    EXPECT_TRUE(press(Key::space));
    // Tells the sheet about keys outside its own Key list; they have to disarm the dialog too.
    sheet->otherKeyPressed();
    EXPECT_FALSE(release(Key::space));
    runDeferred();
    EXPECT_EQ(fakes.folderChooser.shown.size(), 1u);
    EXPECT_EQ(storedRoots().size(), 0u);  // Return on "Choose…" never saved
}

TEST_F(EditRootSheetTest, SheetLayerKeys) {
    openExisting();
    EXPECT_EQ(sheet->focus(), field(F::name));
    EXPECT_FALSE(press(Key::escape));  // reaches the footer's Cancel
    // A held Escape is consumed, so unlike the first press it does not reach Cancel.
    EXPECT_TRUE(press(Key::escape, true));
    EXPECT_FALSE(press(Key::space, true));  // the name field types spaces
    EXPECT_FALSE(press(Key::up));

    sheet->setFocus(field(F::disclosure));
    EXPECT_TRUE(press(Key::space));
    EXPECT_TRUE(sheet->moreExpanded());
    EXPECT_TRUE(press(Key::space, true));  // a control without card swallows repeats

    // "Change…": Space arms the dialog, Return saves.
    sheet->setFocus(field(F::change));
    EXPECT_TRUE(press(Key::space));
    EXPECT_EQ(sheet->panelArmedKey(), Key::space);
    // The armed Space gets no release in this test, so no dialog opens while Return is tried out.
    sheet->setFocus(field(F::name));
    sheet->setName("  ");
    EXPECT_TRUE(press(Key::enter));  // cannot save: swallowed, the sheet stays
    EXPECT_EQ(state->feedback(), std::nullopt);
    sheet->setName("Code");
    sheet->setFocus(field(F::change));
    // "Change…" differs from "Choose…" here: a folder is already set, so Return is free to save.
    EXPECT_TRUE(press(Key::enter));
    EXPECT_EQ(toast(), "ok:Location updated");
    EXPECT_EQ(storedRoots().at(0).name, "Code");
    // The new name "Code" replaces "Code Projects", while the id stays what it was.
    EXPECT_EQ(storedRoots().at(0).id, "code");
}

TEST_F(EditRootSheetTest, WhenALocationMaySave) {
    config.roots = {location("design", "Design", "~/Design"), location("code", "Code", "~/Code")};
    makeTemplates();
    makeState();
    struct Case {
        const char* name;
        const char* rootDir;
        bool canSave;
    };
    // "Design" fails because its id would be design, which is taken, and "!!!" because it yields
    // no id. The remaining refusals have a blank name or a blank folder.
    const Case cases[] =
        {
            {"Client", "~/Client", true},   {"Design", "~/D", false}, {"!!!", "~/x", false},
            {"  ", "~/x", false},           {"Client", " \t", false}, {"Client", "", false},
            {"Client\n", "~/Client", true},  // only spaces and tabs are trimmed
        };
    for (const auto& c : cases) {
        open();
        // With an empty path the folder is never applied, which tests a sheet where none was
        // chosen, as opposed to one that was given only whitespace.
        if (*c.rootDir) sheet->applyFolder(c.rootDir, std::nullopt);
        sheet->setName(c.name);
        EXPECT_EQ(sheet->canSaveLocation(), c.canSave) << c.name << "|" << c.rootDir;
    }
    // A location being changed may take a name that is another location's id.
    open({.rootID = "code"});
    sheet->setName("Design");
    EXPECT_TRUE(sheet->canSaveLocation());
}

TEST_F(EditRootSheetTest, TemplateTokenCardAndGitChip) {
    openExisting();
    EXPECT_EQ(sheet->currentTemplateChoice(), EditLocationTemplateChoice::empty());
    EXPECT_EQ(sheet->templateStatusLine(), std::nullopt);
    EXPECT_EQ(sheet->templateTokenAccessibilityLabel(), "Template for new projects, empty folder, menu");

    sheet->setFocus(field(F::templateToken));
    EXPECT_FALSE(press(Key::up));  // closed: Up is not the card's
    EXPECT_EQ(sheet->openCard(), std::nullopt);
    EXPECT_TRUE(press(Key::down));
    EXPECT_EQ(sheet->openCard(), EditLocationCard::templateCard());
    EXPECT_EQ(sheet->cardHeader(*sheet->openCard()), "NEW PROJECTS START FROM");
    // a, notes, Empty folder (current), Open Templates folder
    EXPECT_EQ(sheet->cardRowCount(EditLocationCard::templateCard()), 4);
    // Nothing has been moved yet, so the card shows the current choice as highlighted: Empty
    // folder at index 2, after the two templates.
    EXPECT_EQ(sheet->displayedCardHighlight(EditLocationCard::templateCard()), 2);
    // One step up from 2 lands on index 1, "notes", which Return then chooses.
    EXPECT_TRUE(press(Key::up));
    EXPECT_TRUE(press(Key::enter));
    EXPECT_EQ(sheet->openCard(), std::nullopt);
    EXPECT_EQ(sheet->draft().templateID, "notes");
    EXPECT_EQ(sheet->templateStatusLine(), (EditRootSheet::TemplateStatusLine{"Copies todo.md", false}));
    EXPECT_EQ(sheet->templateTokenText(), "notes");

    // The chip stands for two settings and clears both together, so no ignore file is written
    // without a repository.
    sheet->setGitRepo(false);
    EXPECT_FALSE(sheet->draft().initGit || sheet->draft().writeGitignore);
    sheet->setFocus(field(F::name));
    EXPECT_TRUE(press(Key::enter));
    const auto saved = storedRoots().at(0);
    EXPECT_EQ(saved.templateID, "notes");
    EXPECT_FALSE(saved.initGit || saved.writeGitignore);
}

TEST_F(EditRootSheetTest, TemplateCardRowsAndMissingTemplate) {
    // No template folder has this name, since open() creates only "a" and "notes".
    config.roots = {RootConfig{.id = "code", .name = "Code", .rootDir = "~/Code", .templateID = "old"}};
    open({.rootID = "code"});
    const auto line = sheet->templateStatusLine();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text, "old template not found \u2014 new projects start empty");
    EXPECT_TRUE(line->isWarning);
    using T = EditLocationTemplateChoice;
    EXPECT_EQ(sheet->templateCardChoices(), (std::vector<T>{T::missing("old"), T::templateFolder("a"),
                                                            T::templateFolder("notes"), T::empty(), T::openFolder()}));
    sheet->toggleTemplateCard();
    // The missing template is the current choice and its row comes first, so the highlight starts
    // at 0.
    EXPECT_EQ(sheet->displayedCardHighlight(EditLocationCard::templateCard()), 0);
    EXPECT_EQ(describe(sheet->cardRows(EditLocationCard::templateCard())).front(),
              "0 template old mono [not found] checked warning");
    // Moving the focus onto the field that owns the card leaves the card open.
    sheet->setFocus(field(F::templateToken));
    EXPECT_TRUE(press(Key::space));  // Space on the owner chooses like Return
    // Choosing the row of the missing template keeps its id, so the draft is not quietly reset to
    // an empty folder.
    EXPECT_EQ(sheet->draft().templateID, "old");
    EXPECT_EQ(sheet->openCard(), std::nullopt);

    // Out of range: nothing; "Open Templates folder" leaves the draft alone.
    sheet->chooseCardRow(EditLocationCard::templateCard(), 9);
    EXPECT_EQ(sheet->draft().templateID, "old");
    sheet->toggleTemplateCard();
    // With the missing row on top, the reveal row has index 4 here instead of 3. It closes the
    // card without choosing a template.
    sheet->chooseCardRow(EditLocationCard::templateCard(), 4);
    EXPECT_EQ(sheet->draft().templateID, "old");
    EXPECT_EQ(sheet->openCard(), std::nullopt);
}

TEST_F(EditRootSheetTest, TheCardsLinesAsDrawn) {
    using Lines = std::vector<std::string>;
    openExisting();
    // No template: the listed ones with their item counts, a line, the checked empty folder, a line, the reveal row.
    EXPECT_EQ(describe(sheet->cardRows(EditLocationCard::templateCard())),
              (Lines{"0 template a mono [3 items]", "1 template notes mono [1 item]", "-",
                     "2 template Empty folder [no template] checked", "-",
                     "3 menu Open Templates folder id=reveal-templates symbol=folder"}));
    // The first row names what the keymap gives this key, Zed for Command. The apps follow in the
    // order of the configuration.
    EXPECT_EQ(
        describe(sheet->cardRows(EditLocationCard::app(KeyCombo::cmd()))),
        (Lines{"0 menu The usual \u00b7 Zed id=usual symbol=arrow.uturn.backward", "-",
               "1 menu finder app id=app-finder badge=finder", "2 menu zed app id=app-zed badge=zed",
               "3 menu cursor app id=app-cursor badge=cursor", "-", "4 menu Not assigned id=none symbol=nosign"}));
    // Row 2 is Zed. Command now has an exception of its own, so the card for adding keys below
    // offers only the four others. The rows can be chosen without opening the card first.
    sheet->chooseCardRow(EditLocationCard::app(KeyCombo::cmd()), 2);
    // The chips use the key names of the platform, Alt for opt and Super for ctrl, while the entry
    // ids keep the stored spelling.
    EXPECT_EQ(describe(sheet->cardRows(EditLocationCard::addKey())),
              (Lines{"0 menu Usually File Manager id=key-return symbol=keyboard chip=\u21b5",
                     "1 menu Usually not assigned id=key-opt+return symbol=keyboard chip=Alt+\u21b5",
                     "2 menu Usually not assigned id=key-ctrl+return symbol=keyboard chip=Super+\u21b5",
                     "3 menu Usually not assigned id=key-shift+return symbol=keyboard chip=Shift+\u21b5"}));
}

// The template card's answer to each key, closed or open, on its token or elsewhere, pressed or
// held. Its rows: a, notes, Empty folder (the current one), Open Templates folder.
TEST_F(EditRootSheetTest, CardKeysByStateFocusAndRepeat) {
    struct Case {
        const char* name;
        bool open;
        bool owns;
        bool repeat;
        Key key;
        bool consumed;
        bool openAfter;
        // No value means that no step was taken: a card that has just opened still highlights the
        // current choice on screen but stores no position.
        std::optional<int> highlightAfter = std::nullopt;
    };
    // Opening from the keyboard needs the focus on the token; stepping and choosing need an open
    // card. Current is index 2, so Down expects 3 and Up expects 1. A held key can open the card
    // with Down but cannot choose with Return.
    const Case cases[] = {
        {"Down on the token opens", false, true, false, Key::down, true, true},
        {"Space on the token opens", false, true, false, Key::space, true, true},
        {"Up leaves a closed card shut", false, true, false, Key::up, false, false},
        {"Return leaves a closed card shut", false, true, false, Key::enter, false, false},
        {"Down elsewhere is not the card's", false, false, false, Key::down, false, false},
        {"A held Down opens like a press", false, true, true, Key::down, true, true},
        {"A held Space on the token never opens", false, true, true, Key::space, true, false},
        {"A held Space elsewhere passes", false, false, true, Key::space, false, false},
        {"A held Escape is swallowed", false, false, true, Key::escape, true, false},
        {"Escape closes", true, true, false, Key::escape, true, false},
        {"Down steps on from the current row", true, true, false, Key::down, true, true, 3},
        {"Up steps back from the current row", true, true, false, Key::up, true, true, 1},
        {"Space elsewhere passes to that control", true, false, false, Key::space, false, true},
        {"A held Space elsewhere is swallowed", true, false, true, Key::space, true, true},
        {"A held Return chooses nothing", true, true, true, Key::enter, true, true},
        {"Return chooses the current row", true, true, false, Key::enter, true, false},
    };
    const auto card = EditLocationCard::templateCard();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openExisting();
        // The focus is set before the card opens, since moving it away from the owner afterwards
        // would close the card.
        sheet->setFocus(field(c.owns ? F::templateToken : F::name));
        if (c.open) sheet->presentCard(card);
        // The card is asked directly, past the sheet's own handling, so the result is the card's
        // answer alone.
        EXPECT_EQ(sheet->handleCardKey(card, c.key, c.repeat), c.consumed);
        EXPECT_EQ(sheet->cardMenu().isOpen, c.openAfter);
        EXPECT_EQ(sheet->openCard(), c.openAfter ? std::optional(card) : std::nullopt);
        EXPECT_EQ(sheet->cardMenu().highlighted, c.highlightAfter);
        // This holds for the choosing case too, because Return takes the current row, Empty
        // folder, which is stored as no template.
        EXPECT_EQ(sheet->draft().templateID, std::nullopt);
    }
}

TEST_F(EditRootSheetTest, OpenKeyExceptionsAddPendingAndEscape) {
    openExisting();
    // While collapsed, the spoken value carries the summary that the hidden rows would show; once
    // expanded it leaves it out.
    EXPECT_EQ(sheet->openKeysAccessibilityValue(), "Collapsed, Same as everywhere");
    sheet->toggleOpenKeysExpanded();
    EXPECT_EQ(sheet->openKeysAccessibilityValue(), "Expanded");
    EXPECT_EQ(sheet->openKeysSummary(), "Same as everywhere");
    EXPECT_TRUE(sheet->openKeyRows().empty());

    // The add-key card offers every key; two steps down is Option.
    sheet->setFocus(field(F::addKey));
    // The first Down only opens the card with row 0 current. The two after it move to rows 1 and
    // 2.
    EXPECT_TRUE(press(Key::down));
    EXPECT_EQ(sheet->openCard(), EditLocationCard::addKey());
    EXPECT_EQ(sheet->cardHeader(EditLocationCard::addKey()), "CUSTOMIZE A KEY");
    EXPECT_TRUE(press(Key::down));
    EXPECT_TRUE(press(Key::down));  // Option
    EXPECT_TRUE(press(Key::enter));
    const KeyCombo opt = KeyCombo::opt();
    // Choosing a key stores no exception yet. The key is pending: it has a row and its app card
    // opens at once with the focus on it, but it stays only if that card is given a choice.
    EXPECT_EQ(sheet->pendingKey(), opt);
    EXPECT_EQ(sheet->openCard(), EditLocationCard::app(opt));
    EXPECT_EQ(sheet->focus(), EditLocationField::exception(opt));
    EXPECT_EQ(sheet->openKeyRows(), std::vector<KeyCombo>{opt});
    EXPECT_EQ(sheet->openKeyToken(opt),
              (EditRootSheet::OpenKeyToken{.text = "Choose an app", .accent = false, .muted = true}));
    // The pending key already has a row, so it is not offered a second time.
    EXPECT_EQ(sheet->openKeysToAdd(),
              (std::vector<KeyCombo>{KeyCombo::none(), KeyCombo::cmd(), KeyCombo::ctrl(), KeyCombo::shift()}));
    EXPECT_EQ(sheet->displayedCardHighlight(EditLocationCard::app(opt)), 0);

    // Escape closes the card and the key that got nothing leaves again.
    EXPECT_TRUE(press(Key::escape));
    EXPECT_EQ(sheet->openCard(), std::nullopt);
    EXPECT_EQ(sheet->pendingKey(), std::nullopt);
    EXPECT_TRUE(sheet->openKeyRows().empty());

    // Command's card: The usual · Zed, finder, zed, cursor, Not assigned.
    const KeyCombo cmd = KeyCombo::cmd();
    // Command has no exception and no row at this point; its field can still own a card.
    sheet->setFocus(EditLocationField::exception(cmd));
    EXPECT_EQ(sheet->cardRowCount(EditLocationCard::app(cmd)), 5);
    EXPECT_EQ(sheet->usualAppTitle(cmd), "Zed");
    EXPECT_EQ(sheet->usualAppTitle(KeyCombo::shift()), std::nullopt);
    EXPECT_EQ(sheet->usualRowTitle(cmd), "The usual \u00b7 Zed");
    EXPECT_EQ(sheet->usualRowTitle(KeyCombo::shift()), "The usual \u00b7 Not assigned");
    EXPECT_EQ(sheet->addKeyRowTitle(KeyCombo::none()), "Usually File Manager");  // the file manager in Linux words
    EXPECT_EQ(sheet->addKeyRowTitle(KeyCombo::shift()), "Usually not assigned");
    EXPECT_EQ(EditRootSheet::templateItemCountText(0), "0 items");
    EXPECT_EQ(EditRootSheet::templateItemCountText(1), "1 item");
    EXPECT_EQ(EditRootSheet::templateItemCountText(12), "12 items");
    // The header uses the short name of the location in capitals: "Code Projects" loses its last
    // word and gives CODE.
    EXPECT_EQ(sheet->cardHeader(EditLocationCard::app(cmd)), cmd.symbols() + " IN CODE");
    EXPECT_TRUE(press(Key::down));
    EXPECT_TRUE(press(Key::up));  // stays at row 0
    EXPECT_EQ(sheet->cardMenu().highlighted, 0);
    // The rows are 0 to 4. Four steps reach the last one and the fifth stays there, as the list
    // does not wrap around.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(press(Key::down));
    EXPECT_EQ(sheet->cardMenu().highlighted, 4);
    EXPECT_TRUE(press(Key::enter, true));  // a held Return chooses nothing
    EXPECT_EQ(sheet->openCard(), EditLocationCard::app(cmd));
    sheet->chooseCardRow(EditLocationCard::app(cmd), 2);
    // Zed is also the usual app for Command, yet choosing it by name stores an exception, which
    // keeps Zed for this location and counts as a custom key.
    EXPECT_EQ(sheet->draft().openerOverrides, (OpenerOverrides{{"cmd+return", "zed"}}));
    EXPECT_EQ(sheet->openKeyToken(cmd).text, "Zed");
    EXPECT_EQ(sheet->openKeyAccessibilityLabel(cmd), spokenComboName(cmd) + " opens in Zed, menu");
    EXPECT_EQ(sheet->openKeysSummary(), "1 custom key");
    sheet->toggleAppCard(cmd);
    EXPECT_EQ(sheet->displayedCardHighlight(EditLocationCard::app(cmd)), 2);
    // Row 4 is Not assigned, which is stored as an entry and shown with its own symbol. Row 0,
    // chosen next, removes the entry instead.
    sheet->chooseCardRow(EditLocationCard::app(cmd), 4);
    EXPECT_EQ(sheet->openKeyToken(cmd), (EditRootSheet::OpenKeyToken{.text = "Not assigned", .symbol = "nosign"}));
    sheet->toggleAppCard(cmd);
    sheet->chooseCardRow(EditLocationCard::app(cmd), 0);
    // The last exception is gone, so the whole map goes back to nullopt.
    EXPECT_EQ(sheet->draft().openerOverrides, std::nullopt);

    // The focus leaving the owner closes its card.
    sheet->toggleAppCard(cmd);
    sheet->setFocus(field(F::name));
    EXPECT_EQ(sheet->openCard(), std::nullopt);
}

TEST_F(EditRootSheetTest, StoredSpellingsAreOneRowAndUnknownAppsShowTheirID) {
    // Both entries mean Command. The app id is in no configured list, so there is no title to show
    // for it.
    config.roots = {RootConfig{.id = "code",
                               .name = "Code",
                               .rootDir = "~/Code",
                               .openerOverrides = OpenerOverrides{{"cmd", "gone"}, {"cmd+return", "gone"}}}};
    open({.rootID = "code", .openKeysExpanded = true});
    // Asking for the open keys also unfolds the section around them, or the rows would stay
    // hidden.
    EXPECT_TRUE(sheet->moreExpanded());
    EXPECT_EQ(sheet->openKeyRows(), std::vector<KeyCombo>{KeyCombo::cmd()});
    EXPECT_EQ(sheet->openKeysSummary(), "1 custom key");
    EXPECT_EQ(sheet->openKeyToken(KeyCombo::cmd()), (EditRootSheet::OpenKeyToken{.text = "gone"}));
    // The card has no row for an app that is not configured, so nothing can be highlighted.
    EXPECT_EQ(sheet->defaultCardHighlight(EditLocationCard::app(KeyCombo::cmd())), std::nullopt);
    // The usual removes both spellings, so the row leaves.
    sheet->chooseCardRow(EditLocationCard::app(KeyCombo::cmd()), 0);
    EXPECT_TRUE(sheet->openKeyRows().empty());
    EXPECT_EQ(sheet->draft().openerOverrides, std::nullopt);
}

TEST_F(EditRootSheetTest, RemoveStrip) {
    openExisting();
    EXPECT_EQ(sheet->removeStripTitle(), "Remove Code from Stackyard?");
    sheet->toggleTemplateCard();
    // Asking to remove closes an open card first, so that the two do not compete for the keys.
    sheet->beginRemoveConfirmation();
    EXPECT_EQ(sheet->openCard(), std::nullopt);
    EXPECT_TRUE(sheet->removeConfirm().isConfirming);
    // The focus goes to Keep on a later turn, once the strip is there to take it.
    sheet->focusKeepWhenShown();
    runDeferred();
    EXPECT_EQ(sheet->focus(), field(F::keep));

    // Return answers neither way, although Keep has the focus; only Space presses the focused
    // button.
    EXPECT_TRUE(press(Key::enter));  // swallowed: no save, no removal
    EXPECT_EQ(state->feedback(), std::nullopt);
    EXPECT_FALSE(press(Key::up));
    EXPECT_TRUE(press(Key::space));  // Keep
    EXPECT_FALSE(sheet->removeConfirm().isConfirming);
    // The Keep button leaves with the strip, so the focus is cleared.
    EXPECT_EQ(sheet->focus(), std::nullopt);

    sheet->beginRemoveConfirmation();
    // The focus on Remove makes no difference to Escape, which still keeps the location.
    sheet->setFocus(field(F::confirmRemove));
    EXPECT_TRUE(press(Key::escape));  // Escape keeps as well
    EXPECT_FALSE(sheet->removeConfirm().isConfirming);

    sheet->beginRemoveConfirmation();
    sheet->setFocus(field(F::confirmRemove));
    EXPECT_TRUE(press(Key::space));
    // The removal is written at once and does not wait for the sheet to be saved.
    ASSERT_EQ(storedRoots().size(), 1u);
    EXPECT_EQ(storedRoots()[0].id, "design");
    EXPECT_EQ(state->overlay(), std::nullopt);
}

// While the strip asks, held keys never keep or remove, and Space away from its buttons is the
// sheet's as usual.
TEST_F(EditRootSheetTest, RemoveStripHeldKeysAndSpaceElsewhere) {
    struct Case {
        const char* name;
        F focus;
        bool repeat;
        Key key;
        bool consumed;
    };
    // On a button of the strip a held key is consumed and does nothing. In the name field Space is
    // passed on, even when held, so that it can be typed.
    const Case cases[] = {
        {"a held Escape", F::keep, true, Key::escape, true},
        {"a held Space on Keep", F::keep, true, Key::space, true},
        {"a held Space on Remove", F::confirmRemove, true, Key::space, true},
        {"Space in the name", F::name, false, Key::space, false},
        {"a held Space in the name", F::name, true, Key::space, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openExisting();
        sheet->beginRemoveConfirmation();
        sheet->setFocus(field(c.focus));
        EXPECT_EQ(press(c.key, c.repeat), c.consumed);
        EXPECT_TRUE(sheet->removeConfirm().isConfirming);
        EXPECT_EQ(sheet->focus(), field(c.focus));
        // Both locations stay stored through every case, which is what lets the loop reuse the
        // same state.
        EXPECT_EQ(storedRoots().size(), 2u);
    }
}

TEST_F(EditRootSheetTest, RemoveStripTitles) {
    struct Case {
        const char* name;
        const char* title;
    };
    // A closing " Projects" is cut off only when a name remains. The second case would be left
    // with nothing, so it stays whole, and its leading space makes the double space in the title.
    const Case cases[] = {
        {"Client Projects", "Remove Client from Stackyard?"},
        {" Projects", "Remove  Projects from Stackyard?"},
        {"Projects", "Remove Projects from Stackyard?"},
    };
    openExisting();
    for (const auto& c : cases) {
        sheet->setName(c.name);
        EXPECT_EQ(sheet->removeStripTitle(), c.title);
    }
    // Without a name the texts fall back to general words, one for the picker and another for the
    // card header.
    sheet->setName("");
    EXPECT_EQ(sheet->pickerTitle(), "location");
    EXPECT_EQ(sheet->cardLocationName(), "this location");
}

TEST_F(EditRootSheetTest, ALocationRemovedMeanwhileIsNotSavedAgain) {
    int closed = 0;
    // Called for its configuration and state; its sheet is then replaced by one that counts how
    // often it asks to close.
    openExisting();
    sheet =
        std::make_unique<EditRootSheet>(*state, EditRootSheet::Setup{.rootID = "code", .onDismiss = [&] { ++closed; }});
    sheet->loadDraft();
    state->removeRoot("code");  // from elsewhere, while the sheet is open
    // Clears whatever the removal has announced, so the toast checked below can only come from
    // saving.
    clearToast();
    sheet->setName("Code again");
    EXPECT_TRUE(press(Key::enter));
    // The sheet closes even though nothing was saved, since there is no location left to change.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(toast(), "error:That location is no longer in Stackyard");
    for (const auto& root : storedRoots()) EXPECT_FALSE(root.id.empty() || root.id == "code") << root.id;

    // A sheet for an id that names no location has no id to save under either.
    open({.rootID = "nothing"});
    // Naming an id makes the sheet an edit, even when no location has that id. It must not turn
    // into an add by itself.
    EXPECT_FALSE(sheet->isNew());
    sheet->setName("Fresh");
    sheet->applyFolder("~/Fresh", std::nullopt);
    // The fields alone are fit to save, so this check passes; the missing location is noticed only
    // in saveLocation.
    EXPECT_TRUE(sheet->canSaveLocation());
    sheet->saveLocation();
    EXPECT_EQ(toast(), "error:That location is no longer in Stackyard");
    for (const auto& root : storedRoots()) EXPECT_FALSE(root.id.empty());
    // The refusal comes before any folder is made on disk.
    EXPECT_FALSE(ProjectScanner::exists(path("Fresh")));
}

TEST_F(EditRootSheetTest, IconAndColourEditTheDraftOnly) {
    openExisting();
    // No colour is given, so only the icon changes and the stored blue remains. Clearing further
    // down resets both to the defaults of a new location.
    sheet->pickIconColor(std::string("star"), std::nullopt);
    EXPECT_EQ(sheet->draft().icon, "star");
    EXPECT_EQ(sheet->draft().colorID, "blue");
    EXPECT_EQ(sheet->iconButtonAccessibilityLabel(), "Icon and color, star, blue. Change");
    sheet->clearIconColor();
    EXPECT_EQ(sheet->draft().icon, "folder");
    EXPECT_EQ(sheet->draft().colorID, "orange");
    EXPECT_EQ(sheet->pickerTitle(), "Code");
    // The stored location still has its old icon and colour, since nothing was saved.
    EXPECT_EQ(storedRoots().at(0).icon, "folder");
    EXPECT_EQ(storedRoots().at(0).colorID, "blue");
}

TEST_F(EditRootSheetTest, PresentersOfTheLauncher) {
    const auto edit = EditRootSheet::setupForOverlay(Overlay{Overlay::EditRoot{"code"}});
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->rootID, "code");
    EXPECT_FALSE(edit->openKeysExpanded);
    // Leads to the same sheet as the plain edit overlay, except that the open keys start unfolded.
    const auto keys = EditRootSheet::setupForOverlay(Overlay{Overlay::EditRootOpenKeys{"code"}});
    ASSERT_TRUE(keys);
    EXPECT_TRUE(keys->openKeysExpanded);
    const auto add = EditRootSheet::setupForOverlay(Overlay{Overlay::AddRootFromFolder{{.path = "~/X"}}});
    ASSERT_TRUE(add);
    // No id is what marks the sheet as adding a location; the folder travels separately as the
    // initial one.
    EXPECT_EQ(add->rootID, std::nullopt);
    EXPECT_EQ(add->initialFolder->path, "~/X");
    // Any overlay that is not for this sheet must give no setup, or the sheet would open over the
    // palette.
    EXPECT_EQ(EditRootSheet::setupForOverlay(Overlay{Overlay::CommandPalette{}}), std::nullopt);
}

TEST_F(EditRootSheetTest, DeferredStepsDieWithTheSheet) {
    open();
    sheet->applyFolder("~/x", std::nullopt);  // the focus moves later
    // A folder is set by now, so the button is "Change…", where Space arms the dialog just as on
    // "Choose…".
    sheet->setFocus(field(F::change));
    EXPECT_TRUE(press(Key::space));
    EXPECT_TRUE(release(Key::space));  // the dialog opens later
    // Two steps are queued at this point, the focus move and the dialog. Running either one after
    // this would use a destroyed sheet.
    sheet.reset();
    runDeferred();  // nothing runs against the ended sheet
    EXPECT_TRUE(fakes.folderChooser.shown.empty());
}

}  // namespace
}  // namespace stackyard::test
