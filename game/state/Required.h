// game/state/Required.h — the state section a rule was handed, which it cannot work without.
//
// A rule's component changes the game state through a pointer the scene builder (or a test
// fixture) sets. A component that was never handed its section must not quietly keep a
// state of its own: the game and its save would never see what it did, and the next read
// would show what no one else sees. So a use without the section is refused, not crashed
// on: the caller is handed a blank section, set back to a new game's values on every call,
// so nothing written to it is kept and nothing read from it is left over from before.
#pragma once

#include <type_traits>

namespace game {

template <class Section>
Section& Required(Section* section) {
    if (section) return *section;
    static std::remove_const_t<Section> blank;
    blank = {};
    return blank;
}

}  // namespace game
