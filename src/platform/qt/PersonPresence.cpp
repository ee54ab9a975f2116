/*
 * Judges by Qt's platform name alone; an empty name, with no platform loaded, counts as nobody.
 */
#include "platform/qt/PersonPresence.hpp"

#include <QGuiApplication>

namespace stackyard {

bool canAskThePerson() {
    const QString platform = QGuiApplication::platformName();
    return !platform.isEmpty() && platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

}  // namespace stackyard
