// The app's own dialogs, offscreen: the question window, the application chooser and the
// folder dialog used where the desktop offers none. They answer at once, as Cancel, when nobody
// can see them; each answers through the completion its caller gave.
#include <gtest/gtest.h>

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "core/DisplayText.hpp"
#include "core/Paths.hpp"
#include "platform/qt/PersonPresence.hpp"
#include "support/TestEnvironment.hpp"
#include "theme/CapsuleButton.hpp"
#include "viewsupport/ApplicationChooserWindow.hpp"
#include "viewsupport/QuestionWindow.hpp"
#include "viewsupport/ThemedApplicationChooser.hpp"
#include "viewsupport/ThemedFolderChooser.hpp"
#include "viewsupport/ThemedUserPrompter.hpp"

using namespace stackyard;

namespace {

// Handed to the dialogs' constructors as their answer to whether somebody is there. Built without
// it in this offscreen run, they answer as Cancel and show no window to test.
bool personPresentForDialogs() { return true; }

// Two desktop entries' names that no view may show raw: thousands of marks on one letter, and a
// right-to-left override. Both sort after "Editor".
std::string nameWithThousandsOfMarks() {
    // Each U+0301 takes two bytes in UTF-8, so the name is 20001 bytes long but reads as a single
    // "x" with accents.
    std::string name = "x";
    for (int i = 0; i < 10000; ++i) name += "\u0301";
    return name;
}
// Drawn raw, what follows the override runs backwards: "txt.sh" would read "hs.txt". main writes
// this same constant into a desktop entry, so the list and the expected text start from one value.
const std::string overriddenDesktopName = "z exe\u202Etxt.sh";

// Acts on the first visible top-level widget of type T once it shows, from the loop of the
// modal dialog that runs meanwhile.
template <typename T>
void whenDialogShown(std::function<void(T*)> act) {
    // Call whenDialogShown before the blocking call, which does not return until the dialog
    // closes. The timer has no parent and lives on the heap because this function has returned
    // long before the dialog shows; it looks again every 10 ms until it finds one.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<T*>(widget); dialog && dialog->isVisible()) {
                // Stopped before act runs, since act may spin the event loop and a further tick
                // would act a second time. deleteLater is needed because the timer is still
                // emitting the signal that runs this lambda.
                timer->stop();
                timer->deleteLater();
                act(dialog);
                // Leaves the loop at once: act may have closed windows, and the list being walked
                // still holds their pointers.
                return;
            }
    });
    timer->start();
}

// Looks once, without waiting, and gives null when no visible window of type T is found. It suits
// dialogs that are already on screen when the call that opens them returns.
template <typename T>
T* shownDialogOf() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<T*>(widget); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

// A missing label gives an empty string, so a comparison with an expected text fails instead of
// dereferencing null.
QString labelText(const QWidget* window, const char* name) {
    const auto* label = window->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

// Size and format are fixed so that two icons compare by their pixels. Images of different formats
// would count as unequal, and the EXPECT_NE checks would then pass even for the same picture.
QImage iconImage(const QIcon& icon) { return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32); }

}  // namespace

TEST(ThemedDialogs, WithoutADisplayEveryDialogAnswersAsCancel) {
    // The test depends on this: with somebody present, the blocking calls below would open a
    // dialog and wait for an answer that nobody gives.
    ASSERT_FALSE(canAskThePerson());
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(ThemedFolderChooser().chooseFolderAndWait({.prompt = "Grant Access", .message = "Choose it"}));
    EXPECT_FALSE(
        ThemedUserPrompter().confirmAndWait({.title = "Remove?", .confirmTitle = "Remove", .destructive = true}));
    // One limit for both blocking calls together; it catches a dialog that waits a while before it
    // gives up.
    EXPECT_LT(timer.elapsed(), 1000);

    // The others answer later, never from inside the call.
    int answers = 0;
    ThemedApplicationChooser chooser;
    // Each cancelled answer adds 1 and a real one 100, so only three cancels make the 3 awaited
    // below; one real answer among them would give 102. The choosers and the prompter are locals
    // that stay alive until that wait is over.
    chooser.chooseApplication({.title = "Open With"},
                              [&](const std::optional<std::string>& application) { answers += application ? 100 : 1; });
    ThemedFolderChooser folders;
    folders.chooseFolder({.prompt = "Choose"},
                         [&](const std::optional<std::string>& folder) { answers += folder ? 100 : 1; });
    ThemedUserPrompter prompter;
    prompter.confirm({.title = "Remove?"}, [&](bool confirmed) { answers += confirmed ? 100 : 1; });
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return answers == 3; }, 2000));
}

