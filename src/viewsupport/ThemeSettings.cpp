/*
 * Sets the configured theme at once, then again whenever the bridge reports a change that includes
 * the configuration.
 */
#include "viewsupport/ThemeSettings.hpp"

#include "theme/ThemeResolver.hpp"
#include "viewsupport/StateBridge.hpp"

namespace stackyard {

void followThemeSettings(ThemeResolver& resolver, StateBridge& bridge) {
    const auto apply = [&resolver, &bridge] { resolver.setTheme(bridge.state().config().theme); };
    apply();
    // The resolver is the context object, so destroying either side ends the connection.
    QObject::connect(&bridge, &StateBridge::changed, &resolver, [apply](const StateFieldSet& fields) {
        if (fields.contains(StateField::config)) apply();
    });
}

}  // namespace stackyard
