#pragma once
// The Exec line of a desktop entry made into the argument vector of one launch, with its field
// codes filled in the way GIO fills them: each value is quoted for the shell before the line
// is split, so a path stays one argument and its text is never read as shell syntax. A code
// inside a quoted word (`sh -c "open %f"`) stands in text that a shell will read again, and
// its value arrives there shell-quoted as well: whatever a folder is called, it is never run.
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

// The argument vector that starts the entry: the first file code takes every file (a code on
// its own makes one argument of each; a code inside a plain word joins the first file to the
// word's text, the others following as words of their own), later file codes and the
// deprecated codes give nothing, "%%" is "%". Without a file code the files come last.
// Nothing when the line is no valid Exec value (unbalanced quotes, a NUL, no program word, a
// program word made of a field code), or when a code inside a quoted word stands where a
// shell's reading of it cannot be told simply (after a lone backslash or a "$", in a comment,
// a here-document or a command substitution).
std::optional<std::vector<std::string>> expandExecLine(std::string_view exec, const ExecFields& fields);

// Whether a file code of the line stands inside a quoted or escaped word. GIO's own launch
// pastes its shell-quoted value there, which a single-quoted shell script then runs as code:
// such entries are launched through expandExecLine instead.
bool hasQuotedFileCode(std::string_view exec);

}  // namespace stackyard
