#pragma once
// Every platform service of the launcher state as a fake, in one bundle: for tests and
// benchmarks that drive the state without a desktop.
#include "platform/FakeApplicationChooser.hpp"
#include "platform/FakeClipboard.hpp"
#include "platform/FakeFolderAccess.hpp"
#include "platform/FakeFolderChooser.hpp"
#include "platform/FakeTrash.hpp"
#include "platform/FakeUserPrompter.hpp"
#include "platform/FakeWorkspace.hpp"
#include "platform/ManualScheduler.hpp"
#include "state/AppServices.hpp"

namespace stackyard {

struct FakeAppServices {
    ManualScheduler scheduler;
    FakeFolderAccess folderAccess;
    FakeFolderChooser folderChooser;
    FakeUserPrompter prompter;
    FakeTrash trash;
    FakeWorkspace workspace;
    FakeApplicationChooser applicationChooser;
    FakeClipboard clipboard;

    AppServices services() {
        return {.scheduler = scheduler,
                .folderAccess = folderAccess,
                .folderChooser = folderChooser,
                .prompter = prompter,
                .trash = trash,
                .workspace = workspace,
                .applicationChooser = applicationChooser,
                .clipboard = clipboard};
    }
};

}  // namespace stackyard