TEST(ThemedDialogs, TheQuestionShowsItsTextsAsGivenAndDefaultsToCancel) {
    // The title carries markup on purpose: a label that took it for rich text would show a bold
    // word instead of the tags.
    const PromptOptions options{.title = "Remove <b>Code</b>?",
                                .message = "It stays on disk.",
                                .confirmTitle = "Remove Root",
                                .destructive = true};
    ThemedUserPrompter prompter(personPresentForDialogs);
    // Runs from within confirmAndWait below, while the question is open. Each whenDialogShown acts
    // on one dialog only, so it is armed anew before each of the three questions.
    whenDialogShown<QuestionWindow>([](QuestionWindow* window) {
        EXPECT_EQ(labelText(window, "questionTitle"), QStringLiteral("Remove <b>Code</b>?"));
        EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("questionTitle"))->textFormat(), Qt::PlainText);
        EXPECT_EQ(labelText(window, "questionMessage"), QStringLiteral("It stays on disk."));
        EXPECT_EQ(window->defaultButton()->text(), QStringLiteral("Cancel"));
        EXPECT_EQ(window->confirmButton()->kind(), CapsuleKind::destructive);
        // Return goes to the window rather than to a button, so it triggers the default one. That
        // is Cancel, and the call below returns false.
        QTest::keyClick(window, Qt::Key_Return);
    });
    EXPECT_FALSE(prompter.confirmAndWait(options));

    whenDialogShown<QuestionWindow>([](QuestionWindow* window) { window->confirmButton()->click(); });
    EXPECT_TRUE(prompter.confirmAndWait(options));

    // Escape must give the same answer as Cancel, even though no button is pressed.
    whenDialogShown<QuestionWindow>([](QuestionWindow* window) { QTest::keyClick(window, Qt::Key_Escape); });
    EXPECT_FALSE(prompter.confirmAndWait(options));
}

// When the command that asked stops waiting, the app closes the open question as Cancel would.
TEST(ThemedDialogs, AnOpenQuestionIsDismissedAsCancelled) {
    ThemedUserPrompter prompter(personPresentForDialogs);
    // dismiss is called while confirmAndWait is still on the stack; it has to end that wait and
    // make the call return false.
    whenDialogShown<QuestionWindow>([&](QuestionWindow*) { prompter.dismiss(); });
    EXPECT_FALSE(
        prompter.confirmAndWait({.title = "Remove Code?", .confirmTitle = "Remove Root", .destructive = true}));
    prompter.dismiss();  // none open: nothing happens

    // The folder dialog keeps the same rule, with an empty optional in the place of false, and a
    // dismiss with none open again does nothing.
    ThemedFolderChooser chooser(personPresentForDialogs);
    whenDialogShown<QFileDialog>([&](QFileDialog*) { chooser.dismiss(); });
    EXPECT_FALSE(chooser.chooseFolderAndWait({.prompt = "Grant Access"}));
    chooser.dismiss();
}

