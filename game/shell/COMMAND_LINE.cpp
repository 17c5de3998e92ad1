/*
 * Turns the arguments after the program name into a COMMAND_LINE, reading them in order, and
 * answers the actions that end the run before the game starts. parseCommandLine stops at the first
 * --help, --version or unknown argument; the display flags just overwrite one another, so
 * {"--fullscreen", "--windowed"} asks for a window. answerCommandLine turns the action into output
 * and an exit code.
 */
#include "game/shell/COMMAND_LINE.h"

#include <ostream>

namespace {
const char* const USAGE = "Usage: pinvale [--windowed | --fullscreen] [--help] [--version]";
}

COMMAND_LINE parseCommandLine(const std::vector<std::string>& arguments) {
    COMMAND_LINE line;
    for (const std::string& argument : arguments) {
        if (argument == "--help") {
            line.action = COMMAND_LINE::HELP;
            return line;
        }
        if (argument == "--version") {
            line.action = COMMAND_LINE::VERSION;
            return line;
        }
        if (argument == "--windowed") {
            line.fullscreen = false;
        } else if (argument == "--fullscreen") {
            line.fullscreen = true;
        } else {
            // Reading stops at the first argument it does not know, so {"--bogus", "--help"} gives
            // a usage error and not help.
            line.action = COMMAND_LINE::USAGE_ERROR;
            line.unknown = argument;
            return line;
        }
    }
    return line;
}

std::optional<int> answerCommandLine(const COMMAND_LINE& line, const std::string& version, std::ostream& out,
                                     std::ostream& err) {
    switch (line.action) {
        case COMMAND_LINE::RUN:
            return std::nullopt;
        case COMMAND_LINE::VERSION:
            out << "Pinvale " << version << "\n";
            return 0;
        case COMMAND_LINE::HELP:
            out << USAGE << "\n"
                << "Pinvale, a solitaire card game scored like ten-pin bowling.\n"
                << "\n"
                << "  --windowed     play in a window this time; the saved choice stays as it is\n"
                << "  --fullscreen   play full screen this time; the saved choice stays as it is\n"
                << "  --help         show this help and quit\n"
                << "  --version      show the version and quit\n"
                << "\n"
                << "Without options the game starts as each player last chose. One copy runs at a time.\n";
            return 0;
        case COMMAND_LINE::USAGE_ERROR:
            err << "pinvale: unknown option '" << line.unknown << "'\n" << USAGE << "\n";
            return 2;
    }
    // Reached only if action holds a value outside the enum; the game then starts as for RUN.
    return std::nullopt;
}
