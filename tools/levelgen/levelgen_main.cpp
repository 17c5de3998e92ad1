// The level generator and its calibration.
//
//   pinvale_levelgen --out Resources/Levels
//       lays out Level_0.xml ... Level_119.xml (fixed seeds: the same files every run)
//   pinvale_levelgen --calibrate Resources/Levels --runs 400 --report docs/level_calibration.md
//       plays every level and every pack many times and writes the figures
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "framework/CORE/TC_LOG.h"
#include "game/level/LEVEL_FILE.h"
#include "game/level/PLAY_BOT.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/TEXTS.h"
#include "game/shell/USER_FOLDER.h"
#include <filesystem>
#include <unistd.h>
#include "tools/levelgen/FRAME_SIM.h"
#include "tools/levelgen/LAYOUTS.h"

using namespace levelgen;

namespace {

// Per-frame score as packTotal reads it. Result 4 is a strike, 3 a spare and anything else is
// scored as open from its balls. The default is an open frame with no pins. ball3 is filled only
// for the tenth frame, by playTenth.
struct FRAME_SCORE {
    int32_t result = 2, ball1 = 0, ball2 = 0, ball3 = 0;
};

// Standard ten-pin totals over the ten frames of a pack.
int32_t packTotal(const std::vector<FRAME_SCORE>& f) {
    // The vector must hold at least ten frames. Frames 1 to 8 may read up to two frames ahead, so
    // f[i + 2] reaches index 9 at most.
    int32_t total = 0;
    for (int i = 0; i < 10; ++i) {
        const FRAME_SCORE& s = f[i];
        if (i == 9) {
            // Tenth frame: a strike adds its two bonus balls, a spare adds its third ball, and an
            // open frame adds its two balls. Both marks assume the earlier balls made 10.
            total += s.result == 4 ? 10 + s.ball2 + s.ball3 : s.result == 3 ? 10 + s.ball3 : s.ball1 + s.ball2;
            continue;
        }
        const FRAME_SCORE& n = f[i + 1];
        // A strike earns the next two balls. If the next frame is also a strike, the second of
        // them is the first ball after that frame. When the next frame is the tenth, that ball is
        // the tenth's own ball2. Example: strike, strike, then a 7 scores 10 + 10 + 7 = 27.
        if (s.result == 4) {
            if (n.result != 4)
                total += 10 + n.ball1 + n.ball2;
            else
                total += 20 + (i + 1 == 9 ? n.ball2 : f[i + 2].result == 4 ? 10 : f[i + 2].ball1);
        } else if (s.result == 3) {
            // A spare earns only the next frame's first ball.
            total += 10 + n.ball1;
        } else {
            total += s.ball1 + s.ball2;
        }
    }
    return total;
}

// Copies the result and first two balls only, so ball3 stays 0. This fits frames 1 to 9.
FRAME_SCORE scoreOf(const FRAME_PLAY& p) {
    FRAME_SCORE s;
    s.result = p.result;
    s.ball1 = p.ball1;
    s.ball2 = p.ball2;
    return s;
}

// Strike beats spare beats open. Equal results are split by pins on the first two balls. A full
// tie returns false, so the attempt already held is kept.
bool better(const FRAME_PLAY& a, const FRAME_PLAY& b) {
    if (a.result != b.result) return a.result > b.result;
    return a.ball1 + a.ball2 > b.ball1 + b.ball2;
}

// The tenth frame with its bonus balls.
FRAME_SCORE playTenth(const pugi::xml_document& level, const FRAME_PLAY& first, uint32_t seed) {
    // A tenth-frame strike plays a bonus frame from a seed derived from the frame's seed. A bonus
    // strike makes ball2 10 and plays once more for ball3. A bonus spare splits its 10 pins
    // between ball2 and ball3. An open bonus gives ball3 the pins its second ball felled. After a
    // spare, one extra frame gives ball3. An open tenth gets no bonus balls.
    FRAME_SCORE s = scoreOf(first);
    if (first.result == 4) {
        const FRAME_PLAY bonus = levelgen::playFrame(level, seed * 31u + 7u, 1);
        if (bonus.result == 4) {
            s.ball2 = 10;
            const FRAME_PLAY second = levelgen::playFrame(level, seed * 31u + 11u, 0);
            s.ball3 = second.instantStrike ? 10 : 10 - second.pinsLeft;
        } else if (bonus.result == 3) {
            s.ball2 = bonus.ball1;
            s.ball3 = 10 - bonus.ball1;
        } else {
            s.ball2 = bonus.ball1;
            s.ball3 = 10 - bonus.ball1 - bonus.pinsLeft;
        }
    } else if (first.result == 3) {
        const FRAME_PLAY bonus = levelgen::playFrame(level, seed * 31u + 7u, 0);
        s.ball3 = bonus.instantStrike ? 10 : 10 - bonus.pinsLeft;
    }
    return s;
}

// Takes the vector by value, so sorting leaves the caller's totals in order. It picks the nearest
// rank. Example: 200 totals at q = 0.30 give 0.3 × 199 + 0.5 = 60.2, so index 60.
int32_t percentile(std::vector<int32_t> v, double q) {
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(q * (v.size() - 1) + 0.5));
    return v[i];
}