// Neither the question nor the folder dialog shows a picture of Qt's style: the question has
// the brand mark, the folder dialog the kit's symbols on its files, places and tool buttons.
TEST(ThemedDialogs, TheQuestionAndTheFolderDialogSetNoStandardIcon) {
    QWidget host;
    host.show();
    ThemedUserPrompter prompter(personPresentForDialogs);
    // Asked without blocking, so the open window can be examined here line by line instead of from
    // a timer.
    prompter.confirm({.title = "Remove Notes?", .confirmTitle = "Remove", .hostWindow = &host}, [](bool) {});
    auto* question = shownDialogOf<QuestionWindow>();
    ASSERT_NE(question, nullptr);
    // No label may hold a pixmap, the usual place for a message box's stock picture. The brand
    // mark therefore has to be drawn by something other than a QLabel's pixmap.
    for (const QLabel* label : question->findChildren<QLabel*>())
        EXPECT_TRUE(label->pixmap().isNull()) << label->objectName().toStdString();
    // QIcon has no equality operator, so equal cache keys stand for the same icon. The window may
    // carry the application's icon or none, but not one of its own.
    EXPECT_TRUE(question->windowIcon().cacheKey() == QApplication::windowIcon().cacheKey() ||
                question->windowIcon().isNull());
    // Closes the question before the folder dialog is opened over the same host.
    question->reject();

    ThemedFolderChooser chooser(personPresentForDialogs);
    chooser.chooseFolder({.prompt = "Choose", .canCreateDirectories = true, .hostWindow = &host},
                         [](const std::optional<std::string>&) {});
    auto* dialog = shownDialogOf<QFileDialog>();
    ASSERT_NE(dialog, nullptr);
    // The stock icons are taken from the dialog's own style, so the comparison holds whichever
    // style the application runs with.
    QStyle* style = dialog->style();
    // The names are the object names that Qt's own widget dialog gives its tool buttons. A native
    // dialog would have no such children, and the lookups below would find null.
    const std::pair<const char*, QStyle::StandardPixmap> stock[] = {
        {"backButton", QStyle::SP_ArrowBack},
        {"forwardButton", QStyle::SP_ArrowForward},
        {"toParentButton", QStyle::SP_FileDialogToParent},
        {"newFolderButton", QStyle::SP_FileDialogNewFolder},
        {"listModeButton", QStyle::SP_FileDialogListView},
        {"detailModeButton", QStyle::SP_FileDialogDetailedView},
    };
    for (const auto& [name, pixmap] : stock) {
        auto* button = dialog->findChild<QToolButton*>(QString::fromLatin1(name));
        // Fatal, because the next line dereferences the button; the streamed name tells which
        // entry of the table was not found.
        ASSERT_NE(button, nullptr) << name;
        EXPECT_NE(iconImage(button->icon()), iconImage(style->standardIcon(pixmap))) << name;
    }
    ASSERT_NE(dialog->iconProvider(), nullptr);
    // The buttons are checked one by one above; this covers the files and places, whose pictures
    // come from the icon provider.
    EXPECT_NE(iconImage(dialog->iconProvider()->icon(QAbstractFileIconProvider::Folder)),
              iconImage(style->standardIcon(QStyle::SP_DirIcon)));
    // The stock buttons (with their standard icons in some styles) are not shown.
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        // Tool buttons are left out because their icons were compared above, and hidden buttons
        // may stay of the stock kind. What remains visible has to be a CapsuleButton.
        if (button->isVisible() && !qobject_cast<const QToolButton*>(button)) {
            EXPECT_TRUE(qobject_cast<const CapsuleButton*>(button)) << button->text().toStdString();
        }
    }
    dialog->reject();
}

