#include "platform/GioWorkspaceModule.hpp"

#include <dlfcn.h>

namespace stackyard {

std::unique_ptr<Workspace> loadGioWorkspace(const std::string& folder, std::string* error) {
    const std::string path = (folder.empty() || folder.back() == '/' ? folder : folder + "/") + gioWorkspaceLibraryName;
    // Loaded once and kept for the life of the process: its code runs behind the workspace.
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        if (error) *error = ::dlerror();
        return nullptr;
    }
    using Factory = Workspace* (*)();
    const auto factory = reinterpret_cast<Factory>(::dlsym(library, gioWorkspaceFactoryName));
    if (!factory) {
        if (error) *error = ::dlerror();
        return nullptr;
    }
    return std::unique_ptr<Workspace>(factory());
}

}  // namespace stackyard
