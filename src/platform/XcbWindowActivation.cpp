/*
 * Moves the input focus and sets taskbar hints on X11, through the window manager when one runs
 * and directly on the server otherwise. hasWindowManager makes that choice afresh on each call
 * that needs it, so a manager may come or go between calls. Nothing is kept here: atoms are looked
 * up each time, and every lookup or property read blocks for a reply. Requests that only write are
 * flushed before the public functions return.
 */
#include "platform/XcbWindowActivation.hpp"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace stackyard::XcbWindowActivation {

namespace {

// xcb hands out replies from malloc, so they are released with free; a failed request gives null,
// for which the deleter is not run.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The 0 (only_if_exists) makes the server create a name it does not know yet, so NONE comes back
// only when the request itself fails.
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// Reads one 32-bit item. The value length is in bytes, so less than 4 means that the property is
// empty; a missing property fails the type test before that.
std::optional<xcb_window_t> windowProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1),
                               nullptr),
        &std::free);
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

void sendToRoot(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                const std::uint32_t (&data)[5]) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    for (int i = 0; i < 5; ++i) message.data.data32[i] = data[i];
    // This mask delivers the message to the clients that watch the root's children, the window
    // manager among them. The flush is left to the caller.
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
}

}  // namespace

bool hasWindowManager(xcb_connection_t* connection, xcb_window_t root) {
    // The window manager names a window of its own on the root, and the same one on itself.
    const xcb_atom_t check = atom(connection, "_NET_SUPPORTING_WM_CHECK");
    if (check == XCB_ATOM_NONE) return false;
    const auto child = windowProperty(connection, root, check);
    if (!child || *child == XCB_NONE) return false;
    // A manager that died may leave its window's id on the root. The second read then finds no
    // window, or one that does not name itself, and the comparison fails.
    return windowProperty(connection, *child, check) == child;
}

void setInputFocus(xcb_connection_t* connection, xcb_window_t window, std::uint32_t timestamp) {
    // PARENT decides where the focus goes if the window later stops being viewable: to its closest
    // viewable ancestor.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, window, timestamp);
    xcb_flush(connection);
}

void activate(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, std::uint32_t timestamp) {
    // A user time of 0 tells a window manager not to focus the window when it is mapped, so an
    // unknown time is not written.
    if (timestamp != 0) {
        const xcb_atom_t userTime = atom(connection, "_NET_WM_USER_TIME");
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, userTime, XCB_ATOM_CARDINAL, 32, 1, &timestamp);
    }
    if (hasWindowManager(connection, root)) {
        // Source 1: an application acting on the person's request.
        sendToRoot(connection, root, window, atom(connection, "_NET_ACTIVE_WINDOW"), {1, timestamp, XCB_NONE, 0, 0});
        xcb_flush(connection);
    } else {
        // As of now: nobody but the app hands out the focus here, and the server may have moved
        // it since the person's action (a window of the app that had it went), which would make
        // a request as of that action's time be ignored.
        setInputFocus(connection, window, XCB_CURRENT_TIME);
    }
}

std::optional<xcb_window_t> inputFocus(xcb_connection_t* connection) {
    Reply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    // None (0) and PointerRoot (1) are special values that name no window a caller could use.
    if (!reply || reply->focus == XCB_NONE || reply->focus == XCB_INPUT_FOCUS_POINTER_ROOT) return std::nullopt;
    return reply->focus;
}

// With a manager, one message changes both states. Otherwise the property is read, edited and
// written back, so the window's other states survive.
void setSkipTaskbar(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, bool skip, bool mapped) {
    const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipped[] = {atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                  atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    // A mapped window's states are the window manager's to change; without one, the property
    // is all a taskbar or pager would read.
    if (mapped && hasWindowManager(connection, root)) {
        // _NET_WM_STATE_REMOVE 0, _NET_WM_STATE_ADD 1.
        sendToRoot(connection, root, window, state, {skip ? 1u : 0u, skipped[0], skipped[1], 1, 0});
        xcb_flush(connection);
        return;
    }
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, 1024),
                               nullptr),
        &std::free);
    std::vector<xcb_atom_t> atoms;
    if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
        const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        atoms.assign(values, values + xcb_get_property_value_length(reply.get()) / 4);
    }
    // Both atoms are dropped first even when they are about to be added, so repeated calls leave
    // no duplicates.
    std::erase_if(atoms, [&](xcb_atom_t a) { return a == skipped[0] || a == skipped[1]; });
    if (skip) atoms.insert(atoms.end(), std::begin(skipped), std::end(skipped));
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(atoms.size()), atoms.data());
    xcb_flush(connection);
}

// Takes the time from the end of a startup id: in "app_TIME1234" the mark is found at 3, the
// digits start at 8 and the result is 1234. The last mark counts, should the text before it hold
// another.
std::optional<std::uint32_t> startupIdTime(const std::string& startupId) {
    const std::size_t at = startupId.rfind("_TIME");
    if (at == std::string::npos) return std::nullopt;
    const char* begin = startupId.data() + at + 5;
    const char* end = startupId.data() + startupId.size();
    std::uint32_t time = 0;
    const auto [next, error] = std::from_chars(begin, end, time);
    // The digits must run to the very end: "_TIME12x" stops early and gives nothing, as do an
    // empty number and one above 4294967295. Zero is refused because X11 reads it as the current
    // time.
    if (error != std::errc() || next == begin || next != end || time == 0) return std::nullopt;
    return time;
}

}  // namespace stackyard::XcbWindowActivation