TEST(ThemedDialogs, TheFolderDialogAnswersTheChosenFolder) {
    // The process id keeps two runs at the same time from sharing, and removing, one folder.
    const std::string root =
        std::filesystem::temp_directory_path() / ("stackyard-chooser-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root + "/Notes");
    ThemedFolderChooser chooser(personPresentForDialogs);
    whenDialogShown<QFileDialog>([&](QFileDialog* dialog) {
        // Read-only follows from the request below, which leaves canCreateDirectories unset; the
        // save test sets it and expects the opposite.
        EXPECT_TRUE(dialog->testOption(QFileDialog::ReadOnly));  // no new folders here
        EXPECT_EQ(labelText(dialog, "folderChooserMessage"), QStringLiteral("Choose it to grant access, or Cancel."));
        EXPECT_EQ(dialog->findChild<CapsuleButton*>(QStringLiteral("folderChooserConfirm"))->text(),
                  QStringLiteral("Grant Access"));
        dialog->selectFile(QString::fromStdString(root + "/Notes"));
        // QFileDialog declares accept as protected, so it is invoked by name through the
        // meta-object. Queued, it runs only after this lambda has returned to the dialog's event
        // loop.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    // The message becomes the label and the prompt the confirm button's text, both checked in the
    // lambda above. The answer is the selected folder's full path, not its name alone.
    EXPECT_EQ(chooser.chooseFolderAndWait(
                  {.prompt = "Grant Access", .message = "Choose it to grant access, or Cancel.", .directory = root}),
              root + "/Notes");

    // Cancel has to give an empty optional, not the directory in which the dialog was opened.
    whenDialogShown<QFileDialog>(
        [](QFileDialog* dialog) { dialog->findChild<CapsuleButton*>(QStringLiteral("folderChooserCancel"))->click(); });
    EXPECT_FALSE(chooser.chooseFolderAndWait({.prompt = "Grant Access", .directory = root}));
    std::filesystem::remove_all(root);
}

// Asked for no particular place (Add folder…, Add location…), the dialog opens in the home
// folder, not in the folder the app was started from.
TEST(ThemedDialogs, TheFolderDialogOpensInTheHomeFolderByDefault) {
    // Were the current folder the home folder, the comparison at the end could not tell which of
    // the two the dialog had picked.
    ASSERT_NE(QDir::currentPath().toStdString(), homeFolder());
    ThemedFolderChooser chooser(personPresentForDialogs);
    QString opened;
    whenDialogShown<QFileDialog>([&](QFileDialog* dialog) {
        // Read while the dialog is still open; rejecting it ends the blocking call below, after
        // which the dialog may be gone.
        opened = dialog->directory().absolutePath();
        dialog->reject();
    });
    EXPECT_FALSE(chooser.chooseFolderAndWait({.prompt = "Add Folder"}));
    EXPECT_EQ(opened.toStdString(), homeFolder());
}

TEST(ThemedDialogs, TheFolderDialogNamesANewFolderToSave) {
    const std::string root = std::filesystem::temp_directory_path() / ("stackyard-saver-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    ThemedFolderChooser chooser(personPresentForDialogs);
    whenDialogShown<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_FALSE(dialog->testOption(QFileDialog::ReadOnly));
        // Return accepts the offered name: the directory root and the selectedName "Stackyard"
        // give root + "/Stackyard" as the answer.
        QTest::keyClick(dialog, Qt::Key_Return);  // the name as offered
    });
    EXPECT_EQ(chooser.chooseFolderAndWait({.prompt = "Create",
                                           .directory = root,
                                           .selectedName = "Stackyard",
                                           .canCreateDirectories = true,
                                           .mode = FolderChooserMode::save}),
              root + "/Stackyard");
    EXPECT_FALSE(std::filesystem::exists(root + "/Stackyard"));  // making it is the caller's business
    std::filesystem::remove_all(root);
}

// Asked without blocking, each dialog is window-modal over the window that asked, and its answer
// comes once it closes, after the call has returned.
TEST(ThemedDialogs, DialogsAskedWithoutBlockingBelongToTheWindowThatAskedAndAnswerLater) {
    QWidget host;
    host.show();

    ThemedFolderChooser chooser(personPresentForDialogs);
    // Two optionals tell three states apart: the outer is empty while there is no answer, the
    // inner is empty after Cancel, and both are filled when a folder was chosen.
    std::optional<std::optional<std::string>> folder;
    chooser.chooseFolder({.prompt = "Use Folder", .canCreateDirectories = true, .hostWindow = &host},
                         [&](const std::optional<std::string>& chosen) { folder = chosen; });
    // Found without a wait, so chooseFolder has to have the dialog on screen before it returns.
    auto* fileDialog = shownDialogOf<QFileDialog>();
    ASSERT_NE(fileDialog, nullptr);
    EXPECT_EQ(fileDialog->parentWidget(), &host);
    EXPECT_EQ(fileDialog->windowModality(), Qt::WindowModal);
    EXPECT_FALSE(folder) << "no answer before the dialog closes";
    fileDialog->reject();
    // No events are processed in between, so the completion has to run before reject returns.
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, std::nullopt);

    ThemedUserPrompter prompter(personPresentForDialogs);
    // Starts empty, so that an answer not yet given differs from false, which is the answer of
    // Cancel.
    std::optional<bool> confirmed;
    prompter.confirm({.title = "Remove Notes?", .confirmTitle = "Remove", .hostWindow = &host},
                     [&](bool answer) { confirmed = answer; });
    auto* question = shownDialogOf<QuestionWindow>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->parentWidget(), &host);
    EXPECT_EQ(question->windowModality(), Qt::WindowModal);
    EXPECT_FALSE(confirmed);
    question->confirmButton()->click();
    EXPECT_EQ(confirmed, std::optional<bool>(true));
}

