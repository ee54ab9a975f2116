// The app's services on the Qt event loop, offscreen: the scheduler, the dialogs (which must
// answer at once, as Cancel, when nobody can see them) and the clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include <unistd.h>

#include "core/DisplayText.hpp"
#include "core/Paths.hpp"
#include "platform/qt/PersonPresence.hpp"
#include "platform/qt/QtApplicationChooser.hpp"
#include "platform/qt/QtClipboard.hpp"
#include "platform/qt/QtFolderChooser.hpp"
#include "platform/qt/QtScheduler.hpp"
#include "platform/qt/QtUserPrompter.hpp"
#include "support/PipeWatch.hpp"
#include "support/ShownText.hpp"
#include "support/TestEnvironment.hpp"

using namespace stackyard;
using namespace std::chrono_literals;

TEST(QtScheduler, PostedTasksRunInOrderAfterTheCurrentEvent) {
    QtScheduler scheduler;
    std::vector<int> ran;
    scheduler.post([&] { ran.push_back(1); });
    TaskHandle cancelled = scheduler.post([&] { ran.push_back(2); });
    scheduler.post([&] {
        ran.push_back(3);
        scheduler.post([&] { ran.push_back(4); });
    });
    cancelled.cancel();
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran.size() == 3; }, 2000));
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
}

TEST(QtScheduler, DelayedTasksWaitAtLeastTheirDelayOnTheSteadyClock) {
    QtScheduler scheduler;
    const auto start = scheduler.now();
    std::optional<Scheduler::Clock::time_point> ranAt;
    scheduler.after(30ms, [&] { ranAt = scheduler.now(); });
    QCoreApplication::processEvents();
    EXPECT_FALSE(ranAt);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ranAt.has_value(); }, 5000));
    EXPECT_GE(*ranAt - start, 30ms);
}

TEST(QtScheduler, TasksOfAGoneSchedulerNeverRun) {
    bool ran = false;
    {
        QtScheduler scheduler;
        scheduler.post([&] { ran = true; });
    }
    QTest::qWait(20);
    EXPECT_FALSE(ran);
}

TEST(QtDialogs, WithoutADisplayEveryDialogAnswersAsCancel) {
    ASSERT_FALSE(canAskThePerson());
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(QtFolderChooser().chooseFolderAndWait({.prompt = "Grant Access", .message = "Choose it"}));
    EXPECT_FALSE(QtUserPrompter().confirmAndWait({.title = "Remove?", .confirmTitle = "Remove", .destructive = true}));
    EXPECT_LT(timer.elapsed(), 1000);

    // The application chooser answers later, never from inside the call.
    QtApplicationChooser chooser;
    int answers = 0;
    std::optional<std::string> chosen = "unset";
    chooser.chooseApplication({.title = "Open With"}, [&](std::optional<std::string> application) {
        ++answers;
        chosen = std::move(application);
    });
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return answers == 1; }, 2000));
    EXPECT_FALSE(chosen);
}

namespace {

bool personPresent() { return true; }

// Two desktop entries' names that no view may show raw: thousands of marks on one letter, and a
// right-to-left override. Both sort after "Editor".
std::string xWithMarks() {
    std::string name = "x";
    for (int i = 0; i < 10000; ++i) name += "\u0301";
    return name;
}
const std::string overriddenName = "z exe\u202Etxt.sh";

// Acts on the first visible top-level widget of type T once it shows, from the loop of the
// modal dialog that runs meanwhile.
template <typename T>
void whenShown(std::function<void(T*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<T*>(widget); dialog && dialog->isVisible()) {
                timer->stop();
                timer->deleteLater();
                act(dialog);
                return;
            }
    });
    timer->start();
}

}  // namespace

