/*
 * Builds the text a user copies to set up the command line and the MCP server, and records which
 * block was copied last. The path comes from the kernel's link to the running program, or from a
 * fixed name when that fails, and is then quoted once per reader: for the shell in the alias, as a
 * JSON string in the settings object. The builders work only on their arguments, so a given path
 * always gives the same text.
 */
#include "settings/HelpSnippets.hpp"

#include <climits>

#include <unistd.h>

#include "core/Json.hpp"
#include "platform/Clipboard.hpp"

namespace stackyard {

namespace HelpSnippets {

std::optional<std::string> executableFromLink(std::string_view linkTarget) {
    static constexpr std::string_view deleted = " (deleted)";
    // The suffix goes before the emptiness test, so a link reading just " (deleted)" also gives
    // none.
    if (linkTarget.ends_with(deleted)) linkTarget.remove_suffix(deleted.size());
    if (linkTarget.empty()) return std::nullopt;
    return std::string(linkTarget);
}

std::string executablePath() {
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink adds no terminating zero, so the length sets the end of the text. A length equal to
    // the buffer size may mean a cut-off path, so it counts as a failure, like -1.
    if (length > 0 && static_cast<std::size_t>(length) < sizeof buffer)
        if (auto path = executableFromLink(std::string_view(buffer, static_cast<std::size_t>(length)))) return *path;
    return std::string(fallbackExecutable);
}

std::string shellQuoted(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) {
        // Nothing can be escaped inside single quotes, so the quoting closes, adds an escaped
        // quote and opens again: it's becomes 'it'\''s'. An empty text becomes '', which is still
        // one word.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string aliasLine(std::string_view executable) {
    // Inside double quotes the shell still expands "$", "`" and "\" (and an interactive bash
    // "!"); a path without them reads as the familiar "PATH" form.
    const bool plain = executable.find_first_of("\"$`\\!'") == std::string_view::npos;
    // The shell reads the path twice, when the alias is defined and when it is used, so it is
    // quoted for the second reading here and for the first below. /opt/my app/stackyard gives
    // alias stackyard='"/opt/my app/stackyard" cli', and the space never splits the path.
    const std::string word = plain ? "\"" + std::string(executable) + "\"" : shellQuoted(executable);
    return "alias stackyard=" + shellQuoted(word + " cli");
}

std::string mcpSnippet(std::string_view executable) {
    // The writer's result carries its own double quotes, so the template below puts none around
    // it.
    const std::string command = writeJson(Json(std::string(executable)), JsonStyle::report());
    return "{\n"
           "  \"mcpServers\": {\n"
           "    \"stackyard\": {\n"
           "      \"command\": " +
           command +
           ",\n"
           "      \"args\": [\"mcp\"]\n"
           "    }\n"
           "  }\n"
           "}";
}

std::vector<SetupBlock> setupBlocks(std::string_view executable, bool commandOnPath) {
    SetupBlock commandLine =
        commandOnPath ? SetupBlock{.id = "command",
                                   .title = "Command line",
                                   .note = "stackyard is on your PATH already: run this in a terminal.",
                                   .code = "stackyard help"}
                      : SetupBlock{.id = "alias",
                                   .title = "Command line",
                                   .note =
                                       "Add this line to ~/.bashrc or ~/.zshrc, open a new terminal window, then run "
                                       "stackyard help.",
                                   .code = aliasLine(executable)};
    return {
        std::move(commandLine),
        {.id = "mcp",
         .title = "MCP server",
         .note = "Add this to your agent's MCP settings (the app binary, with the argument mcp).",
         .code = mcpSnippet(executable)},
    };
}

}  // namespace HelpSnippets

void HelpPage::copy(Clipboard& clipboard, const std::string& text, const std::string& blockID) {
    // Only one block ID is kept, so copying a second block turns the first one's title back to
    // "Copy".
    clipboard.setText(text);
    copiedBlock_ = blockID;
}

}  // namespace stackyard
