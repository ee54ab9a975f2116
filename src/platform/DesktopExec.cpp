#include "platform/DesktopExec.hpp"

#include <glib.h>

#include <memory>
#include <optional>
#include <utility>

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
    // Right after a backslash that nothing before pairs, inside double quotes: whatever the code
    // puts there (or the quote after it, when it puts nothing) is what that backslash escapes.
    bool afterLoneBackslash = false;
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
class LineScanner {
public:
    explicit LineScanner(std::string_view line) : line_(line) {}

    ScannedLine scan() && {
        for (std::size_t p = 0; p < line_.size(); ++p) {
            const char c = line_[p];
            if (startsFieldCode(p)) {
                takeFieldCode(p);
                oddBackslashes_ = false;
                ++p;
                continue;
            }
            step(p);
            oddBackslashes_ = c == '\\' && !oddBackslashes_;
        }
        return std::move(out_);
    }

private:
    std::string_view line_;
    ScannedLine out_;
    char state_ = 0;  // 0 outside quotes, or the quote, '\\' or '#' that is open
    bool oddBackslashes_ = false;
    std::optional<std::size_t> word_;

    bool inQuotes() const { return state_ == '\'' || state_ == '"'; }

    // Codes count outside quotes and inside them, never in a comment or right after a backslash.
    bool startsFieldCode(std::size_t p) const {
        return (state_ == 0 || inQuotes()) && line_[p] == '%' && p + 1 < line_.size() && isCodeLetter(line_[p + 1]);
    }

    void takeFieldCode(std::size_t p) {
        extend(p, p + 2);
        out_.codes.push_back({.at = p,
                              .letter = line_[p + 1],
                              .quoting = quoting(),
                              .word = *word_,
                              .afterLoneBackslash = state_ == '"' && oddBackslashes_});
    }

    Quoting quoting() const {
        if (state_ == '\'') return Quoting::single;
        if (state_ == '"') return Quoting::doubled;
        return Quoting::none;
    }

    void extend(std::size_t from, std::size_t to) {
        if (!word_) {
            out_.words.push_back({.start = from, .end = to});
            word_ = out_.words.size() - 1;
        }
        out_.words[*word_].end = to;
    }

    void markQuoted() { out_.words[*word_].quoted = true; }

    void step(std::size_t p) {
        const char c = line_[p];
        if (state_ == '#') {
            // The comment takes everything up to and including the line end.
            if (c == '\n') state_ = 0;
        } else if (state_ == '\\') {
            afterBackslash(p);
        } else if (inQuotes()) {
            if (c == state_ && !(state_ == '"' && oddBackslashes_)) state_ = 0;
            extend(p, p + 1);
        } else {
            unquoted(p);
        }
    }

    // A backslash before a line end joins the lines and leaves no text behind.
    void afterBackslash(std::size_t p) {
        if (line_[p] != '\n') {
            extend(p - 1, p + 1);
            markQuoted();
        }
        state_ = 0;
    }

    void unquoted(std::size_t p) {
        const char c = line_[p];
        if (c == '\n' || c == ' ' || c == '\t') {
            word_.reset();
        } else if (c == '\'' || c == '"') {
            extend(p, p + 1);
            markQuoted();
            state_ = c;
        } else if (c == '\\') {
            state_ = '\\';
        } else if (c == '#' && (p == 0 || line_[p - 1] == ' ' || line_[p - 1] == '\n')) {
            state_ = '#';
        } else {
            extend(p, p + 1);
        }
    }
};

ScannedLine scan(std::string_view line) { return LineScanner(line).scan(); }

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

// Takes a stretch of the line's quotes and backslashes out as GLib's parser takes them out,
// reading up to `end` and no further.
class Unquoter {
public:
    Unquoter(std::string_view line, std::size_t end) : line_(line), end_(end) {}

    // Reads the character at `p`, and the one a backslash there escapes; gives the position of
    // the last character read.
    std::size_t read(std::size_t p) {
        if (quote_ == '\'') return readSingleQuoted(p);
        if (quote_ == '"') return readDoubleQuoted(p);
        return readUnquoted(p);
    }

