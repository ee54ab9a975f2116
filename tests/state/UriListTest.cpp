// The folders of a drop's text/uri-list payload: local file URLs only, escapes decoded.
#include <gtest/gtest.h>

#include "state/UriList.hpp"

namespace stackyard {
namespace {

TEST(UriListTest, KeepsLocalFilePathsInOrder) {
    struct Case {
        std::string text;
        std::vector<std::string> paths;
    };
    // Lines may end in CRLF or a bare LF, and the last may have no ending. The scheme's case does
    // not matter and "localhost" counts as this machine. A comment, blank line or web address is
    // skipped without losing the paths after it.
    const std::vector<Case> cases = {
        {"file:///home/ada/code\r\n", {"/home/ada/code"}},
        {"file:///tmp/a\r\nfile:///tmp/b", {"/tmp/a", "/tmp/b"}},
        {"file:///tmp/a\nfile:///tmp/b\n", {"/tmp/a", "/tmp/b"}},
        {"file:///tmp/My%20Projects/caf%C3%A9", {"/tmp/My Projects/café"}},
        {"FILE:///tmp/upper", {"/tmp/upper"}},
        {"file://localhost/tmp/local", {"/tmp/local"}},
        {"# a comment\r\nfile:///tmp/x\r\n\r\n", {"/tmp/x"}},
        {"  file:///tmp/padded  \r\n", {"/tmp/padded"}},
        {"https://example.com/x\r\nfile:///tmp/kept\r\n", {"/tmp/kept"}},
    };
    for (const auto& c : cases) EXPECT_EQ(localPathsFromUriList(c.text), c.paths) << c.text;
}

TEST(UriListTest, AnythingElseGivesNothing) {
    // The escapes %2F and %00 are refused because decoding them would put a separator or a NUL
    // inside a name.
    for (const std::string text : {"", "\r\n", "https://example.com/folder", "/tmp/plain/path", "~/code",
                                   "file://otherhost/tmp/x", "file:///tmp/a%2Fb", "file:///tmp/nul%00x",
                                   "file:relative/path", "mailto:ada@example.com", "# file:///tmp/commented"})
        EXPECT_TRUE(localPathsFromUriList(text).empty()) << text;
    // A raw NUL cuts no line short: the line is refused, the next one still counts.
    using namespace std::string_literals;
    // The s suffix keeps the full length of the literal. As a const char* it would end at the NUL,
    // and the second line would never reach the parser.
    EXPECT_EQ(localPathsFromUriList("file:///tmp/a\0/etc\r\nfile:///tmp/b\r\n"s), std::vector<std::string>{"/tmp/b"});
}

TEST(UriListTest, PathsGoBackAsFileURLs) {
    EXPECT_EQ(fileURLFromLocalPath("/tmp/My Projects/café"), "file:///tmp/My%20Projects/caf%C3%A9");
    // Left unescaped, "%" would begin an escape, "#" a fragment and "?" a query, so the path
    // survives the round trip only if all three are encoded.
    const std::string odd = "/tmp/50% #done?";
    EXPECT_EQ(localPathsFromUriList(fileURLFromLocalPath(odd)), std::vector<std::string>{odd});
}

}  // namespace
}  // namespace stackyard
