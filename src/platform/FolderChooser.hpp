#pragma once
// Asks the person to choose one folder, in a modal dialog. The dialog belongs to the views;
// the launcher state only sees this interface.
#include <functional>
#include <optional>
#include <string>

namespace stackyard {

// `open` picks a folder that exists; `save` names a new one (typed into the dialog's name
// field), which the caller creates: the path answered need not exist yet.
enum class FolderChooserMode { open, save };

struct FolderChooserOptions {
    std::string prompt;                    // the text of the confirming button
    std::string message;                   // the line that says what the folder is for
    std::optional<std::string> directory;  // where the dialog opens; nothing: the home folder
    // open: the entry of `directory` to preselect; save: the name the name field starts with
    std::optional<std::string> selectedName;
    bool showsHiddenFiles = false;
    bool canCreateDirectories = false;
    FolderChooserMode mode = FolderChooserMode::open;
    // The window the dialog belongs to (a QWidget* in the Qt chooser), so that it stays above
    // that window, even a panel kept on top; nothing: a window of its own.
    void* hostWindow = nullptr;

    bool operator==(const FolderChooserOptions&) const = default;
};

class FolderChooser {
public:
    // Receives the chosen (or, to save, the named) folder's absolute path, or nothing when the
    // person cancelled (or no person can be asked).
    using Completion = std::function<void(std::optional<std::string> folder)>;

    virtual ~FolderChooser() = default;
    // Shows the dialog without blocking; `done` runs once, when it closes. Views ask this
    // way: a view may be drawn anew while the dialog is open, and nothing of it may be on the
    // stack then.
    virtual void chooseFolder(const FolderChooserOptions& options, Completion done) = 0;
    // Blocks until the person answers. For the mailbox, which answers each request before it
    // reads the next.
    virtual std::optional<std::string> chooseFolderAndWait(const FolderChooserOptions& options) = 0;
    // Closes the dialog `chooseFolderAndWait` has open as its Cancel would, when the one who
    // asked no longer waits; nothing when none is open.
    virtual void dismiss() {}
};

}  // namespace stackyard
