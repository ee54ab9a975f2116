#pragma once
// GioWorkspace lives in a library of its own (libstackyard-gio.so, beside the executable), so
// that the command line does not load GIO, GLib and what they pull in on every start: most
// commands never ask the desktop anything. It is loaded the first time a workspace is needed.
#include <memory>
#include <string>

#include "platform/Workspace.hpp"

namespace stackyard {

// The library's file name, and the one function it exports.
inline constexpr const char* gioWorkspaceLibraryName = "libstackyard-gio.so";
inline constexpr const char* gioWorkspaceFactoryName = "stackyard_create_gio_workspace";

// A GioWorkspace from the library in `folder` (the executable's folder); nothing, with the
// loader's reason in `error` when given, when the library cannot be loaded.
std::unique_ptr<Workspace> loadGioWorkspace(const std::string& folder, std::string* error = nullptr);

}  // namespace stackyard
