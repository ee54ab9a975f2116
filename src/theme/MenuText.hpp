#pragma once
// Titles of the native menus (QMenu, QAction). Qt reads an "&" in them as the mark of a
// mnemonic: "Set icon & color…" would show as "Set icon  color…" and "R&D Projects" as "RD
// Projects" with an underlined D. Every title that reaches a native menu goes through
// `menuText`: the title as display text for a menu (core/DisplayText.hpp), bounded and with
// each "&" doubled so it shows as itself.
#include <QString>

#include <string_view>

namespace stackyard {

QString menuText(std::string_view title);

// What a menu shows of a title Qt holds: "&&" as "&", a lone mnemonic "&" left out.
QString shownMenuText(const QString& title);

}  // namespace stackyard
