#pragma once
// The platform menus the launcher panel opens (a row's opening menu and its submenus) are windows of
// their own, placed by the toolkit within the screen. Kept here to the panel, as the designed
// menus are: each is moved left and up, when it opens, so that it lies inside the panel.
class QMenu;
class QWidget;

namespace stackyard {

// From now on `menu` and the submenus it holds open inside `panel` (a window).
void keepMenuInsidePanel(QMenu& menu, const QWidget& panel);

}  // namespace stackyard
