#pragma once
// What a row of the launcher list does, in one place for the mouse and the keyboard: a click
// on the row or on one of its controls, the second click of a double click, a right click,
// and Return with or without held keys. The list widget only finds which row and which of its
// controls the pointer hit; the window's keys hand Return here too, so a row never does one
// thing for a click and another for Return.
//
// A click on a project row selects it and its double click opens it with the application of
// plain Return; a click on any other row selects it and acts as plain Return does. Return with
// held keys opens a project with the application bound to them and does nothing elsewhere.
#include "core/KeyCombo.hpp"
#include "state/ListItem.hpp"
#include "theme/Geometry.hpp"

namespace stackyard {

class AppState;

// The part of a row that a click landed on. Only project rows have controls; the opening
// controls (open button, menu and the field of held keys) only while the row is selected.
enum class RowControl { row, folderChip, openButton, openMenu, heldKeys, actions };

struct RowTrigger {
    enum class Kind { click, secondClick, rightClick, returnKey };
    Kind kind = Kind::click;
    RowControl control = RowControl::row;  // clicks
    KeyCombo modifiers;                    // Return: the held keys
    RectF controlFrame;                    // the clicked control in window content coordinates
    PointF point;                          // a right click, in window content coordinates

    static RowTrigger click(RowControl control = RowControl::row, RectF frame = {}) {
        return {.kind = Kind::click, .control = control, .controlFrame = frame};
    }
    // The second press of a double click, on the row the first one pressed.
    static RowTrigger secondClick(RowControl control = RowControl::row) {
        return {.kind = Kind::secondClick, .control = control};
    }
    static RowTrigger rightClick(PointF point) { return {.kind = Kind::rightClick, .point = point}; }
    static RowTrigger returnKey(KeyCombo modifiers = {}) { return {.kind = Kind::returnKey, .modifiers = modifiers}; }
};

// What the widget still has to do after a row acted: show the menu of opening applications,
// which is a menu of the platform's own.
enum class RowFollowUp { none, showOpeningMenu };

// Activates `item` (taken by value: the row may be rebuilt away while it acts) for `trigger`.
RowFollowUp activateRow(AppState& state, ListItem item, const RowTrigger& trigger);

// Return on the launcher's list with the held keys: the selected row (or the row that stands
// in for a selection naming no row); with no row, the offer to add a first location.
void activateSelectedRow(AppState& state, KeyCombo modifiers);

}  // namespace stackyard
