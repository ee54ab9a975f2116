#pragma once
// The platform services the launcher state works through. The app hands in the Linux ones,
// tests hand in fakes; the state never reaches for a global.
#include "platform/ApplicationChooser.hpp"
#include "platform/Clipboard.hpp"
#include "platform/FolderAccess.hpp"
#include "platform/FolderChooser.hpp"
#include "platform/Scheduler.hpp"
#include "platform/Trash.hpp"
#include "platform/UserPrompter.hpp"
#include "platform/Workspace.hpp"

namespace stackyard {

// Every service must outlive the state it is given to.
struct AppServices {
    Scheduler& scheduler;
    FolderAccess& folderAccess;
    FolderChooser& folderChooser;
    UserPrompter& prompter;
    Trash& trash;
    Workspace& workspace;  // launches and reveals
    ApplicationChooser& applicationChooser;
    Clipboard& clipboard;
};

}  // namespace stackyard
