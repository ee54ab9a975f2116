// A desktop entry's Exec line and a folder's path, split at the first NUL: the line filled in
// for the path must have the shape it has for a plain marker path, the path's text standing
// exactly where the marker stood, as it is. A path never lands inside a script: no line whose
// file code GLib's own reading finds inside quotes is taken, and an argument holding the path
// beside other text holds nothing a shell or another language reads as code (no quotes, no
// backslash, no shell characters). No byte of the path may end up anywhere else, in another
// argument or changing how many arguments there are, and no line takes long to answer.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <glib.h>
#include <sys/resource.h>

#include "platform/DesktopExec.hpp"

using namespace stackyard;

namespace {

// Holds a quote, a double quote and a dollar, so that any quoting of it shows, and two bytes
// no Exec line of the input may hold, so that it is found without doubt.
const std::string marker = "/\x01'\x02\"$";

// What makes text beside a path something a shell or a script reads: quotes, escapes, blanks
// and the characters a shell gives meaning to.
constexpr std::string_view scriptCharacters = "'\"\\ \t\n$`;&|<>()*?#~";

// The argument as it must be for `path`, given the argument made for the marker: the marker
// replaced by the path as it is. An argument that holds the marker beside script text, or a
// byte of the marker outside the marker, is a finding.
std::string expectedFor(const std::string& argument, const std::string& path) {
    std::string out;
    bool holdsMarker = false;
    for (std::size_t at = 0; at < argument.size();) {
        if (argument.compare(at, marker.size(), marker) == 0) {
            out += path;
            at += marker.size();
            holdsMarker = true;
            continue;
        }
        if (argument[at] == '\x01' || argument[at] == '\x02') std::abort();
        out += argument[at++];
    }
    if (holdsMarker && argument != marker) {
        std::string beside = argument;
        for (std::size_t at; (at = beside.find(marker)) != std::string::npos;) beside.erase(at, marker.size());
        if (beside.find_first_of(scriptCharacters) != std::string::npos) std::abort();
    }
    return out;
}

// Whether a file code of the line stands inside quotes (or after a backslash inside them), as
// GLib's shell parser reads the line: each file code is put there as a run holding a blank,
// which the parser splits where the code stands bare and keeps whole inside quotes. Told apart
// from the reading of the line under test, so that a mistake in that reading shows.
bool fileCodeInsideQuotes(std::string_view exec) {
    constexpr std::string_view standIn = "\x01 \x02";
    std::string line;
    for (std::size_t at = 0; at < exec.size(); ++at) {
        const bool code = exec[at] == '%' && at + 1 < exec.size();
        const char letter = code ? exec[at + 1] : '\0';
        if (letter == 'f' || letter == 'F' || letter == 'u' || letter == 'U') {
            line += standIn;
        } else {
            line += exec[at];
            if (code) line += letter;  // "%%" and the other codes, as they are
        }
        if (code) ++at;
    }
    gint count = 0;
    gchar** words = nullptr;
    if (!g_shell_parse_argv(line.c_str(), &count, &words, nullptr)) return false;
    bool inside = false;
    for (gint i = 0; i < count; ++i)
        inside = inside || std::string_view(words[i]).find(standIn) != std::string_view::npos;
    g_strfreev(words);
    return inside;
}

// The processor time this thread has spent in its own code: the kernel's (memory mapped in
// for the sanitizers, say) varies with the machine's load, and a slow line is slow here.
std::chrono::microseconds threadTime() {
    rusage usage{};
    ::getrusage(RUSAGE_THREAD, &usage);
    return std::chrono::seconds(usage.ru_utime.tv_sec) + std::chrono::microseconds(usage.ru_utime.tv_usec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = std::min(input.find('\0'), input.size());
    const std::string_view exec = input.substr(0, split);
    if (exec.find_first_of("\x01\x02") != std::string_view::npos) return 0;
    // A folder's path: absolute, without NUL.
    std::string path = "/";
    if (split < input.size())
        for (const char c : input.substr(split + 1))
            if (c != '\0') path += c;

    const ExecFields fields{.name = "Name", .icon = "icon", .location = "/apps/entry.desktop"};
    auto forMarker = fields, forPath = fields;
    forMarker.files = {marker};
    forPath.files = {path};
    const auto started = threadTime();
    const auto withMarker = expandExecLine(exec, forMarker);
    const auto withPath = expandExecLine(exec, forPath);
    const bool refused = execLineRefusal(exec).has_value();
    // Linear work: a generous bound per byte, that only a line costing time per code per code
    // (or worse) exceeds, even on a sanitizer build. Counted in this thread's own processor
    // time, so that a busy machine makes no finding.
    const auto bound = std::chrono::milliseconds(250) + std::chrono::microseconds(10) * size;
    if (threadTime() - started > bound) std::abort();
    // Whether a line is taken never depends on the path, and a refused line is never taken.
    if (withMarker.has_value() != withPath.has_value()) std::abort();
    if (refused && withPath) std::abort();
    // A path inside quotes is text a shell or script reads again, whatever quoting it gets.
    if (withPath && fileCodeInsideQuotes(exec)) std::abort();
    if (!withPath) return 0;
    if (withPath->empty() || withPath->front().empty()) std::abort();
    if (withMarker->size() != withPath->size()) std::abort();
    for (std::size_t i = 0; i < withPath->size(); ++i)
        if ((*withPath)[i] != expectedFor((*withMarker)[i], path)) std::abort();
    return 0;
}
