#pragma once
// Registers the app's eight font files for this process, once, before any window exists.
#include <QString>
#include <QStringList>

namespace stackyard {

struct FontRegistration {
    QStringList registered;  // face names, in registration order
    QStringList failed;      // files that exist but were refused (each logged once)
};

// Registers "<face name>.ttf" from `directory` (the embedded fonts by default) for each face
// in order. A missing file is skipped silently; a refused one is logged as
// "AppFont: could not register <name>: <reason>" and the rest still register.
FontRegistration registerAppFonts(const QString& directory = QStringLiteral(":/fonts"));

}  // namespace stackyard
