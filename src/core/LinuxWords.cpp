/*
 * Builds the shown text of key combinations and swaps older file-manager titles for the current
 * one at display time, leaving stored values untouched.
 */
#include "core/LinuxWords.hpp"

namespace stackyard::LinuxWords {

namespace {

// What older configurations stored as the file-manager opener's title or compact title.
bool isOlderFileManagerTitle(std::string_view stored) { return stored == "Finder" || stored == "Files"; }

}  // namespace

std::string keyCombination(HeldModifiers held, std::string_view key) {
    std::string text;
    // Each held modifier brings its own trailing separator, so the key can follow without a check.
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
    // Both the id and the old title must match, so a custom title on the "finder" opener stays, as
    // does "Files" on another opener.
    if (openerID == fileManagerOpenerID && isOlderFileManagerTitle(storedTitle)) return std::string(fileManagerTitle);
    return storedTitle;
}

std::string openerCompactTitle(std::string_view openerID, const std::string& storedCompactTitle) {
    if (openerID == fileManagerOpenerID && isOlderFileManagerTitle(storedCompactTitle))
        return std::string(fileManagerTitle);
    return storedCompactTitle;
}

}  // namespace stackyard::LinuxWords