namespace {

// Used in the place of shownDialogOf alone because the chooser may appear only after its call has
// returned. A timeout records a failure and returns null, so callers check the pointer before they
// use it.
ApplicationChooserWindow* waitForApplicationChooser() {
    ApplicationChooserWindow* window = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (window = shownDialogOf<ApplicationChooserWindow>()) != nullptr; }));
    return window;
}

}  // namespace

TEST(ThemedDialogs, TheApplicationChooserFiltersAndAnswersTheDesktopFile) {
    ThemedApplicationChooser chooser(personPresentForDialogs);
    std::optional<std::string> chosen;
    bool answered = false;
    chooser.chooseApplication({.title = "Open With", .prompt = "Open", .message = "Open “web” with:"},
                              [&](std::optional<std::string> application) {
                                  answered = true;
                                  chosen = std::move(application);
                              });
    ApplicationChooserWindow* window = waitForApplicationChooser();
    ASSERT_TRUE(window);
    EXPECT_EQ(labelText(window, "chooserTitle"), QStringLiteral("Open With"));
    EXPECT_EQ(labelText(window, "chooserMessage"), QStringLiteral("Open “web” with:"));
    EXPECT_EQ(window->chooseButton()->text(), QStringLiteral("Open"));
    QListWidget* list = window->list();
    // These are the four entries main writes, sorted by name: Browser at 0, Editor at 1, the name
    // with the marks at 2 and the one with the override at 3. A new entry in main shifts these
    // rows.
    ASSERT_EQ(list->count(), 4);
    // Names past any sense show as their display text, bounded before the list lays them out.
    EXPECT_EQ(list->item(2)->text().toStdString(), displayText(nameWithThousandsOfMarks()));
    EXPECT_EQ(list->item(3)->text().toStdString(), displayText(overriddenDesktopName));
    EXPECT_FALSE(window->chooseButton()->isEnabled()) << "nothing chosen yet";
    // "edit" matches "Editor" whatever the case and leaves the other three out.
    window->filterField()->setText(QStringLiteral("edit"));
    // Filtered rows are hidden and not removed, so row 0 is still "Browser" and row numbers stay
    // the same while the filter changes.
    EXPECT_TRUE(list->item(0)->isHidden());  // "Browser"
    EXPECT_TRUE(window->chooseButton()->isEnabled()) << "the one left is the one to choose";
    window->chooseButton()->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }));
    ASSERT_TRUE(chosen);
    // The answer is the path of the desktop file, not the name shown. Only its end is compared,
    // since the folder before it changes with the process id.
    EXPECT_TRUE(chosen->ends_with("/applications/editor.desktop")) << *chosen;
}

// The keyboard alone: Return with one application left picks it; Down goes into the list.
TEST(ThemedDialogs, TheApplicationChooserTakesTheKeyboard) {
    ThemedApplicationChooser chooser(personPresentForDialogs);
    std::vector<std::optional<std::string>> answers;
    // Opens a chooser and makes its window active, because the focus check below needs an active
    // window. The plain if stands in for ASSERT_TRUE, which cannot be used in a lambda that
    // returns a value; the callers assert on the pointer.
    const auto ask = [&] {
        chooser.chooseApplication(
            {.title = "Open With", .prompt = "Open"},
            [&](const std::optional<std::string>& application) { answers.push_back(application); });
        ApplicationChooserWindow* window = waitForApplicationChooser();
        if (window) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        }
        return window;
    };
    ApplicationChooserWindow* window = ask();
    ASSERT_TRUE(window);
    QTest::keyClicks(window->filterField(), "edit");
    // Return in the filter field is enough: with one row left, nothing has to be selected in the
    // list first.
    QTest::keyClick(window->filterField(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 1; }));
    ASSERT_TRUE(answers[0]);
    EXPECT_TRUE(answers[0]->ends_with("/applications/editor.desktop")) << *answers[0];

    window = ask();
    ASSERT_TRUE(window);
    // The first Down only moves the focus into the list, onto row 0, "Browser". The second goes on
    // to row 1, "Editor", and Return there answers with it.
    QTest::keyClick(window->filterField(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), window->list());
    EXPECT_EQ(window->list()->currentRow(), 0);
    QTest::keyClick(window->list(), Qt::Key_Down);
    QTest::keyClick(window->list(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 2; }));
    ASSERT_TRUE(answers[1]);
    EXPECT_TRUE(answers[1]->ends_with("/applications/editor.desktop")) << *answers[1];

    window = ask();
    ASSERT_TRUE(window);
    // Escape works from the filter field too and is still an answer: the completion runs with an
    // empty optional.
    QTest::keyClick(window->filterField(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 3; }));
    EXPECT_FALSE(answers[2]);
    // Gives a late second answer the chance to arrive before the count is checked.
    QApplication::processEvents();
    EXPECT_EQ(answers.size(), 3u) << "answered once each";
}

