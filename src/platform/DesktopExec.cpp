#include "platform/DesktopExec.hpp"

#include <glib.h>

#include <memory>

namespace stackyard {

namespace {

enum class Quoting { none, single, doubled };

// One word of the line as GLib's parser will cut it: where its text lies, and whether quotes
// or backslashes make part of it (then it is text for a shell, not a plain argument).
struct Word {
    std::size_t start = 0, end = 0;
    bool quoted = false;
};

// A "%" and its letter, with where it stands.
struct FieldCode {
    std::size_t at = 0;
    char letter = 0;
    Quoting quoting = Quoting::none;
    std::size_t word = 0;
};

struct ScannedLine {
    std::vector<Word> words;
    std::vector<FieldCode> codes;
};

bool isCodeLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '%'; }
bool isFileCode(char c) { return c == 'f' || c == 'F' || c == 'u' || c == 'U'; }

// Walks the line as g_shell_parse_argv tokenizes it (quotes, backslashes, comments that begin
// after a space or a line end, a backslash before a line end joining the lines), noting every
// field code outside comments and the word it belongs to.
ScannedLine scan(std::string_view line) {
    ScannedLine out;
    char state = 0;  // 0 outside quotes, or the quote, '\\' or '#' that is open
    bool oddBackslashes = false;
    std::optional<std::size_t> word;
    const auto extend = [&](std::size_t from, std::size_t to) {
        if (!word) {
            out.words.push_back({.start = from, .end = to});
            word = out.words.size() - 1;
        }
        out.words[*word].end = to;
    };
    for (std::size_t p = 0; p < line.size(); ++p) {
        const char c = line[p];
        if (state == '#') {
            // The comment takes everything up to and including the line end.
            if (c == '\n') state = 0;
        } else if (state == '\\') {
            if (c != '\n') {
                extend(p - 1, p + 1);
                out.words[*word].quoted = true;
            }
            state = 0;
        } else if ((state == 0 || state == '\'' || state == '"') && c == '%' && p + 1 < line.size() &&
                   isCodeLetter(line[p + 1])) {
            extend(p, p + 2);
            out.codes.push_back({.at = p,
                                 .letter = line[p + 1],
                                 .quoting = state == '\''  ? Quoting::single
                                            : state == '"' ? Quoting::doubled
                                                           : Quoting::none,
                                 .word = *word});
            oddBackslashes = false;
            ++p;
            continue;
        } else if (state == '\'' || state == '"') {
            if (c == state && !(state == '"' && oddBackslashes)) state = 0;
            extend(p, p + 1);
        } else if (c == '\n' || c == ' ' || c == '\t') {
            word.reset();
        } else if (c == '\'' || c == '"') {
            extend(p, p + 1);
            out.words[*word].quoted = true;
            state = c;
        } else if (c == '\\') {
            state = '\\';
        } else if (c == '#' && (p == 0 || line[p - 1] == ' ' || line[p - 1] == '\n')) {
            state = '#';
        } else {
            extend(p, p + 1);
        }
        oddBackslashes = c == '\\' && !oddBackslashes;
    }
    return out;
}

// A code that is a whole word of its own, outside quotes.
bool isAlone(const FieldCode& code, const Word& word) {
    return code.quoting == Quoting::none && !word.quoted && word.start == code.at && word.end == code.at + 2;
}

std::string shellQuoted(const std::string& text) {
    const std::unique_ptr<gchar, decltype(&g_free)> quoted(g_shell_quote(text.c_str()), g_free);
    return quoted.get();
}

std::string shellQuotedWords(const std::vector<std::string>& values) {
    std::string out;
    for (const auto& value : values) {
        if (!out.empty()) out += ' ';
        out += shellQuoted(value);
    }
    return out;
}

// Text that a single-quoted stretch of the line must hold to give `text` back.
std::string insideSingleQuotes(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out;
}

// The same for a double-quoted stretch: GLib's parser takes "\\" before these four back out.
std::string insideDoubleQuotes(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\' || c == '"' || c == '$' || c == '`') out += '\\';
        out += c;
    }
    return out;
}

