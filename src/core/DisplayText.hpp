#pragma once
// What a view shows of a stored name (a folder's, a location's, an application's): a bounded,
// harmless text, so that no name, however long or strange, can hold the GUI thread in layout
// or read as something it is not. The stored name itself never changes.
#include <cstddef>
#include <string>
#include <string_view>

namespace stackyard {

enum class TextUse {
    label,      // any text a view draws
    menuTitle,  // the title of a toolkit menu entry, where "&" would mark a mnemonic
};

// The name cut to its first `maxCharacters` user-perceived characters (each of at most 32
// code points; "…" marks a cut), with control and bidirectional formatting characters shown
// as the command line shows them ("\n", "\u202E"), and isolated (FSI … PDI) when it holds
// right-to-left text, so that it never reorders the text around it. For menu titles "&" is
// doubled. Showing a shown text again changes nothing.
std::string displayText(std::string_view storedName, TextUse use = TextUse::label, std::size_t maxCharacters = 120);

}  // namespace stackyard
