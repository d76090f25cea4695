// A command line with more than one fault is refused for the first, in the
// order it was typed: the message names that one, whichever kind of fault
// comes after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FreshWorkingFolder.h"
#include "scenehost_process.h"

namespace {

TEST(CommandLineFaultsTest, OfTwoFaultsTheFirstIsNamed) {
    const testsupport::FreshWorkingFolder folder("tavrel_command_line_");
    struct Case {
        std::vector<std::string> args;
        const char* named;
    };
    const Case cases[] = {
        {{"export", "--bogus", "--answer", "maybe", "s.json", "o.scene"}, "unknown option '--bogus'"},
        {{"export", "s.json", "o.scene", "--answer", "maybe", "--bogus"},
         "--answer takes yes, no or cancel, not 'maybe'"},
        {{"export", "--frob", "s.json", "o.scene", "--plugin"}, "unknown option '--frob'"},
        {{"export", "s.json", "o.scene", "--answer", "later", "--plugin"},
         "--answer takes yes, no or cancel, not 'later'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        scenehosttest::ChildSetup setup;
        setup.workingFolder = folder.Path();
        const scenehosttest::RunResult r = scenehosttest::runScenehost(folder.Path(), c.args, setup);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err.rfind(std::string("scenehost: ") + c.named + "\n", 0), 0u) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