// The text of the word before the code, as the program will receive it: the line's quotes and
// backslashes taken out as GLib's parser takes them out. Earlier codes count for nothing: what
// they put there leaves every quote as it found it.
std::string receivedText(std::string_view line, const Word& word, const std::vector<FieldCode>& codes,
                         const FieldCode& code) {
    std::string out;
    char quote = 0;
    auto next = codes.begin();
    for (std::size_t p = word.start; p < code.at; ++p) {
        while (next != codes.end() && next->at < p) ++next;
        if (next != codes.end() && next->at == p) {
            ++p;
            continue;
        }
        const char c = line[p];
        if (quote == '\'') {
            if (c == '\'')
                quote = 0;
            else
                out += c;
        } else if (quote == '"') {
            if (c == '"') {
                quote = 0;
            } else if (c == '\\' && p + 1 < code.at) {
                const char escaped = line[++p];
                if (std::string_view("\"\\$`\n").find(escaped) == std::string_view::npos) out += '\\';
                out += escaped;
            } else {
                out += c;
            }
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            if (p + 1 < code.at && line[p + 1] != '\n') out += line[p + 1];
            ++p;
        } else {
            out += c;
        }
    }
    return out;
}

// Where text put at the end of `script` lands when a POSIX shell reads it: outside quotes, or
// inside single or double quotes. Nothing where that cannot be told simply (after a lone
// backslash, in a comment, a here-document, a command substitution or an expansion), since a
// value there might be read as code.
enum class ShellSpot { plain, singleQuoted, doubleQuoted };

// Whether the unquoted character at `i` starts an expansion, a command substitution, a
// here-document or a comment.
bool startsCodeOrComment(std::string_view script, std::size_t i) {
    const char c = script[i];
    const bool last = i + 1 == script.size();
    if (c == '`') return true;
    if (c == '$') return last || std::string_view("({'\"").find(script[i + 1]) != std::string_view::npos;
    if (c == '<') return !last && script[i + 1] == '<';
    if (c == '#') return i == 0 || std::string_view(" \t\n;&|(){}").find(script[i - 1]) != std::string_view::npos;
    return false;
}

std::optional<ShellSpot> shellSpotAfter(std::string_view script) {
    ShellSpot spot = ShellSpot::plain;
    for (std::size_t i = 0; i < script.size(); ++i) {
        const char c = script[i];
        const bool last = i + 1 == script.size();
        if (spot == ShellSpot::singleQuoted) {
            if (c == '\'') spot = ShellSpot::plain;
            continue;
        }
        // Inside double quotes only the expansions count; a here-document or a comment is text.
        if ((c == '`' || c == '$') && startsCodeOrComment(script, i)) return std::nullopt;
        if (c == '\\') {
            if (last) return std::nullopt;
            ++i;
        } else if (spot == ShellSpot::doubleQuoted) {
            if (c == '"') spot = ShellSpot::plain;
        } else if (c == '\'') {
            spot = ShellSpot::singleQuoted;
        } else if (c == '"') {
            spot = ShellSpot::doubleQuoted;
        } else if (startsCodeOrComment(script, i)) {
            return std::nullopt;
        }
    }
    return spot;
}