TEST(QtDialogs, TheConfirmationDefaultsToCancel) {
    const PromptOptions options{
        .title = "Remove Code?", .message = "It stays on disk.", .confirmTitle = "Remove Root", .destructive = true};
    QtUserPrompter prompter(personPresent);
    whenShown<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->text(), QStringLiteral("Remove Code?"));
        EXPECT_EQ(test::shownCharacters(box->informativeText(), Qt::AutoText), QStringLiteral("It stays on disk."));
        EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("Cancel"));
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_FALSE(prompter.confirmAndWait(options));

    whenShown<QMessageBox>([](QMessageBox* box) {
        for (QAbstractButton* button : box->buttons())
            if (button->text() == QStringLiteral("Remove Root")) button->click();
    });
    EXPECT_TRUE(prompter.confirmAndWait(options));
}

// A question names locations and folders as they are called: markup in a name shows as its
// characters, and an image it names is never read (a named pipe there would hold the app).
TEST(QtDialogs, TheQuestionShowsNamesAsTheirCharacters) {
    const test::TempDir dir;
    test::PipeWatch pipe(dir / "pipe");
    ASSERT_TRUE(pipe.made());
    const std::string spoof = "<h1><font color=red>SPOOF", image = "<img src=\"" + pipe.path() + "\">";
    QtUserPrompter prompter(personPresent);
    whenShown<QMessageBox>([&](QMessageBox* box) {
        box->grab();
        EXPECT_TRUE(test::showsCharacters(*box, QString::fromStdString("Remove the root " + spoof + "?")));
        EXPECT_TRUE(test::showsCharacters(*box, QString::fromStdString(spoof + " stays on disk.")));
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_FALSE(prompter.confirmAndWait({.title = "Remove the root " + spoof + "?",
                                          .message = image + " and " + spoof + " stays on disk.",
                                          .confirmTitle = "Remove Root",
                                          .destructive = true}));
    EXPECT_FALSE(pipe.opened());
}

// When the command that asked stops waiting, the app closes the open question as Cancel would.
TEST(QtDialogs, AnOpenQuestionIsDismissedAsCancelled) {
    QtUserPrompter prompter(personPresent);
    whenShown<QMessageBox>([&](QMessageBox*) { prompter.dismiss(); });
    EXPECT_FALSE(
        prompter.confirmAndWait({.title = "Remove Code?", .confirmTitle = "Remove Root", .destructive = true}));
    prompter.dismiss();  // none open: nothing happens

    QtFolderChooser chooser(personPresent);
    whenShown<QFileDialog>([&](QFileDialog*) { chooser.dismiss(); });
    EXPECT_FALSE(chooser.chooseFolderAndWait({.prompt = "Grant Access"}));
    chooser.dismiss();
}

TEST(QtDialogs, TheFolderChooserAnswersTheChosenFolder) {
    const std::string root =
        std::filesystem::temp_directory_path() / ("stackyard-chooser-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root + "/Notes");
    QtFolderChooser chooser(personPresent);
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_TRUE(dialog->testOption(QFileDialog::ReadOnly));  // no new folders here
        bool messageShown = false;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            messageShown |= label->text() == QStringLiteral("Choose it to grant access, or Cancel.");
        EXPECT_TRUE(messageShown);
        dialog->selectFile(QString::fromStdString(root + "/Notes"));
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    EXPECT_EQ(chooser.chooseFolderAndWait(
                  {.prompt = "Grant Access", .message = "Choose it to grant access, or Cancel.", .directory = root}),
              root + "/Notes");

    whenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(chooser.chooseFolderAndWait({.prompt = "Grant Access", .directory = root}));
    std::filesystem::remove_all(root);
}

// Asked for no particular place (Add folder…, Add location…), the dialog opens in the home
// folder, not in the folder the app was started from.
TEST(QtDialogs, TheFolderChooserOpensInTheHomeFolderByDefault) {
    ASSERT_NE(QDir::currentPath().toStdString(), homeFolder());
    QtFolderChooser chooser(personPresent);
    QString opened;
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        opened = dialog->directory().absolutePath();
        dialog->reject();
    });
    EXPECT_FALSE(chooser.chooseFolderAndWait({.prompt = "Add Folder"}));
    EXPECT_EQ(opened.toStdString(), homeFolder());
}

// Asked without blocking, each dialog is window-modal over the window that asked, and its answer
// comes once it closes, after the call has returned.
TEST(QtDialogs, DialogsAskedWithoutBlockingBelongToTheWindowThatAskedAndAnswerLater) {
    QWidget host;
    host.show();
    const auto shownDialog = [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) return dialog;
        return static_cast<QDialog*>(nullptr);
    };

    QtFolderChooser chooser(personPresent);
    std::optional<std::optional<std::string>> folder;
    chooser.chooseFolder({.prompt = "Use Folder", .canCreateDirectories = true, .hostWindow = &host},
                         [&](const std::optional<std::string>& chosen) { folder = chosen; });
    auto* fileDialog = qobject_cast<QFileDialog*>(shownDialog());
    ASSERT_NE(fileDialog, nullptr);
    EXPECT_EQ(fileDialog->parentWidget(), &host);
    EXPECT_EQ(fileDialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(fileDialog->labelText(QFileDialog::Accept), QStringLiteral("Use Folder"));
    EXPECT_FALSE(folder) << "no answer before the dialog closes";
    fileDialog->reject();
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, std::nullopt);

    QtUserPrompter prompter(personPresent);
    std::optional<bool> confirmed;
    prompter.confirm({.title = "Remove Notes?", .confirmTitle = "Remove", .hostWindow = &host},
                     [&](bool answer) { confirmed = answer; });
    auto* box = qobject_cast<QMessageBox*>(shownDialog());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parentWidget(), &host);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("Cancel"));
    EXPECT_FALSE(confirmed);
    for (QAbstractButton* button : box->buttons())
        if (button->text() == QStringLiteral("Remove")) button->click();
    EXPECT_EQ(confirmed, std::optional<bool>(true));

    // Nobody to ask: the answer is "no", in a later turn.
    QtUserPrompter nobody([] { return false; });
    nobody.confirm({.title = "Remove?"}, [&](bool answer) { confirmed = answer; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return confirmed == std::optional<bool>(false); }));
}