// Integer division drops the remainder, so for the non-negative totals here 137 becomes 135.
int32_t roundDownToFive(int32_t v) { return v / 5 * 5; }

// Strike, spare and open shares of each level played by the model's own bot
// through the click rules (frame 4 of pack 1 in junior mode, no aids at the
// start; aids won from bonus cards are used). Saves go to a scratch folder.
struct BOT_RATES {
    // Each field is a share of runs, and together they sum to 1. unfinished counts runs whose
    // record ended with a result other than 2, 3 or 4.
    double strike = 0, spare = 0, open = 0, unfinished = 0;
};
// Points the shell's global state at a scratch folder named by process id, with one player in
// sandbox mode. It then plays each level runs times through the game's own bot. Each run's result
// is read back from the progress record the bot writes, not from the returned outcome.
std::vector<BOT_RATES> modelBotRates(const std::string& folder, int runs) {
    namespace fs = std::filesystem;
    // Log output is silenced for the many bot runs and restored before returning.
    TVK::fSetLogToStdout(false);
    // Texts are read from the texts folder beside the levels folder.
    textsDocument.load_file((folder + "/../texts/texts.xml").c_str());
    const fs::path scratch = fs::temp_directory_path() / ("pinvale_levelgen_" + std::to_string(::getpid()));
    fs::create_directories(scratch / "Saves");
    userFolder = scratch.string();
    sandboxMode = true;
    numberOfPlayers = 1;
    currentPlayer = 0;
    gameMode = 0;
    currentPack = 0;
    std::vector<BOT_RATES> rates(levelgen::LEVEL_COUNT);
    for (int32_t i = 0; i < levelgen::LEVEL_COUNT; ++i) {
        const std::string path = folder + "/Level_" + std::to_string(i) + ".xml";
        for (int r = 0; r < runs; ++r) {
            // Players and progress are reset every run, so aids won or results written in one run
            // never carry into the next.
            players = {};
            levelsInfo = {};
            currentLevel = 3;
            // Seeds the fourth record of the first pack with result 1. A run that never overwrites
            // it is counted as unfinished below.
            levelsInfo[0][0][3] = {1, 0, 0, 0, 0};
            BOT_OPTIONS options;
            // Example: run 2 of level 5 gets seed 9000 + 262 + 5 = 9267.
            options.seed = 9000u + static_cast<unsigned>(r * 131 + i);
            options.step = 1.0f / 30.0f;
            options.maxUpdates = 40000;
            const BOT_OUTCOME outcome = ::playFrame(path, options);
            const int32_t result = levelsInfo[0][0][3][FIELD_RESULT];
            (result == 4 ? rates[i].strike : result == 3 ? rates[i].spare : result == 2 ? rates[i].open
                                                                                       : rates[i].unfinished) += 1;
            (void)outcome;
        }
        // Turns counts into shares of the runs.
        rates[i].strike /= runs;
        rates[i].spare /= runs;
        rates[i].open /= runs;
        rates[i].unfinished /= runs;
    }
    // The error_code overload keeps a failed cleanup from throwing.
    std::error_code error;
    fs::remove_all(scratch, error);
    TVK::fSetLogToStdout(true);
    return rates;
}

