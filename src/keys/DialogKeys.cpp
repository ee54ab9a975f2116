/*
 * Both decisions rest on the arguments alone and keep no state, so each repeat of a held key is
 * judged afresh.
 */
#include "keys/DialogKeys.hpp"

#include "platform/MacKeyCodes.hpp"

namespace stackyard {

DialogKey defaultAnswerKey(const RoutedKey& key, bool focusAnswersKey, bool canAnswer) {
    const bool plain = (key.press.qtModifiers & ~QtModifier::keypad) == 0;
    if (key.isRelease() || !key.isReturn() || !plain || !canAnswer) return DialogKey::pass;
    // Tested before the focus, so a held Return is swallowed even where a focused button would
    // take the first press.
    if (key.isRepeat()) return DialogKey::swallow;
    return focusAnswersKey ? DialogKey::pass : DialogKey::answer;
}

DialogKey filteredListKey(const RoutedKey& key, FilteredListFocus focus) {
    if (key.isRelease() || focus == FilteredListFocus::elsewhere) return DialogKey::pass;
    if (focus == FilteredListFocus::filter && key.is(MacKeyCodes::downArrow)) return DialogKey::enterList;
    if (key.isReturn() && !key.isRepeat()) return DialogKey::answer;
    return DialogKey::pass;
}

}  // namespace stackyard