TEST(QtDialogs, TheFolderChooserNamesANewFolderToSave) {
    const std::string root = std::filesystem::temp_directory_path() / ("stackyard-saver-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    QtFolderChooser chooser(personPresent);
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_FALSE(dialog->testOption(QFileDialog::ReadOnly));
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);  // the name as offered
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

TEST(QtDialogs, TheApplicationChooserFiltersAndAnswersTheDesktopFile) {
    QtApplicationChooser chooser(personPresent);
    std::optional<std::string> chosen;
    bool answered = false;
    chooser.chooseApplication({.title = "Open With", .prompt = "Open"}, [&](std::optional<std::string> application) {
        answered = true;
        chosen = std::move(application);
    });
    QDialog* dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(widget); d && d->isVisible() && d->findChild<QListWidget*>())
                dialog = d;
        return dialog != nullptr;
    }));
    auto* list = dialog->findChild<QListWidget*>();
    ASSERT_EQ(list->count(), 4);
    // Names past any sense show as their display text, bounded before the list lays them out.
    EXPECT_EQ(list->item(2)->text().toStdString(), displayText(xWithMarks()));
    EXPECT_EQ(list->item(3)->text().toStdString(), displayText(overriddenName));
    dialog->findChild<QLineEdit*>()->setText(QStringLiteral("edit"));
    EXPECT_TRUE(list->item(0)->isHidden());  // "Browser"
    list->setCurrentRow(1);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }));
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(chosen->ends_with("/applications/editor.desktop")) << *chosen;
}

