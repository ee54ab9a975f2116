/*
 * Builds the names of the request objects that portal calls answer on, from the bus connection and
 * a random token.
 */
#include "platform/qt/PortalRequest.hpp"

#include <QRandomGenerator>

namespace stackyard::portal {

QString newHandleToken() { return QStringLiteral("stackyard%1").arg(QRandomGenerator::global()->generate()); }

QString requestPath(const QDBusConnection& bus, const QString& handleToken) {
    // A unique name such as ":1.42" ends up as "1_42".
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return path + QStringLiteral("/request/%1/%2").arg(sender, handleToken);
}

}  // namespace stackyard::portal
