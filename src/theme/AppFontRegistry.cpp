/*
 * Goes through the face names in table order and offers each existing file to Qt's font database,
 * sorting the names by outcome.
 */
#include "theme/AppFontRegistry.hpp"

#include <QFile>
#include <QFontDatabase>
#include <QtDebug>

#include "theme/AppFonts.hpp"
#include "theme/QtTheme.hpp"

namespace stackyard {

FontRegistration registerAppFonts(const QString& directory) {
    // The default directory is a Qt resource path, so this comes before the first lookup.
    ensureThemeResources();
    FontRegistration result;
    for (const std::string_view face : appFontFileNames) {
        const QString name = toQString(face);
        const QString path = directory + QLatin1Char('/') + name + QStringLiteral(".ttf");
        if (!QFile::exists(path)) continue;
        // Qt returns -1 on failure and an id from 0 up on success.
        if (QFontDatabase::addApplicationFont(path) < 0) {
            qWarning().noquote() << "AppFont: could not register " + name + ": the font file could not be read";
            result.failed << name;
            continue;
        }
        result.registered << name;
    }
    return result;
}

}  // namespace stackyard
