// Release notes as the app reads them: the input split at NUL bytes into note files (a name,
// then its bytes), with announcements.json and the running version last. Any bytes give notes
// or none, never a crash; no note is newer than the running app, none is a draft, they come
// newest first, and no block holds a line break or is blank.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/Unicode.hpp"
#include "tour/ReleaseNote.hpp"

using namespace stackyard;

namespace {

std::vector<std::string_view> pieces(std::string_view input) {
    std::vector<std::string_view> out;
    for (std::size_t start = 0;;) {
        const std::size_t end = input.find('\0', start);
        out.push_back(input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

bool holdsLineBreak(std::string_view text) {
    bool found = false;
    unicode::forEachCodePoint(text, [&](unicode::CodePoint c) {
        found = found || c == '\n' || c == '\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029;
    });
    return found;
}

template <typename Block>
void checkBlock(const Block& block) {
    if (block.text.empty() || holdsLineBreak(block.text)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = pieces(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto running = AppVersion::parse(parts.back()).value_or(AppVersion::parse("9.9.9").value());
    const std::optional<std::string> announcements =
        parts.size() >= 2 ? std::optional(std::string(parts[parts.size() - 2])) : std::nullopt;
    const std::size_t fileParts = parts.size() >= 2 ? parts.size() - 2 : 0;
    std::vector<ReleaseNoteFile> files;
    for (std::size_t i = 0; i + 1 < fileParts; i += 2)
        files.push_back({.name = std::string(parts[i]), .bytes = std::string(parts[i + 1])});

    const auto notes = releaseNotesFromFiles(files, announcements, running);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (running < notes[i].version) std::abort();
        if (i > 0 && newestFirst(notes[i].version, notes[i - 1].version)) std::abort();
        if (notes[i].title.empty() || holdsLineBreak(notes[i].title)) std::abort();
        for (const auto& block : notes[i].blocks) std::visit([](const auto& b) { checkBlock(b); }, block);
    }
    // One note's text on its own, whatever it holds.
    const auto note = parseReleaseNote(parts.front(), running, std::nullopt);
    for (const auto& block : note.blocks) std::visit([](const auto& b) { checkBlock(b); }, block);
    return 0;
}
