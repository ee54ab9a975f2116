/*
 * Reads the desktop's animation switch and passes its changes to the observer; `settings_` stays
 * null when any step of the constructor's lookup fails, and the other methods take that as no
 * setting.
 */
#include "platform/GSettingsMotionPreference.hpp"

#include <gio/gio.h>

namespace stackyard {

GSettingsMotionPreference::GSettingsMotionPreference() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source) return;
    // TRUE searches the parent sources too; the default source itself is borrowed and not
    // released.
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, schemaID, TRUE);
    if (!schema) return;
    const bool hasKey = g_settings_schema_has_key(schema, animationsKey);
    g_settings_schema_unref(schema);
    if (!hasKey) return;
    settings_ = g_settings_new(schemaID);
    handler_ = g_signal_connect(settings_, "changed::enable-animations",
                                G_CALLBACK(&GSettingsMotionPreference::changed), this);
}

GSettingsMotionPreference::~GSettingsMotionPreference() {
    if (!settings_) return;
    // The handler carries `this`, so it goes before the reference: someone else may keep the
    // settings object alive.
    g_signal_handler_disconnect(settings_, handler_);
    g_object_unref(settings_);
}

bool GSettingsMotionPreference::reducesMotion() const {
    if (!settings_) return motionIsReduced(std::nullopt);
    return motionIsReduced(g_settings_get_boolean(settings_, animationsKey) != FALSE);
}

void GSettingsMotionPreference::changed(GSettings*, const char*, void* self) {
    auto* preference = static_cast<GSettingsMotionPreference*>(self);
    if (preference->observer_) preference->observer_(preference->reducesMotion());
}

}  // namespace stackyard