// What the line holds in place of a code whose values are `values`. In a plain word that is
// the values shell-quoted, which the parser gives back as they are. A quoted or escaped word
// is text for a shell: there the values reach that shell as plain text where they stand
// (shell-quoted outside its quotes, escaped inside them), and the whole is then written for
// the line's own quoting. Nothing where the shell's reading cannot be told.
std::optional<std::string> codeText(std::string_view line, const ScannedLine& scanned, const FieldCode& code,
                                    const std::vector<std::string>& values) {
    const Word& word = scanned.words[code.word];
    if (code.quoting == Quoting::none && !word.quoted)
        return values.empty() && !isAlone(code, word) ? "''" : shellQuotedWords(values);
    std::string joined;
    for (const auto& value : values) joined += (joined.empty() ? "" : " ") + value;
    // A word that is nothing but the quoted code ("%f") is the value itself, as the entry meant.
    if (code.quoting != Quoting::none && word.start + 1 == code.at && word.end == code.at + 3)
        return code.quoting == Quoting::single ? insideSingleQuotes(joined) : insideDoubleQuotes(joined);

    const auto spot = shellSpotAfter(receivedText(line, word, scanned.codes, code));
    if (!spot) return std::nullopt;
    std::string text;
    switch (*spot) {
        case ShellSpot::plain: text = values.empty() ? "''" : shellQuotedWords(values); break;
        case ShellSpot::singleQuoted: text = insideSingleQuotes(joined); break;
        case ShellSpot::doubleQuoted: text = insideDoubleQuotes(joined); break;
    }
    switch (code.quoting) {
        case Quoting::single: return insideSingleQuotes(text);
        case Quoting::doubled: return insideDoubleQuotes(text);
        case Quoting::none: break;
    }
    return "'" + insideSingleQuotes(text) + "'";
}

std::optional<std::vector<std::string>> parsed(const std::string& line) {
    gint count = 0;
    gchar** words = nullptr;
    if (!g_shell_parse_argv(line.c_str(), &count, &words, nullptr)) return std::nullopt;
    std::vector<std::string> out(words, words + count);
    g_strfreev(words);
    return out;
}

}  // namespace

std::optional<std::vector<std::string>> expandExecLine(std::string_view exec, const ExecFields& fields) {
    if (exec.find('\0') != std::string_view::npos) return std::nullopt;
    for (const auto& file : fields.files)
        if (file.find('\0') != std::string::npos) return std::nullopt;
    // The program is a word of the entry's own: never one that a field code makes.
    const auto words = parsed(std::string(exec));
    if (!words || words->empty() || words->front().empty() || words->front().find('%') != std::string::npos)
        return std::nullopt;

    const ScannedLine scanned = scan(exec);
    std::string line;
    bool filesPlaced = false;
    std::size_t from = 0;
    for (const auto& code : scanned.codes) {
        line.append(exec.substr(from, code.at - from));
        from = code.at + 2;
        const Word& word = scanned.words[code.word];
        std::vector<std::string> values;
        switch (code.letter) {
            case '%': line += '%'; continue;
            case 'f':
            case 'F':
            case 'u':
            case 'U':
                if (!filesPlaced) values = fields.files;
                filesPlaced = true;
                break;
            case 'c':
                if (!fields.name.empty()) values = {fields.name};
                break;
            case 'k':
                if (!fields.location.empty()) values = {fields.location};
                break;
            case 'i':
                // Two arguments, so only where the code is a word of its own.
                if (!fields.icon.empty() && isAlone(code, word)) {
                    line += "--icon " + shellQuoted(fields.icon);
                    continue;
                }
                break;
            default: break;  // the deprecated codes, and letters that are no code, give nothing
        }
        const auto text = codeText(exec, scanned, code, values);
        if (!text) return std::nullopt;
        line += *text;
    }
    line.append(exec.substr(from));
    // A line end closes a comment the line may end in.
    if (!filesPlaced && !fields.files.empty()) line += "\n" + shellQuotedWords(fields.files);

    auto argv = parsed(line);
    if (!argv || argv->empty() || argv->front() != words->front()) return std::nullopt;
    return argv;
}

bool hasQuotedFileCode(std::string_view exec) {
    const ScannedLine scanned = scan(exec);
    for (const auto& code : scanned.codes)
        if (isFileCode(code.letter) && (code.quoting != Quoting::none || scanned.words[code.word].quoted)) return true;
    return false;
}

}  // namespace stackyard
