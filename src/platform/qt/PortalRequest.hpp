#pragma once
// What every call to the desktop portal shares: its bus name and object, and the request
// object a call answers on (org.freedesktop.portal.Request, whose Response signal carries the
// answer once the person has given it).
#include <QDBusConnection>
#include <QString>

namespace stackyard::portal {

inline const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
inline const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

// A fresh handle token: the last element of a request's object path.
QString newHandleToken();
// The request object a call made with `handleToken` answers on: the sender's unique name
// without its colon, dots made underscores, and the token.
QString requestPath(const QDBusConnection& bus, const QString& handleToken);

}  // namespace stackyard::portal