    std::string take() && { return std::move(out_); }

private:
    std::string_view line_;
    std::size_t end_;
    char quote_ = 0;
    std::string out_;

    std::size_t readSingleQuoted(std::size_t p) {
        if (line_[p] == '\'')
            quote_ = 0;
        else
            out_ += line_[p];
        return p;
    }

    // Inside double quotes a backslash escapes only these five; before anything else it stays.
    std::size_t readDoubleQuoted(std::size_t p) {
        const char c = line_[p];
        if (c == '"') {
            quote_ = 0;
            return p;
        }
        if (c != '\\' || p + 1 >= end_) {
            out_ += c;
            return p;
        }
        const char escaped = line_[p + 1];
        if (std::string_view("\"\\$`\n").find(escaped) == std::string_view::npos) out_ += '\\';
        out_ += escaped;
        return p + 1;
    }

    std::size_t readUnquoted(std::size_t p) {
        const char c = line_[p];
        if (c == '\'' || c == '"') {
            quote_ = c;
        } else if (c == '\\') {
            if (p + 1 < end_ && line_[p + 1] != '\n') out_ += line_[p + 1];
            return p + 1;
        } else {
            out_ += c;
        }
        return p;
    }
};

// The text of the word before the code, as the program will receive it: the line's quotes and
// backslashes taken out as GLib's parser takes them out. Earlier codes count for nothing: what
// they put there leaves every quote as it found it.
std::string receivedText(std::string_view line, const Word& word, const std::vector<FieldCode>& codes,
                         const FieldCode& code) {
    Unquoter unquoter(line, code.at);
    auto next = codes.begin();
    for (std::size_t p = word.start; p < code.at; ++p) {
        while (next != codes.end() && next->at < p) ++next;
        if (next != codes.end() && next->at == p)
            ++p;
        else
            p = unquoter.read(p);
    }
    return std::move(unquoter).take();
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

// The values a code stands for. Only the first file code takes the files; later ones, the
// deprecated codes and letters that are no code give nothing.
std::vector<std::string> codeValues(char letter, const ExecFields& fields, bool& filesPlaced) {
    if (isFileCode(letter)) {
        const bool first = !filesPlaced;
        filesPlaced = true;
        return first ? fields.files : std::vector<std::string>{};
    }
    const std::string* value = nullptr;
    if (letter == 'c') value = &fields.name;
    if (letter == 'k') value = &fields.location;
    if (value == nullptr || value->empty()) return {};
    return {*value};
}

// What the line holds in place of one code; nothing where the code's value cannot be placed safely.
std::optional<std::string> replacement(std::string_view exec, const ScannedLine& scanned, const FieldCode& code,
                                       const ExecFields& fields, bool& filesPlaced) {
    // No text put there can keep that backslash from taking part of it, or the closing quote.
    if (code.afterLoneBackslash) return std::nullopt;
    if (code.letter == '%') return "%";
    // Two arguments, so only where the code is a word of its own.
    if (code.letter == 'i' && !fields.icon.empty() && isAlone(code, scanned.words[code.word]))
        return "--icon " + shellQuoted(fields.icon);
    return codeText(exec, scanned, code, codeValues(code.letter, fields, filesPlaced));
}

// The line with every code replaced, and the files last when no code took them.
std::optional<std::string> filledLine(std::string_view exec, const ExecFields& fields) {
    const ScannedLine scanned = scan(exec);
    std::string line;
    bool filesPlaced = false;
    std::size_t from = 0;
    for (const auto& code : scanned.codes) {
        line.append(exec.substr(from, code.at - from));
        from = code.at + 2;
        const auto text = replacement(exec, scanned, code, fields, filesPlaced);
        if (!text) return std::nullopt;
        line += *text;
    }
    line.append(exec.substr(from));
    // A line end closes a comment the line may end in.
    if (!filesPlaced && !fields.files.empty()) line += "\n" + shellQuotedWords(fields.files);
    return line;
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

    const auto line = filledLine(exec, fields);
    if (!line) return std::nullopt;
    auto argv = parsed(*line);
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
