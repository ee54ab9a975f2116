#include "shell/DisplayConnectionWatch.hpp"

#include <QGuiApplication>

#include <glib.h>
#include <unistd.h>

#include <xcb/xcb.h>
#include <cstdlib>

namespace stackyard {

// A GLib source on the main context, ready once the connection has an error. It outranks
// Qt's own X11 source, and GLib dispatches only the highest ready priority in a turn, so the
// app reaches its orderly end before Qt ever handles the broken connection.
struct DisplayConnectionWatch::Source {
    GSource base;
    xcb_connection_t* connection;
    std::function<void()>* ended;
    bool told;
};

namespace {

gboolean isBroken(GSource* source, gint* timeout) {
    if (timeout) *timeout = -1;
    auto* watch = reinterpret_cast<DisplayConnectionWatch::Source*>(source);
    return xcb_connection_has_error(watch->connection) != 0;
}

gboolean checkBroken(GSource* source) { return isBroken(source, nullptr); }

gboolean tellEnded(GSource* source, GSourceFunc, gpointer) {
    auto* watch = reinterpret_cast<DisplayConnectionWatch::Source*>(source);
    // Told once; the source stays, still ready, so that Qt's source never runs after it.
    if (!watch->told) {
        watch->told = true;
        (*watch->ended)();
    }
    return G_SOURCE_CONTINUE;
}

GSourceFuncs sourceFunctions{.prepare = isBroken,
                             .check = checkBroken,
                             .dispatch = tellEnded,
                             .finalize = nullptr,
                             .closure_callback = {},
                             .closure_marshal = {}};

// The watch an exit from inside Qt finds; none once the watch is gone (the orderly end).
xcb_connection_t* exitingConnection = nullptr;
std::function<void()>* leaveAtExit = nullptr;

void leaveIfTheDisplayWentAway() {
    if (!exitingConnection || !xcb_connection_has_error(exitingConnection)) return;
    (*leaveAtExit)();
    // The rest of the exit would tear down windows over a dead connection.
    ::_exit(0);
}

}  // namespace

DisplayConnectionWatch::DisplayConnectionWatch(std::function<void()> ended, std::function<void()> leaveAtOnce) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    static const bool registered = std::atexit(leaveIfTheDisplayWentAway) == 0;
    if (registered) {
        exitingConnection = connection;
        leaveAtExit = new std::function<void()>(std::move(leaveAtOnce));
    }
    source_ = reinterpret_cast<Source*>(g_source_new(&sourceFunctions, sizeof(Source)));
    source_->connection = connection;
    source_->ended = new std::function<void()>(std::move(ended));
    source_->told = false;
    g_source_set_priority(&source_->base, G_PRIORITY_HIGH);
    g_source_attach(&source_->base, g_main_context_default());
}

DisplayConnectionWatch::~DisplayConnectionWatch() {
    if (!source_) return;
    exitingConnection = nullptr;
    delete leaveAtExit;
    leaveAtExit = nullptr;
    delete source_->ended;
    g_source_destroy(&source_->base);
    g_source_unref(&source_->base);
}

}  // namespace stackyard
