#pragma once
// The Help tab's set-up snippets, which name the executable that is running: a shell alias
// line for the command line and the settings object that makes an MCP client start the app as
// its MCP server. Whatever the path holds, the alias keeps it one word and runs nothing of it,
// and the MCP snippet is valid JSON whose command reads back as the path.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stackyard {

class Clipboard;

namespace HelpSnippets {

// The name the snippets use when the running executable cannot be read: found on the PATH.
inline constexpr std::string_view fallbackExecutable = "stackyard";

// The target of a /proc/self/exe link as read, without the " (deleted)" the kernel appends
// once the file was replaced or removed (after an update, say); none for an empty text.
std::optional<std::string> executableFromLink(std::string_view linkTarget);
// The running executable, or `fallbackExecutable`.
std::string executablePath();

// `text` as one word of a POSIX shell: in single quotes, each single quote written '\''.
std::string shellQuoted(std::string_view text);
// alias stackyard='"PATH" cli' for an ordinary path; a path the double quotes cannot carry
// (a quote, "$", "`", "\" or "!") is single-quoted inside instead.
std::string aliasLine(std::string_view executable);
// The eight-line MCP settings object, the path escaped by the program's JSON writer.
std::string mcpSnippet(std::string_view executable);

// One copyable block of the "SET UP" section.
struct SetupBlock {
    std::string id;  // "alias" or "mcp", what the copied mark names
    std::string title;
    std::string note;
    std::string code;

    bool operator==(const SetupBlock&) const = default;
};
// The command-line block, then the MCP block, for the executable. `commandOnPath`: the shell
// finds a `stackyard` already, so the command-line block offers no alias that would shadow it.
std::vector<SetupBlock> setupBlocks(std::string_view executable, bool commandOnPath = false);

}  // namespace HelpSnippets

// The Help tab's view state: the "SET UP" section open or closed, and which block was copied.
class HelpPage {
public:
    static constexpr const char* aliasBlock = "alias";
    static constexpr const char* commandBlock = "command";
    static constexpr const char* mcpBlock = "mcp";

    bool cliExpanded() const { return cliExpanded_; }
    void toggleCli() { cliExpanded_ = !cliExpanded_; }
    // Replaces the clipboard's content with the block's text and marks the block "Copied".
    void copy(Clipboard& clipboard, const std::string& text, const std::string& blockID);
    const std::optional<std::string>& copiedBlock() const { return copiedBlock_; }
    std::string copyTitle(const std::string& blockID) const { return copiedBlock_ == blockID ? "Copied" : "Copy"; }

private:
    bool cliExpanded_ = false;
    std::optional<std::string> copiedBlock_;
};

}  // namespace stackyard