// The keyboard alone: Return with one application left picks it; Down goes into the list.
TEST(QtDialogs, TheApplicationChooserTakesTheKeyboard) {
    QtApplicationChooser chooser(personPresent);
    std::vector<std::optional<std::string>> answers;
    const auto ask = [&] {
        chooser.chooseApplication(
            {.title = "Open With", .prompt = "Open"},
            [&](const std::optional<std::string>& application) { answers.push_back(application); });
        QDialog* dialog = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(widget); d && d->isVisible() && d->findChild<QListWidget*>())
                    dialog = d;
            return dialog != nullptr;
        }));
        if (dialog) {
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        }
        return dialog;
    };
    QDialog* dialog = ask();
    ASSERT_TRUE(dialog);
    auto* filter = dialog->findChild<QLineEdit*>();
    QTest::keyClicks(filter, "edit");
    QTest::keyClick(filter, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 1; }));
    ASSERT_TRUE(answers[0]);
    EXPECT_TRUE(answers[0]->ends_with("/applications/editor.desktop")) << *answers[0];

    dialog = ask();
    ASSERT_TRUE(dialog);
    filter = dialog->findChild<QLineEdit*>();
    auto* list = dialog->findChild<QListWidget*>();
    QTest::keyClick(filter, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(list->currentRow(), 0);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 2; }));
    ASSERT_TRUE(answers[1]);
    EXPECT_TRUE(answers[1]->ends_with("/applications/editor.desktop")) << *answers[1];
    QApplication::processEvents();
    EXPECT_EQ(answers.size(), 2u) << "answered once";
}

// Over the window that asked, the chooser is window-modal; a second request closes the first,
// whose caller hears that nothing was chosen.
TEST(QtDialogs, OneApplicationChooserIsOpenAtATime) {
    QWidget host;
    host.show();
    QtApplicationChooser chooser(personPresent);
    std::vector<std::optional<std::string>> first, second;
    chooser.chooseApplication({.title = "Add", .hostWindow = &host},
                              [&](const std::optional<std::string>& application) { first.push_back(application); });
    chooser.chooseApplication({.title = "Open With", .hostWindow = &host},
                              [&](const std::optional<std::string>& application) { second.push_back(application); });
    EXPECT_EQ(first, std::vector<std::optional<std::string>>{std::nullopt});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<QDialog*> shown;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) shown.push_back(dialog);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->windowTitle(), QStringLiteral("Open With"));
    EXPECT_EQ(shown[0]->parentWidget(), &host);
    EXPECT_EQ(shown[0]->windowModality(), Qt::WindowModal);
    shown[0]->reject();
    EXPECT_EQ(second, std::vector<std::optional<std::string>>{std::nullopt});
    EXPECT_EQ(first.size(), 1u);
}

TEST(QtClipboard, ReplacesTheClipboardText) {
    QtClipboard clipboard;
    clipboard.setText("~/Code/web");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("~/Code/web"));
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The file dialogs keep their history in Qt's settings: in a home of the test's own.
    const stackyard::test::TempHome home;
    // Two applications of the test's own, and nothing of the machine's.
    const std::filesystem::path desktop =
        std::filesystem::temp_directory_path() / ("stackyard-desktop-" + std::to_string(::getpid()));
    std::filesystem::create_directories(desktop / "data/applications");
    std::filesystem::create_directories(desktop / "system");
    for (const auto& [id, name] : {std::pair<std::string, std::string>{"browser", "Browser"},
                                   {"editor", "Editor"},
                                   {"marks", xWithMarks()},
                                   {"override", overriddenName}}) {
        std::ofstream entry(desktop / "data/applications" / (id + ".desktop"));
        entry << "[Desktop Entry]\nType=Application\nName=" << name << "\nExec=/bin/true %F\n";
    }
    ::setenv("XDG_DATA_HOME", (desktop / "data").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (desktop / "system").c_str(), 1);
    QApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
    std::filesystem::remove_all(desktop);
    return result;
}
