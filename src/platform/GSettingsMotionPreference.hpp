#pragma once
// The desktop's animation switch through GSettings. The schema is looked up first
// (g_settings_new aborts the process on a schema that is not installed); without it, or
// without the key, motion is on. Changes arrive through the GLib main context, which the
// app's event loop runs.
#include "platform/MotionPreference.hpp"

typedef struct _GSettings GSettings;

namespace stackyard {

class GSettingsMotionPreference : public MotionPreference {
public:
    static constexpr const char* schemaID = "org.gnome.desktop.interface";
    static constexpr const char* animationsKey = "enable-animations";

    GSettingsMotionPreference();
    ~GSettingsMotionPreference() override;
    GSettingsMotionPreference(const GSettingsMotionPreference&) = delete;
    GSettingsMotionPreference& operator=(const GSettingsMotionPreference&) = delete;

    bool reducesMotion() const override;
    void setObserver(Observer observer) override { observer_ = std::move(observer); }
    // Whether the schema with the key was found.
    bool hasSetting() const { return settings_ != nullptr; }

private:
    static void changed(GSettings* settings, const char* key, void* self);

    GSettings* settings_ = nullptr;
    unsigned long handler_ = 0;
    Observer observer_;
};

}  // namespace stackyard
