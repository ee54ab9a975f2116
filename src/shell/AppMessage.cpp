/*
 * Writes and reads the one-line "reopen" message, with words parted by single spaces. Both
 * directions test tokens with plainToken, but the writer leaves a bad token out while the reader
 * refuses the whole line.
 */
#include "shell/AppMessage.hpp"

#include <vector>

namespace stackyard {

namespace {

// Two tokens of this length with every flag set make a line of 837 bytes, within
// maxAppMessageBytes.
constexpr std::size_t maxTokenBytes = 400;

// Accepts bytes 0x21 to 0x7e; a space would split the token into two words on reading.
bool plainToken(std::string_view token) {
    if (token.empty() || token.size() > maxTokenBytes) return false;
    for (const unsigned char c : token)
        if (c <= 0x20 || c >= 0x7f) return false;
    return true;
}

}  // namespace

std::string appMessageLine(const AppMessage& message) {
    std::string line = "reopen";
    if (message.fromDisplay) line += " display";
    if (message.atLogin) line += " login";
    if (plainToken(message.activationToken)) line += " token=" + message.activationToken;
    if (plainToken(message.startupID)) line += " startup=" + message.startupID;
    return line + "\n";
}

std::optional<AppMessage> parseAppMessage(std::string_view line) {
    if (line.ends_with('\n')) line.remove_suffix(1);
    std::vector<std::string_view> words;
    // Two spaces in a row yield an empty word, which is refused below; one trailing space adds no
    // word.
    while (!line.empty()) {
        const std::size_t space = line.find(' ');
        words.push_back(line.substr(0, space));
        if (space == std::string_view::npos) break;
        line.remove_prefix(space + 1);
    }
    if (words.empty() || words[0] != "reopen") return std::nullopt;
    AppMessage message;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string_view word = words[i];
        if (word == "display") {
            message.fromDisplay = true;
        } else if (word == "login") {
            message.atLogin = true;
        } else if (word.starts_with("token=") && plainToken(word.substr(6))) {
            message.activationToken = std::string(word.substr(6));
        } else if (word.starts_with("startup=") && plainToken(word.substr(8))) {
            message.startupID = std::string(word.substr(8));
        } else {
            return std::nullopt;
        }
    }
    return message;
}

}  // namespace stackyard
