#include "game/menus/STATISTICS_FIGURES.h"

#include <algorithm>
#include <cstdio>

#include "game/level/BOWLING.h"

namespace {

bool isStrike(const HISTORY_RECORD& r) { return r.result == RESULT_STRIKE; }

// Balls thrown in one play: a strike or an unfinished frame is one, any other
// frame two; a bonus play is one ball, except the play after a tenth-frame strike
// that was not a strike itself, which throws the second and the third.
int32_t ballsOf(const HISTORY_RECORD& r) {
    if (r.bonus == 0) return r.result == RESULT_STRIKE || r.result == RESULT_OPEN ? 1 : 2;
    const bool afterStrike = r.bonus == 1 && r.ball1 == 10;
    return afterStrike && r.result != RESULT_STRIKE && r.result != RESULT_OPEN ? 2 : 1;
}

// Whether another play of the same tenth frame follows this one: a strike or a
// spare in the frame itself, or a strike with the ball after a first strike.
bool anotherBallFollows(const HISTORY_RECORD& r) {
    if (r.frame != FRAMES_PER_PACK) return false;
    if (r.bonus == 0) return r.result >= 3;
    return r.bonus == 1 && r.ball1 == 10 && r.result == RESULT_STRIKE;
}

// The running total the score sheet shows at this frame: the last frame of the
// unbroken run of played frames up to it.
int32_t runningTotal(FRAME_TABLE& table, int32_t pack, int32_t frame) {
    const int32_t first = pack * FRAMES_PER_PACK;
    for (int32_t f = 0; f < FRAMES_PER_PACK; ++f) table[first + f][FIELD_SCORE] = -1;
    recomputeRunningTotals(table, pack);
    int32_t total = 0;
    for (int32_t f = 0; f <= frame; ++f) {
        if (table[first + f][FIELD_SCORE] < 0) break;
        total = table[first + f][FIELD_SCORE];
    }
    return total;
}

bool packPlayedThrough(const FRAME_TABLE& table, int32_t pack) {
    for (int32_t f = 0; f < FRAMES_PER_PACK; ++f)
        if (table[pack * FRAMES_PER_PACK + f][FIELD_RESULT] < 2) return false;
    return true;
}

}  // namespace

STATISTICS_FIGURES statisticsFigures(const std::vector<HISTORY_RECORD>& records,
                                     const std::array<int32_t, PACK_COUNT>& goals,
                                     const std::array<int32_t, PACK_COUNT>& totals) {
    STATISTICS_FIGURES figures;
    for (int32_t p = 0; p < PACK_COUNT; ++p) figures.packs[p] = {totals[p], goals[p]};

    // The score sheets as they stood after each play: the latest play of every frame.
    FRAME_TABLE table{};
    std::vector<CHART_POINT> packPoints, framePoints;
    int32_t run = 0;
    for (const HISTORY_RECORD& r : records) {
        if (r.pack < 1 || r.pack > PACK_COUNT || r.frame < 1 || r.frame > FRAMES_PER_PACK) continue;
        const int32_t pack = r.pack - 1, frame = r.frame - 1;
        figures.seconds += std::max(r.seconds, 0);
        figures.pins += std::max(r.pins, 0);
        figures.balls += ballsOf(r);
        run = isStrike(r) ? run + 1 : 0;
        figures.bestStrikeRun = std::max(figures.bestStrikeRun, run);
        if (r.bonus == 0) {
            ++figures.framesPlayed;
            if (r.result == RESULT_STRIKE) ++figures.strikes;
            else if (r.result == RESULT_SPARE) ++figures.spares;
            else ++figures.openFrames;
        }

        FRAME_RECORD& sheet = table[pack * FRAMES_PER_PACK + frame];
        // A bonus play keeps the frame's own result and brings the frame's balls.
        if (r.bonus == 0) sheet[FIELD_RESULT] = r.result;
        sheet[FIELD_BALL1] = r.ball1;
        sheet[FIELD_BALL2] = r.ball2;
        sheet[FIELD_BALL3] = r.ball3;
        if (anotherBallFollows(r)) continue;

        const int32_t goal = goals[pack];
        framePoints.push_back({runningTotal(table, pack, frame), goal * (frame + 1) / FRAMES_PER_PACK});
        if (frame == FRAMES_PER_PACK - 1 && packPlayedThrough(table, pack)) {
            const int32_t total = table[pack * FRAMES_PER_PACK + frame][FIELD_SCORE];
            packPoints.push_back({total, goal});
            figures.bestPackTotal = std::max(figures.bestPackTotal, total);
        }
    }
    figures.lineByFrames = packPoints.size() < 2;
    std::vector<CHART_POINT>& line = figures.lineByFrames ? framePoints : packPoints;
    const size_t kept = STATISTICS_FIGURES::LINE_POINTS;
    const size_t from = line.size() > kept ? line.size() - kept : 0;
    figures.line.assign(line.begin() + static_cast<std::ptrdiff_t>(from), line.end());
    return figures;
}

std::string shareText(int32_t count, int32_t of) {
    if (of <= 0) return std::to_string(count);
    const int32_t percent = (200 * count + of) / (2 * of);
    return std::to_string(count) + " (" + std::to_string(percent) + "%)";
}

std::string averageText(int32_t pins, int32_t balls, const std::string& decimalMark) {
    const int32_t tenths = balls > 0 ? (20 * pins + balls) / (2 * balls) : 0;
    return std::to_string(tenths / 10) + decimalMark + std::to_string(tenths % 10);
}

std::string durationText(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}
