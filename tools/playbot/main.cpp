// Command-line play bot: plays one level file many times and prints how the
// frames went, so level layouts can be tuned for difficulty.
//
//   pinvale_playbot LEVEL.xml [--frames N] [--seed S] [--tenth] [--jokers N]
//                   [--reshuffles N] [--places N] [--texts texts.xml] [--quiet]
//
// Each frame is played by the bot from a fresh start with seed S, S+1, ...; the
// player has the given jokers, reshuffles and bought places at every start.
// Output: one line per frame (unless --quiet) and a summary.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "framework/CORE/TC_LOG.h"
#include "game/level/PLAY_BOT.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/TEXTS.h"
#include "game/shell/USER_FOLDER.h"

namespace fs = std::filesystem;

namespace {
int usage() {
    std::fprintf(stderr,
                 "usage: pinvale_playbot LEVEL.xml [--frames N] [--seed S] [--tenth] [--jokers N] "
                 "[--reshuffles N] [--places N] [--texts FILE] [--quiet]\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    std::string level = argv[1];
    int frames = 20, jokers = 0, reshuffles = 0, places = 0;
    unsigned seed = 1;
    bool tenth = false, quiet = false;
    std::string texts = PINVALE_SOURCE_DIR "/Resources/texts/texts.xml";
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--frames" && hasValue) frames = std::atoi(argv[++i]);
        else if (arg == "--seed" && hasValue) seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--jokers" && hasValue) jokers = std::atoi(argv[++i]);
        else if (arg == "--reshuffles" && hasValue) reshuffles = std::atoi(argv[++i]);
        else if (arg == "--places" && hasValue) places = std::atoi(argv[++i]);
        else if (arg == "--texts" && hasValue) texts = argv[++i];
        else if (arg == "--tenth") tenth = true;
        else if (arg == "--quiet") quiet = true;
        else return usage();
    }
    if (!fs::exists(level)) {
        std::fprintf(stderr, "no level file: %s\n", level.c_str());
        return 1;
    }
    TVK::fSetLogToStdout(false);
    if (!textsDocument.load_file(texts.c_str())) std::fprintf(stderr, "texts not loaded from %s\n", texts.c_str());

    // Reports and saves go to a scratch folder that is removed afterwards.
    const fs::path scratch = fs::temp_directory_path() / ("pinvale_playbot_" + std::to_string(::getpid()));
    fs::create_directories(scratch / "Saves");
    userFolder = scratch.string();
    sandboxMode = true;
    numberOfPlayers = 1;
    currentPlayer = 0;
    gameMode = 0;
    currentLevel = tenth ? 9 : 3;
    currentPack = 0;

    int strikes = 0, spares = 0, opens = 0, unfinished = 0, pins = 0, pairs = 0, seconds = 0;
    for (int f = 0; f < frames; ++f) {
        players = {};
        players[0].jokers = jokers;
        players[0].reshuffles = reshuffles;
        players[0].additionalCardPlaces = places;
        levelsInfo = {};
        for (int l = 0; l < currentLevel; ++l) levelsInfo[0][0][l] = {2, 0, 0, 0, 0};
        levelsInfo[0][0][currentLevel] = {1, 0, 0, 0, 0};
        BOT_OPTIONS options;
        options.seed = seed + static_cast<unsigned>(f);
        const BOT_OUTCOME outcome = playFrame(level, options);
        const FRAME_RECORD& record = levelsInfo[0][0][currentLevel];
        const int frameResult = record[FIELD_RESULT];
        if (!outcome.finished) ++unfinished;
        else if (frameResult == 4) ++strikes;
        else if (frameResult == 3) ++spares;
        else ++opens;
        pins += record[FIELD_BALL1] + record[FIELD_BALL2] + (tenth && record[FIELD_BALL3] > 0 ? record[FIELD_BALL3] : 0);
        pairs += outcome.pairs;
        seconds += outcome.levelClock / 1000;
        if (!quiet)
            std::printf("seed %u: %s  result %d  balls %d/%d/%d  pairs %d  clicks %d  jokers %d  reshuffles %d  "
                        "time %ds  money %d\n",
                        options.seed, outcome.finished ? outcome.score.c_str() : "unfinished", frameResult,
                        record[FIELD_BALL1], record[FIELD_BALL2], record[FIELD_BALL3], outcome.pairs, outcome.clicks,
                        outcome.jokersUsed, outcome.reshufflesUsed, outcome.levelClock / 1000, outcome.moneyEarned);
    }
    const double n = frames > 0 ? frames : 1;
    std::printf("frames %d: strikes %.0f%%  spares %.0f%%  open %.0f%%  unfinished %d  "
                "average pins %.2f  pairs %.1f  play time %.0fs\n",
                frames, 100.0 * strikes / n, 100.0 * spares / n, 100.0 * opens / n, unfinished, pins / n, pairs / n,
                seconds / n);
    std::error_code error;
    fs::remove_all(scratch, error);
    return 0;
}
