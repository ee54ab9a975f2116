// The Help tab's set-up snippets for ordinary and hostile paths, and the copied mark.
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

#include "core/Json.hpp"
#include "platform/FakeClipboard.hpp"
#include "settings/HelpSnippets.hpp"
#include "support/Process.hpp"
#include "support/TempDir.hpp"

namespace stackyard {
namespace {

// Linux adds " (deleted)" to the target of /proc/self/exe once the program's file is gone. Only
// that ending is cut: in the middle of a path it belongs to the name, and an empty rest gives
// nullopt.
TEST(HelpSnippetsTest, RunningExecutable) {
    EXPECT_EQ(HelpSnippets::executableFromLink("/usr/bin/stackyard (deleted)"), "/usr/bin/stackyard");
    EXPECT_EQ(HelpSnippets::executableFromLink("/opt/a (deleted) b"), "/opt/a (deleted) b");
    EXPECT_EQ(HelpSnippets::executableFromLink(" (deleted)"), std::nullopt);
    EXPECT_EQ(HelpSnippets::executableFromLink(""), std::nullopt);
    EXPECT_EQ(HelpSnippets::executablePath(), std::filesystem::read_symlink("/proc/self/exe").string());
}

TEST(HelpSnippetsTest, OrdinaryPath) {
    const std::string path = "/home/ann/.local/bin/stackyard";
    // The path is quoted for two readings: the single quotes go when the alias is defined, the
    // double quotes stay in its text and hold the path together when the alias is used.
    EXPECT_EQ(HelpSnippets::aliasLine(path), "alias stackyard='\"/home/ann/.local/bin/stackyard\" cli'");
    EXPECT_EQ(HelpSnippets::mcpSnippet(path),
              "{\n"
              "  \"mcpServers\": {\n"
              "    \"stackyard\": {\n"
              "      \"command\": \"/home/ann/.local/bin/stackyard\",\n"
              "      \"args\": [\"mcp\"]\n"
              "    }\n"
              "  }\n"
              "}");
    const auto blocks = HelpSnippets::setupBlocks(path);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].id, HelpPage::aliasBlock);
    EXPECT_EQ(blocks[0].code, HelpSnippets::aliasLine(path));
    EXPECT_EQ(blocks[1].id, HelpPage::mcpBlock);
    EXPECT_EQ(blocks[1].code, HelpSnippets::mcpSnippet(path));

    // With a `stackyard` on the PATH no alias shadows it.
    const auto onPath = HelpSnippets::setupBlocks(path, true);
    ASSERT_EQ(onPath.size(), 2u);
    EXPECT_EQ(onPath[0].id, HelpPage::commandBlock);
    EXPECT_EQ(onPath[0].code, "stackyard help");
    // The PATH flag swaps the first block only; the MCP block is the same either way.
    EXPECT_EQ(onPath[1], blocks[1]);
}

// Every path below is a real program; the alias must run it with "cli" and the arguments,
// and nothing of its name may run.
TEST(HelpSnippetsTest, HostilePathsStayOneWord) {
    test::TempDir dir;
    // All but the first name hold characters that a shell or JSON treats specially. Run as a
    // command, either `touch` name would leave a file called pwned.
    const std::string names[] = {
        "stackyard",      "with space",    "quote\"d",    "back\\slash\\\"q", "single'quote",
        "$(touch pwned)", "`touch pwned`", "dollar$HOME", "bang!x",           "tab\tand ; semi",
    };
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const std::string program = dir / name;
        // printf repeats its format for each argument, so the program prints a bar after every
        // one: cli, help and `a b` give `cli|help|a b|`, where a split `a b` would end in `a|b|`.
        dir.writeFile(name, "#!/bin/sh\nprintf '%s|' \"$@\"\n");
        ASSERT_EQ(::chmod(program.c_str(), 0755), 0);

        const Json mcp = Json::parse(HelpSnippets::mcpSnippet(program));
        EXPECT_EQ(mcp["mcpServers"]["stackyard"]["command"], program);
        EXPECT_EQ(mcp["mcpServers"]["stackyard"]["args"], Json::array({"mcp"}));

        const std::string line = HelpSnippets::aliasLine(program);
        EXPECT_EQ(line.find('\n'), std::string::npos);
        const std::string script = dir.writeFile("script.sh", line + "\n");
        // With -n the shell parses the script without running it, so a quote left open shows up
        // here first.
        EXPECT_EQ(test::runProcess({"sh", "-n", script}).exitCode, 0);
        // dash expands aliases in scripts; bash only when told to.
        const std::string run = "cd " + HelpSnippets::shellQuoted(dir / "") + "\n" + line + "\nstackyard help 'a b'\n";
        // The script arrives on standard input. It uses the alias on a later line than it defines
        // it, because a shell expands aliases as it reads a line. Its cd makes a stray pwned land
        // in the folder checked below.
        for (const auto& shell :
             std::vector<std::vector<std::string>>{{"sh", "-s"}, {"bash", "-O", "expand_aliases", "-s"}}) {
            const auto result = test::runProcess(shell, {}, run);
            EXPECT_EQ(result.exitCode, 0) << shell[0] << ": " << result.err;
            EXPECT_EQ(result.out, "cli|help|a b|") << shell[0];
        }
        EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    }
}

TEST(HelpSnippetsTest, CopyingMarksTheBlock) {
    FakeClipboard clipboard;
    HelpPage page;
    const std::string path = "/opt/Stack \"yard\"/stackyard";
    page.copy(clipboard, HelpSnippets::aliasLine(path), HelpPage::aliasBlock);
    // Two toggles bring the command-line part back to where it was, and the mark must survive
    // both.
    page.toggleCli();
    page.toggleCli();
    EXPECT_EQ(page.copyTitle(HelpPage::aliasBlock), "Copied");
    page.copy(clipboard, HelpSnippets::mcpSnippet(path), HelpPage::mcpBlock);
    EXPECT_EQ(page.copyTitle(HelpPage::aliasBlock), "Copy");
    EXPECT_EQ(page.copyTitle(HelpPage::mcpBlock), "Copied");
    EXPECT_EQ(Json::parse(clipboard.text)["mcpServers"]["stackyard"]["command"], path);
    // Copying the marked block again still writes to the clipboard, which makes three writes, and
    // leaves the mark on it.
    page.copy(clipboard, clipboard.text, HelpPage::mcpBlock);
    EXPECT_EQ(clipboard.writes, 3);
    EXPECT_EQ(page.copiedBlock(), "mcp");
}

}  // namespace
}  // namespace stackyard
