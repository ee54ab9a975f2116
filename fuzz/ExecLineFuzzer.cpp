// A desktop entry's Exec line and a folder's path, split at the first NUL: the line filled in
// for the path must have the shape it has for a plain marker path, the path's text standing
// exactly where the marker stood (as it is, or quoted for the shell that reads it there). No
// byte of the path may end up anywhere else: in another argument, outside its quotes, or
// changing how many arguments there are.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glib.h>

#include "platform/DesktopExec.hpp"

using namespace stackyard;

namespace {

// Holds a quote, a double quote and a dollar, so that each way of writing it differs, and two
// bytes no Exec line of the input may hold, so that it is found without doubt.
const std::string marker = "/\x01'\x02\"$";

std::string shellQuoted(const std::string& text) {
    gchar* quoted = g_shell_quote(text.c_str());
    std::string out(quoted);
    g_free(quoted);
    return out;
}

std::string inSingleQuotes(const std::string& text) {
    std::string out;
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out;
}

std::string inDoubleQuotes(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\' || c == '"' || c == '$' || c == '`') out += '\\';
        out += c;
    }
    return out;
}

// The argument as it must be for `path`, given the argument made for the marker: each way the
// marker can be written (shell-quoted, inside single or double quotes, as it is) becomes the
// same way of writing the path, the most distinctive way first, in one pass. A byte of the
// marker left over in between would be a finding.
std::string expectedFor(const std::string& argument, const std::string& path) {
    const std::pair<std::string, std::string> ways[] = {{shellQuoted(marker), shellQuoted(path)},
                                                        {inSingleQuotes(marker), inSingleQuotes(path)},
                                                        {inDoubleQuotes(marker), inDoubleQuotes(path)},
                                                        {marker, path}};
    std::string out;
    for (std::size_t at = 0; at < argument.size();) {
        bool matched = false;
        for (const auto& [written, replacement] : ways)
            if (argument.compare(at, written.size(), written) == 0) {
                out += replacement;
                at += written.size();
                matched = true;
                break;
            }
        if (matched) continue;
        if (argument[at] == '\x01' || argument[at] == '\x02') std::abort();
        out += argument[at++];
    }
    return out;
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
    const auto withMarker = expandExecLine(exec, forMarker);
    const auto withPath = expandExecLine(exec, forPath);
    // Whether a line is taken never depends on the path.
    if (withMarker.has_value() != withPath.has_value()) std::abort();
    if (!withPath) return 0;
    if (withPath->empty() || withPath->front().empty()) std::abort();
    if (withMarker->size() != withPath->size()) std::abort();
    for (std::size_t i = 0; i < withPath->size(); ++i)
        if ((*withPath)[i] != expectedFor((*withMarker)[i], path)) std::abort();
    (void)hasQuotedFileCode(exec);
    return 0;
}
