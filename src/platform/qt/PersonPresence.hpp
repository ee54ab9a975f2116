#pragma once

namespace stackyard {

// Whether the app's dialogs can reach a person: false on the offscreen and minimal platforms
// the app runs on when started without a display. Dialogs then answer as Cancel would, at
// once, instead of waiting for a window nobody sees.
bool canAskThePerson();

}  // namespace stackyard
