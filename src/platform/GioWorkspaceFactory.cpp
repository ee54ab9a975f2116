// The one entry of libstackyard-gio.so (GioWorkspaceModule.hpp).
#include "platform/GioWorkspace.hpp"

extern "C" __attribute__((visibility("default"))) stackyard::Workspace* stackyard_create_gio_workspace() {
    return new stackyard::GioWorkspace();
}