int generate(const std::string& folder) {
    int failures = 0;
    for (int32_t i = 0; i < levelgen::LEVEL_COUNT; ++i) {
        float measured = 0;
        // The tuning cache sits in the output folder and is shared across levels during the run.
        // measured receives the strike rate tuning reached, printed beside the target.
        const TUNING tuning = tuneLevel(i, folder + "/.tuning.xml", &measured);
        const BUILT_LEVEL level = buildLevel(i, tuning);
        // A failed write is counted and the loop goes on, so the other levels are still written.
        if (!writeBuiltLevel(level, i, folder)) ++failures;
        int pins = 0, top = 0;
        // Pins are special cards on the table, and the layer count is the highest zLayer plus one.
        for (const CARD& c : level.cards)
            if (c.onTable == 1) {
                pins += c.isSpecial;
                top = std::max<int>(top, c.zLayer);
            }
        std::printf("Level_%d: %-22s %3d cards, %2d layers, %d pins, stock %d, piles %d, bonus %d, burial %.3f, "
                    "strikes %.2f (target %.2f)\n",
                    i, level.shapeName.c_str(), level.cardCount, top + 1, pins, level.root.numberOfCardsInStockPile,
                    level.root.numberOfReservePiles, level.root.numberOfBonusCards, tuning.burial, measured,
                    targetStrikeRate(i));
    }
    // The tuning cache is deleted once all levels are done. Any failed write turns the exit status
    // into 1.
    std::remove((folder + "/.tuning.xml").c_str());
    return failures == 0 ? 0 : 1;
}

