#pragma once
// The game's command line: --help, --version, --windowed, --fullscreen. Without
// arguments the game starts as it always does.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct COMMAND_LINE {
    enum ACTION { RUN, HELP, VERSION, USAGE_ERROR };
    ACTION action = RUN;
    // --windowed (false) or --fullscreen (true), for this run only; the last one given counts.
    std::optional<bool> fullscreen;
    // For USAGE_ERROR: the argument that was not understood.
    std::string unknown;
};

// The arguments after the program's name. --help and --version end the reading
// (the first of them wins); an argument that is no option of the game is an error.
COMMAND_LINE parseCommandLine(const std::vector<std::string>& arguments);

// Writes what HELP, VERSION and USAGE_ERROR ask for (help and version to out, the
// usage error to err) and returns the process's exit code: 0, 0 and 2. None for
// RUN: the game starts.
std::optional<int> answerCommandLine(const COMMAND_LINE& line, const std::string& version, std::ostream& out,
                                     std::ostream& err);
