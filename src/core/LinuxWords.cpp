#include "core/LinuxWords.hpp"

namespace stackyard::LinuxWords {

namespace {

// What an older configuration stored as the file-manager opener's title and compact title.
constexpr std::string_view kOlderStoredFileManagerTitle = "Finder";

}  // namespace

std::string keyCombination(HeldModifiers held, std::string_view key) {
    std::string text;
    const auto add = [&](bool present, std::string_view label) {
        if (!present) return;
        text += label;
        text += keySeparator;
    };
    add(held.command, ctrl);
    add(held.option, alt);
    add(held.shift, shift);
    add(held.control, super);
    return text += key;
}

std::string openerTitle(std::string_view openerID, const std::string& storedTitle) {
    if (openerID == fileManagerOpenerID && storedTitle == kOlderStoredFileManagerTitle)
        return std::string(fileManagerTitle);
    return storedTitle;
}

std::string openerCompactTitle(std::string_view openerID, const std::string& storedCompactTitle) {
    if (openerID == fileManagerOpenerID && storedCompactTitle == kOlderStoredFileManagerTitle)
        return std::string(fileManagerCompactTitle);
    return storedCompactTitle;
}

}  // namespace stackyard::LinuxWords
