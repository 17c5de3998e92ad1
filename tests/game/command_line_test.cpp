/*
 * Checks, one table row at a time, that parseCommandLine turns an argument list into an action and
 * an optional fullscreen choice. It also checks that answerCommandLine, given that result and a
 * version string, writes to two streams and returns an exit code. Each row is parsed, answered
 * into string streams, and then its output is checked according to its action.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "game/shell/COMMAND_LINE.h"

// What each command line asks for, and what the process answers with before the
// game would start: help and version on standard output and 0, anything unknown
// a usage line on standard error and 2, nothing at all for a run of the game.
TEST(CommandLine, EachLineAndItsAnswer) {
    // The expected outcome of one argument list. An empty fullscreen means no window option was
    // given; an empty exit code means the game would go on to run.
    struct CASE {
        std::vector<std::string> arguments;
        COMMAND_LINE::ACTION action;
        std::optional<bool> fullscreen;
        std::optional<int> exitCode;
    };
    // The first of help, version or an unknown argument settles the action, so "--bogus" after
    // "--version" is no error. Among the window options, the last one wins.
    const CASE cases[] = {
        {{}, COMMAND_LINE::RUN, std::nullopt, std::nullopt},
        {{"--windowed"}, COMMAND_LINE::RUN, false, std::nullopt},
        {{"--fullscreen"}, COMMAND_LINE::RUN, true, std::nullopt},
        {{"--fullscreen", "--windowed"}, COMMAND_LINE::RUN, false, std::nullopt},
        {{"--help"}, COMMAND_LINE::HELP, std::nullopt, 0},
        {{"--windowed", "--version", "--bogus"}, COMMAND_LINE::VERSION, false, 0},
        {{"--version", "--help"}, COMMAND_LINE::VERSION, std::nullopt, 0},
        {{"--bogus", "--help"}, COMMAND_LINE::USAGE_ERROR, std::nullopt, 2},
        {{"-h"}, COMMAND_LINE::USAGE_ERROR, std::nullopt, 2},
        {{"saves.xml"}, COMMAND_LINE::USAGE_ERROR, std::nullopt, 2},
        {{"--windowed=yes"}, COMMAND_LINE::USAGE_ERROR, std::nullopt, 2},
        {{""}, COMMAND_LINE::USAGE_ERROR, std::nullopt, 2},
    };
    for (const CASE& c : cases) {
        std::string shown;
        // Brackets each argument so the trace tells an empty argument from no arguments: {""}
        // shows as [] and {} as nothing.
        for (const auto& a : c.arguments) shown += "[" + a + "]";
        SCOPED_TRACE(shown);
        const COMMAND_LINE line = parseCommandLine(c.arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.fullscreen, c.fullscreen);
        std::ostringstream out, err;
        EXPECT_EQ(answerCommandLine(line, "9.8.7", out, err), c.exitCode);
        switch (c.action) {
            case COMMAND_LINE::RUN:
                EXPECT_EQ(out.str() + err.str(), "");
                break;
            case COMMAND_LINE::VERSION:
                EXPECT_EQ(out.str(), "Pinvale 9.8.7\n");
                EXPECT_EQ(err.str(), "");
                break;
            case COMMAND_LINE::HELP:
                // Help must list each option indented by two spaces and followed by a space, and
                // must begin with the usage line.
                for (const char* option : {"--windowed", "--fullscreen", "--help", "--version"})
                    EXPECT_NE(out.str().find(std::string("  ") + option + " "), std::string::npos) << option;
                EXPECT_EQ(out.str().rfind("Usage: pinvale ", 0), 0u);
                EXPECT_EQ(err.str(), "");
                break;
            case COMMAND_LINE::USAGE_ERROR:
                EXPECT_EQ(out.str(), "");
                // The error names the first argument, which is the offending one in every
                // usage-error row here.
                EXPECT_NE(err.str().find("unknown option '" + c.arguments.front() + "'"), std::string::npos) << err.str();
                EXPECT_NE(err.str().find("\nUsage: pinvale "), std::string::npos) << err.str();
                break;
        }
    }
}