int calibrate(const std::string& folder, int runs, const std::string& reportPath) {
    std::vector<pugi::xml_document> docs(levelgen::LEVEL_COUNT);
    std::vector<std::string> names(levelgen::LEVEL_COUNT);
    for (int32_t i = 0; i < levelgen::LEVEL_COUNT; ++i) {
        loadLevelDocument(folder + "/Level_" + std::to_string(i) + ".xml", docs[i]);
        // A build with default tuning is made only for its shape name.
        names[i] = buildLevel(i, TUNING{}).shapeName;
    }
    std::ostringstream out;
    out << "# Level calibration\n\n"
        << "Measured with `pinvale_levelgen --calibrate Resources/Levels --runs " << runs
        << "` (tools/levelgen). A careful simulated player plays every level from the committed files, "
        << "with the game's own level reader, stock and field: it always takes the pair it can see that "
        << "knocks down most pins, then the one that frees most cards, and deals only when no pair is left; "
        << "it turns the stock over once. It never buys or uses jokers, reshuffles or extra reserve piles, "
        << "so real players with aids do better. Bonus cards are drawn as in the game (3 in 100 an instant strike; "
        << "the other outcomes are not used). The tutorial is played as a normal level here.\n\n"
        << "The layouts come from `pinvale_levelgen --out Resources/Levels`: one shape family per pack "
           "(pyramids, rows, fans, stairs, rings, symmetrical figures, spirals, towers, stars and crosses, "
           "waves and arches, twin shapes, grand designs), stacked in the order the cards are put down. Each "
           "level's pins are then placed, from the most open cards down to a searched depth, and its stock "
           "adjusted, until this careful player strikes at the level's target rate: about 72% in the first "
           "frame of pack 1 falling to about 33% in the tenth frame of pack 12. The tutorial (level 0) is laid "
           "out by hand for its hints and not tuned.\n\n";

    struct LEVEL_STATS {
        double strike = 0, spare = 0, open = 0, pins = 0;
    };
    std::vector<LEVEL_STATS> stats(levelgen::LEVEL_COUNT);
    int stuck = 0;
    for (int32_t i = 0; i < levelgen::LEVEL_COUNT; ++i) {
        for (int r = 0; r < runs; ++r) {
            // Each run gets its own seed. Example: run 3 of level 12 uses 1000 + 23757 + 12 =
            // 24769.
            const FRAME_PLAY p = levelgen::playFrame(docs[i], 1000u + r * 7919u + i, 1);
            if (p.stuck) ++stuck;
            (p.result == 4 ? stats[i].strike : p.result == 3 ? stats[i].spare : stats[i].open) += 1;
            stats[i].pins += 10 - p.pinsLeft;
        }
        stats[i].strike /= runs;
        stats[i].spare /= runs;
        stats[i].open /= runs;
        stats[i].pins /= runs;
    }

    // Bot runs are a tenth of the careful runs but never fewer than 10. Example: 400 gives 40, and
    // 50 gives 10.
    const int botRuns = std::max(10, runs / 10);
    const std::vector<BOT_RATES> bot = modelBotRates(folder, botRuns);

    // Packs: one pass through the ten frames (professional: no frame is played again),
    // and the best of three attempts per frame (junior: any open frame can be replayed).
    struct PACK_STATS {
        double mean1 = 0, mean3 = 0;
        std::vector<int32_t> single, best3;
        int32_t juniorGoal = 0, professionalGoal = 0;
    };
    // Twelve packs of ten frames map to level pack * 10 + f. The indices reach 119, so docs must
    // hold at least 120 levels.
    std::vector<PACK_STATS> packs(12);
    for (int pack = 0; pack < 12; ++pack) {
        for (int t = 0; t < runs; ++t) {
            std::vector<FRAME_SCORE> single(10), best(10);
            for (int f = 0; f < 10; ++f) {
                const int32_t i = pack * 10 + f;
                // Seeds differ per pass and per level. The two extra attempts offset the seed by
                // multiples of 1000003.
                const uint32_t seed = 500000u + t * 104729u + i * 13u;
                FRAME_PLAY first = levelgen::playFrame(docs[i], seed, 1);
                // The first attempt is itself a candidate for the best of three.
                FRAME_PLAY top = first;
                for (int k = 1; k < 3; ++k) {
                    const FRAME_PLAY again = levelgen::playFrame(docs[i], seed + 1000003u * k, 1);
                    if (better(again, top)) top = again;
                }
                // The one-pass column scores the first attempt only. The best-of-3 column scores
                // the best attempt, and its tenth-frame bonus uses a shifted seed.
                single[f] = f == 9 ? playTenth(docs[i], first, seed) : scoreOf(first);
                best[f] = f == 9 ? playTenth(docs[i], top, seed + 17u) : scoreOf(top);
            }
            packs[pack].single.push_back(packTotal(single));
            packs[pack].best3.push_back(packTotal(best));
        }
        auto mean = [](const std::vector<int32_t>& v) {
            return std::accumulate(v.begin(), v.end(), 0.0) / v.size();
        };
        packs[pack].mean1 = mean(packs[pack].single);
        packs[pack].mean3 = mean(packs[pack].best3);
    }

    // Goals, set from the last pack back to the first so that they rise by at
    // least 5 from pack to pack while each stays within reach. Junior: at or below
    // the 30th percentile of one-pass totals, so a careful player reaches it in
    // about seven passes in ten, and nearly always when replaying frames as junior
    // mode allows. Professional: at or below the median of one-pass totals (a
    // professional pack is played straight through), and at least 10 above junior.
    for (int pack = 11; pack >= 0; --pack) {
        // Goals are set from pack 12 back to pack 1, so each can be capped 5 below the next
        // pack's. Example: pack 12's 30th percentile of 143 gives a junior goal of 140. If pack
        // 11's is 148, it rounds to 145 and is capped to 135.
        int32_t j = roundDownToFive(percentile(packs[pack].single, 0.30));
        int32_t p = roundDownToFive(percentile(packs[pack].single, 0.50));
        if (pack < 11) {
            j = std::min(j, packs[pack + 1].juniorGoal - 5);
            p = std::min(p, packs[pack + 1].professionalGoal - 5);
        }
        packs[pack].juniorGoal = j;
        packs[pack].professionalGoal = p;
    }
    for (int pack = 0; pack < 12; ++pack) {
        // A forward pass raises each professional goal to at least junior + 10 and at least 5
        // above the previous pack's. This can lift it above its median. Example: junior 120 with
        // median 125 gives 130.
        packs[pack].professionalGoal = std::max(packs[pack].professionalGoal, packs[pack].juniorGoal + 10);
        if (pack > 0)
            packs[pack].professionalGoal =
                std::max(packs[pack].professionalGoal, packs[pack - 1].professionalGoal + 5);
    }

    out << std::fixed << std::setprecision(0);
    out << "## Packs\n\n"
        << "Pack totals over " << runs << " simulated passes through each pack (tenth frame with its bonus balls). "
        << "*One pass*: every frame played once. *Best of 3*: every frame's best of three attempts.\n\n"
        << "| pack | strike % | spare % | open % | model bot strike % | spare % | open % | one pass: mean | p20 | p50 | p80 | best of 3: mean | p20 | p50 | junior goal | "
           "reached (one pass) | reached (best of 3) | professional goal | reached (one pass) |\n"
        << "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (int pack = 0; pack < 12; ++pack) {
        double s = 0, sp = 0, o = 0, bs = 0, bsp = 0, bo = 0;
        for (int f = 0; f < 10; ++f) {
            s += stats[pack * 10 + f].strike;
            sp += stats[pack * 10 + f].spare;
            o += stats[pack * 10 + f].open;
            bs += bot[pack * 10 + f].strike;
            bsp += bot[pack * 10 + f].spare;
            bo += bot[pack * 10 + f].open;
        }
        const PACK_STATS& ps = packs[pack];
        // Percentage of passes whose total meets or beats the goal.
        auto share = [](const std::vector<int32_t>& v, int32_t goal) {
            return 100.0 * std::count_if(v.begin(), v.end(), [&](int32_t x) { return x >= goal; }) / v.size();
        };
        // Each sum adds ten per-level shares between 0 and 1, so times 10 it is the pack's mean
        // percentage. Example: shares summing to 7.2 print as 72.
        out << "| " << pack + 1 << " | " << s * 10 << " | " << sp * 10 << " | " << o * 10 << " | " << bs * 10 << " | "
            << bsp * 10 << " | " << bo * 10 << " | " << ps.mean1 << " | "
            << percentile(ps.single, 0.2) << " | " << percentile(ps.single, 0.5) << " | " << percentile(ps.single, 0.8)
            << " | " << ps.mean3 << " | " << percentile(ps.best3, 0.2) << " | " << percentile(ps.best3, 0.5) << " | "
            << ps.juniorGoal << " | " << share(ps.single, ps.juniorGoal) << "% | " << share(ps.best3, ps.juniorGoal) << "% | " << ps.professionalGoal << " | "
            << share(ps.single, ps.professionalGoal) << "% |\n";
    }
    out << "\nGoals: set from pack 12 back to pack 1, each rounded down to 5 and at least 5 below the next pack's, "
           "so that both rise through the packs while each stays within reach. Junior: at most the 30th percentile "
           "of one-pass totals, so a careful player reaches it in about seven passes in ten or more, and nearly "
           "always when replaying frames as junior mode allows (best-of-3 column). Professional: at most the median "
           "of one-pass totals (a professional pack is played straight through) and at least 10 above junior. "
           "The later packs are harder, so their goals are reached less often; aids bought with the money of "
           "earlier packs (jokers, reshuffles, extra reserve piles) are not counted here and make them easier.\n\n";

    out << "## Levels\n\nThe careful player over " << runs << " frames per level, and the model's bot (the game's "
        << "click rules, with the jokers and reshuffles bonus cards give it) over " << botRuns << " frames.\n\n"
        << "| level | pack | frame | shape | cards | stock | piles | bonus | strike % | spare % | open % | mean pins | "
           "model bot strike % | spare % | open % |\n"
        << "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    // Level rows show one decimal, while pack rows above show none.
    out << std::setprecision(1);
    for (int32_t i = 0; i < levelgen::LEVEL_COUNT; ++i) {
        const LEVEL_FILE_ROOT root = readLevelRoot(docs[i]);
        out << "| " << i << " | " << i / 10 + 1 << " | " << i % 10 + 1 << " | " << names[i] << " | " << root.countOfCards
            << " | " << root.numberOfCardsInStockPile << " | " << root.numberOfReservePiles << " | "
            << root.numberOfBonusCards << " | " << stats[i].strike * 100 << " | " << stats[i].spare * 100 << " | "
            << stats[i].open * 100 << " | " << stats[i].pins << " | " << bot[i].strike * 100 << " | "
            << bot[i].spare * 100 << " | " << bot[i].open * 100 << " |\n";
    }
    int botUnfinished = 0;
    // Turns unfinished shares back into counts, rounding to the nearest whole run.
    for (const BOT_RATES& b : bot) botUnfinished += static_cast<int>(b.unfinished * botRuns + 0.5);
    out << "\nFrames that stopped without a result: careful player " << stuck << ", model bot " << botUnfinished
        << ".\n";

    std::ofstream file(reportPath);
    file << out.str();
    std::printf("%s", out.str().c_str());
    for (int pack = 0; pack < 12; ++pack)
        std::printf("goal pack %d: junior %d professional %d\n", pack + 1, packs[pack].juniorGoal,
                    packs[pack].professionalGoal);
    // Frames that got stuck make the exit status 1, even though the report has already been
    // written.
    return stuck == 0 ? 0 : 1;
}

}  // namespace

// Arguments are read in flag–value pairs, so a trailing flag without a value and unknown flags are
// ignored. --out wins over --calibrate. --runs is at least 1, so a non-number gives 1.
int main(int argc, char** argv) {
    std::string out, calibrateFolder, report = "level_calibration.md";
    int runs = 200;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--out")) out = argv[i + 1];
        else if (!std::strcmp(argv[i], "--calibrate")) calibrateFolder = argv[i + 1];
        else if (!std::strcmp(argv[i], "--runs")) runs = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--report")) report = argv[i + 1];
    }
    if (!out.empty()) return generate(out);
    if (!calibrateFolder.empty()) return calibrate(calibrateFolder, runs, report);
    std::fprintf(stderr, "usage: pinvale_levelgen --out FOLDER | --calibrate FOLDER [--runs N] [--report FILE]\n");
    return 2;
}
