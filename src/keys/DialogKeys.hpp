#pragma once
// What a dialog's key handler does with a key before the dialog's focused control sees it,
// decided without a toolkit.
#include "keys/RoutedKey.hpp"

namespace stackyard {

enum class DialogKey { pass, answer, swallow, enterList };

// A dialog with a default answer (the question window, the folder dialog): Return or keypad
// Enter without modifiers gives the answer once, its repeats are swallowed. A focused control
// that answers the key itself (a button presses itself) keeps it, and with no answer to give
// (its button is dimmed) the key goes on.
DialogKey defaultAnswerKey(const RoutedKey& key, bool focusAnswersKey, bool canAnswer);

// A dialog with a filter field over a list (the application chooser): Down in the field moves
// into the list; Return or keypad Enter in either takes the list's current entry once, whatever
// is held; its repeats go on to the control. Elsewhere (the dialog's buttons) every key goes on.
enum class FilteredListFocus { filter, list, elsewhere };
DialogKey filteredListKey(const RoutedKey& key, FilteredListFocus focus);

}  // namespace stackyard