// Over the window that asked, the chooser is window-modal; a second request closes the first,
// whose caller hears that nothing was chosen.
TEST(ThemedDialogs, OneApplicationChooserIsOpenAtATime) {
    QWidget host;
    host.show();
    ThemedApplicationChooser chooser(personPresentForDialogs);
    std::vector<std::optional<std::string>> first, second;
    // Each request fills a vector of its own, so the checks show which caller was answered and how
    // often.
    chooser.chooseApplication({.title = "Add", .hostWindow = &host},
                              [&](const std::optional<std::string>& application) { first.push_back(application); });
    chooser.chooseApplication({.title = "Open With", .hostWindow = &host},
                              [&](const std::optional<std::string>& application) { second.push_back(application); });
    // The first caller has been answered by the time the second request returns, with no event
    // loop turn in between.
    EXPECT_EQ(first, std::vector<std::optional<std::string>>{std::nullopt});
    // Carries out pending deleteLater calls, so that a closed first window is gone before the
    // widgets are searched.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<QDialog*> shown;
    // Searches for QDialog in general and not for the chooser's type, so that a leftover dialog of
    // another kind would be counted too.
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) shown.push_back(dialog);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->windowTitle(), QStringLiteral("Open With"));
    EXPECT_EQ(shown[0]->parentWidget(), &host);
    EXPECT_EQ(shown[0]->windowModality(), Qt::WindowModal);
    shown[0]->reject();
    EXPECT_EQ(second, std::vector<std::optional<std::string>>{std::nullopt});
    // Closing the second chooser must not answer the first caller again.
    EXPECT_EQ(first.size(), 1u);
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Has to come before the QApplication below, which picks its platform plugin when it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The file dialogs keep their history in Qt's settings: in a home of the test's own.
    const stackyard::test::TempHome home;
    // Applications of the test's own, and nothing of the machine's.
    const std::filesystem::path desktop =
        std::filesystem::temp_directory_path() / ("stackyard-desktop-" + std::to_string(::getpid()));
    std::filesystem::create_directories(desktop / "data/applications");
    // Stays empty: with XDG_DATA_DIRS pointing here, the machine's own applications do not get
    // into the chooser's list.
    std::filesystem::create_directories(desktop / "system");
    // The first of each pair becomes the file's name and the second the name shown, so choosing
    // "Editor" answers with a path ending in editor.desktop.
    for (const auto& [id, name] : {std::pair<std::string, std::string>{"browser", "Browser"},
                                   {"editor", "Editor"},
                                   {"marks", nameWithThousandsOfMarks()},
                                   {"override", overriddenDesktopName}}) {
        std::ofstream entry(desktop / "data/applications" / (id + ".desktop"));
        entry << "[Desktop Entry]\nType=Application\nName=" << name << "\nExec=/bin/true %F\n";
    }
    ::setenv("XDG_DATA_HOME", (desktop / "data").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (desktop / "system").c_str(), 1);
    // Built after the home, the desktop entries and the variables are in place, so nothing the
    // application reads at its start comes from the machine's own settings.
    QApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
    // Runs after failed tests too, since RUN_ALL_TESTS reports failures through its result, which
    // is kept for the exit code.
    std::filesystem::remove_all(desktop);
    return result;
}
