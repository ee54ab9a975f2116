// The line a second start sends the running app, and what the app reads from it.
#include <gtest/gtest.h>

#include "shell/AppMessage.hpp"

namespace stackyard {
namespace {

TEST(AppMessage, LinesRoundTripAndStrangeTokensAreLeftOut) {
    struct Case {
        AppMessage message;
        std::string line;
        AppMessage read;
    };
    const Case cases[] = {
        {{}, "reopen\n", {}},
        {{.fromDisplay = true}, "reopen display\n", {.fromDisplay = true}},
        {{.fromDisplay = true, .atLogin = true}, "reopen display login\n", {.fromDisplay = true, .atLogin = true}},
        {{.fromDisplay = true, .activationToken = "kwin-1234_abc"},
         "reopen display token=kwin-1234_abc\n",
         {.fromDisplay = true, .activationToken = "kwin-1234_abc"}},
        {{.fromDisplay = true, .startupID = "host;1702-0-x_TIME4242"},
         "reopen display startup=host;1702-0-x_TIME4242\n",
         {.fromDisplay = true, .startupID = "host;1702-0-x_TIME4242"}},
        // A token with a space, a newline or beyond 400 bytes could forge another word.
        {{.activationToken = "a b"}, "reopen\n", {}},
        {{.activationToken = "a\nhandover"}, "reopen\n", {}},
        {{.startupID = std::string(401, 'x')}, "reopen\n", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(appMessageLine(c.message), c.line);
        EXPECT_EQ(parseAppMessage(c.line), c.read) << c.line;
    }
}

TEST(AppMessage, AnythingElseIsNoMessage) {
    for (const std::string line : {"", "\n", "open\n", "reopen now\n", "reopen token=\n", "REOPEN\n", " reopen\n"})
        EXPECT_FALSE(parseAppMessage(line)) << line;
    EXPECT_TRUE(parseAppMessage("reopen"));  // the newline is optional
}

}  // namespace
}  // namespace stackyard
