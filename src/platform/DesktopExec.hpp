#pragma once
// The Exec line of a desktop entry made into the argument vector of one launch, with its field
// codes filled in the way GIO fills them: each value is quoted for the shell before the line
// is split, so a path stays one argument and its text is never read as shell syntax. A code
// inside a quoted argument (`sh -c "open %f"`, `python3 -c '…%f…'`) would put a folder's name
// into text that a shell or script reads again, where no quoting is right for every reader:
// desktop entries may not put codes there, and such lines are refused.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stackyard {

// What the field codes stand for at one launch.
struct ExecFields {
    std::vector<std::string> files;  // %f %F %u %U: the paths (or URIs) handed over
    std::string name;                // %c: the entry's name
    std::string icon;                // %i: the entry's Icon value; "--icon <icon>" when set
    std::string location;            // %k: the desktop file
};

// Why the line cannot start its entry safely, completing "… because": it is no valid Exec value
// (unbalanced quotes, a NUL, no program word, a program word made of a field code), it holds
// more field codes than any real entry uses, or a field code stands inside a quoted or escaped
// argument or beside characters a shell gives meaning to. Nothing when it can. Time linear in
// the line's length.
std::optional<std::string> execLineRefusal(std::string_view exec);

// The argument vector that starts the entry: the first file code takes every file (a code on
// its own makes one argument of each; a code inside a plain word joins the first file to the
// word's text, the others following as words of their own), later file codes and the
// deprecated codes give nothing, "%%" is "%". Without a file code the files come last.
// Nothing when execLineRefusal refuses the line, or a file holds a NUL.
std::optional<std::vector<std::string>> expandExecLine(std::string_view exec, const ExecFields& fields);

}  // namespace stackyard
