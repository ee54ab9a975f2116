/*
 * Doubles each "&" before a title goes to Qt, by way of displayText, and reverses that for titles
 * read back from Qt.
 */
#include "theme/MenuText.hpp"

#include "core/DisplayText.hpp"
#include "theme/QtTheme.hpp"

namespace stackyard {

QString menuText(std::string_view title) { return toQString(displayText(title, TextUse::menuTitle)); }

QString shownMenuText(const QString& title) {
    QString shown;
    shown.reserve(title.size());
    for (qsizetype i = 0; i < title.size(); ++i) {
        if (title[i] == QLatin1Char('&')) {
            // "A&&B" gives "A&B" and "&File" gives "File"; an "&" at the very end adds nothing.
            if (i + 1 < title.size() && title[i + 1] == QLatin1Char('&')) shown += QLatin1Char('&');
            ++i;
            if (i < title.size() && title[i] != QLatin1Char('&')) shown += title[i];
            continue;
        }
        shown += title[i];
    }
    return shown;
}

}  // namespace stackyard
