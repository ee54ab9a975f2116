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
    menuRow,    // the title of a row of the app's own menus, bounded as a menu title
};

// The name cut to its first `maxCharacters` user-perceived characters (each of at most 32
// code points; "…" marks a cut), with control, bidirectional and invisible formatting
// characters shown as the command line shows them ("\n", "\u202E", "\u200B"), and isolated
// (FSI … PDI) when it holds right-to-left text, so that it never reorders the text around it.
// A menu title or row, one of the many a menu lays out at once, is cut to at most 60
// characters of at most 8 code points, 96 in all; a toolkit menu's title has its "&" doubled. Showing a shown text
// again changes nothing.
std::string displayText(std::string_view storedName, TextUse use = TextUse::label, std::size_t maxCharacters = 120);

// Qt reads a text as markup when the place showing it is told to, or when the text merely looks
// like markup (a label left as it is made, every tooltip, a message box's second line): a name
// such as "<h1>…" then shows as a heading, and "<img src=…>" has its file read, which on a named
// pipe waits for good. So a view shows every stored or outside text as plain text: a label
// showing one is set to Qt::PlainText, and where the toolkit gives no such choice, or a label
// needs markup of its own around the text, the shown text goes through one of these.

// The text with "&", "<", ">" and '"' written as entities, to stand inside markup.
std::string markupEscaped(std::string_view shownText);

// Markup that shows exactly the text's characters, for a place that reads markup when it sees
// it: in one line, white space kept as it is (a tooltip), or wrapped at spaces like a paragraph.
enum class MarkupLines { one, wrapped };
std::string plainTextMarkup(std::string_view shownText, MarkupLines lines = MarkupLines::one);

}  // namespace stackyard
