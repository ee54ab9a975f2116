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
};

// A real entry uses a code or two ("%%" counts as one); this many is no entry but a line made
// to cost time.
constexpr std::size_t maxFieldCodes = 64;

// The words that hold field codes, and the codes. A scan stops at the code past the most a
// line may hold, so that what it keeps never grows with the line.
struct ScannedLine {
    std::vector<Word> words;
    std::vector<FieldCode> codes;
    bool tooManyCodes = false;
    bool endsEscaped = false;  // in a backslash that escapes what comes after the line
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
                if (out_.codes.size() == maxFieldCodes) {
                    out_.tooManyCodes = true;
                    break;
                }
                takeFieldCode(p);
                oddBackslashes_ = false;
                ++p;
                continue;
            }
            step(p);
            oddBackslashes_ = c == '\\' && !oddBackslashes_;
        }
        out_.endsEscaped = state_ == '\\';
        return std::move(out_);
    }

private:
    std::string_view line_;
    ScannedLine out_;
    char state_ = 0;  // 0 outside quotes, or the quote, '\\' or '#' that is open
    bool oddBackslashes_ = false;
    std::optional<Word> word_;             // the word being read
    std::optional<std::size_t> keptWord_;  // its place in `out_.words`, once it holds a code

    bool inQuotes() const { return state_ == '\'' || state_ == '"'; }

    // Codes count outside quotes and inside them, never in a comment or right after a backslash.
    bool startsFieldCode(std::size_t p) const {
        return (state_ == 0 || inQuotes()) && line_[p] == '%' && p + 1 < line_.size() && isCodeLetter(line_[p + 1]);
    }

    void takeFieldCode(std::size_t p) {
        extend(p, p + 2);
        if (!keptWord_) {
            out_.words.push_back(*word_);
            keptWord_ = out_.words.size() - 1;
        }
        out_.codes.push_back({.at = p, .letter = line_[p + 1], .quoting = quoting(), .word = *keptWord_});
    }

    Quoting quoting() const {
        if (state_ == '\'') return Quoting::single;
        if (state_ == '"') return Quoting::doubled;
        return Quoting::none;
    }

    void extend(std::size_t from, std::size_t to) {
        if (!word_) word_ = Word{.start = from, .end = to};
        word_->end = to;
        keep();
    }

    void markQuoted() {
        word_->quoted = true;
        keep();
    }

    void keep() {
        if (keptWord_) out_.words[*keptWord_] = *word_;
    }

    void endWord() {
        word_.reset();
        keptWord_.reset();
    }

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
            endWord();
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

// Characters a shell gives meaning to, besides the quotes, backslashes and blanks that make a
// word quoted or split it. The Desktop Entry specification has arguments holding them quoted.
constexpr std::string_view shellCharacters = "$`;&|<>()*?#~";

// Why the line's field codes, or files after it, cannot be filled in safely; nothing when they can.
std::optional<std::string> scannedRefusal(std::string_view line, const ScannedLine& scanned) {
    if (scanned.tooManyCodes) return "its Exec line holds more than " + std::to_string(maxFieldCodes) + " field codes";
    // Files handed to a line without a code follow it; that backslash would glue them to its
    // last argument.
    if (scanned.endsEscaped)
        return "its Exec line ends in a backslash, which would join a folder's name to its last argument";
    for (const auto& code : scanned.codes) {
        if (code.letter == '%') continue;  // a literal "%" wherever it stands
        const Word& word = scanned.words[code.word];
        // Inside quotes (or beside them, or after a backslash) the argument is text for the
        // program's own reading: a shell's, a script's. No quoting of a path can be right for
        // every such reader, and desktop entries may not put codes there.
        if (code.quoting != Quoting::none || word.quoted)
            return "its Exec line puts a field code inside a quoted argument, where a shell or script could run a "
                   "folder's name as code";
        const std::string_view text = line.substr(word.start, word.end - word.start);
        if (text.find_first_of(shellCharacters) != std::string_view::npos)
            return "its Exec line puts a field code beside shell characters, where a shell could run a folder's "
                   "name as code";
    }
    return std::nullopt;
}

// A code that is a whole word of its own.
bool isAlone(const FieldCode& code, const Word& word) { return word.start == code.at && word.end == code.at + 2; }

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

// What the line holds in place of one code of a plain word: its values shell-quoted, which the
// parser gives back as they are ("''" keeps a word that holds more than the code).
std::string replacement(const ScannedLine& scanned, const FieldCode& code, const ExecFields& fields,
                        bool& filesPlaced) {
    if (code.letter == '%') return "%";
    const bool alone = isAlone(code, scanned.words[code.word]);
    // Two arguments, so only where the code is a word of its own.
    if (code.letter == 'i') return alone && !fields.icon.empty() ? "--icon " + shellQuoted(fields.icon) : "";
    const auto values = codeValues(code.letter, fields, filesPlaced);
    return values.empty() && !alone ? "''" : shellQuotedWords(values);
}

// The line with every code replaced; whether a code took the files.
std::string filledLine(std::string_view exec, const ScannedLine& scanned, const ExecFields& fields, bool& filesPlaced) {
    std::string line;
    std::size_t from = 0;
    for (const auto& code : scanned.codes) {
        line.append(exec.substr(from, code.at - from));
        from = code.at + 2;
        line += replacement(scanned, code, fields, filesPlaced);
    }
    line.append(exec.substr(from));
    return line;
}

// The program the line starts: a word of the entry's own, never one a field code makes.
// Nothing when the line does not parse (unbalanced quotes, a NUL) or has no such word.
std::optional<std::string> programWord(std::string_view exec) {
    if (exec.find('\0') != std::string_view::npos) return std::nullopt;
    const auto words = parsed(std::string(exec));
    if (!words || words->empty() || words->front().empty() || words->front().find('%') != std::string::npos)
        return std::nullopt;
    return words->front();
}

}  // namespace

std::optional<std::string> execLineRefusal(std::string_view exec) {
    // The codes first: one pass over the line, before any parse.
    if (auto refusal = scannedRefusal(exec, scan(exec))) return refusal;
    if (!programWord(exec)) return "its Exec line is no command that can be run";
    return std::nullopt;
}

std::optional<std::vector<std::string>> expandExecLine(std::string_view exec, const ExecFields& fields) {
    const ScannedLine scanned = scan(exec);
    if (scannedRefusal(exec, scanned)) return std::nullopt;
    const auto program = programWord(exec);
    if (!program) return std::nullopt;
    for (const auto& file : fields.files)
        if (file.find('\0') != std::string::npos) return std::nullopt;
    bool filesPlaced = false;
    auto argv = parsed(filledLine(exec, scanned, fields, filesPlaced));
    if (!argv || argv->empty() || argv->front() != *program) return std::nullopt;
    // Without a code the files come last, each an argument of its own: never text after the
    // line, which whatever the line ends in (a comment, an escape) might take in.
    if (!filesPlaced) argv->insert(argv->end(), fields.files.begin(), fields.files.end());
    return argv;
}

}  // namespace stackyard
