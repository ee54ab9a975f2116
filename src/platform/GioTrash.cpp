/*
 * Moves one item to the Trash through GIO, returning nothing on success and otherwise GIO's
 * message, copied before the error that owns it is freed.
 */
#include "platform/GioTrash.hpp"

#include <gio/gio.h>

namespace stackyard {

std::optional<std::string> GioTrash::trashItem(const std::string& path) {
    GFile* file = g_file_new_for_path(path.c_str());
    GError* error = nullptr;
    const bool trashed = g_file_trash(file, nullptr, &error);
    g_object_unref(file);
    if (trashed) return std::nullopt;
    std::string reason = error && error->message ? error->message : "The item could not be moved to the Trash.";
    if (error) g_error_free(error);
    return reason;
}

}  // namespace stackyard
