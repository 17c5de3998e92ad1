/*
 * Turns one player's stored frame records into bowling scores and short texts.
 * recomputeRunningTotals walks one pack's ten frames in order and writes each frame's cumulative
 * score back into its record. formatResult, scoreSheetBoxes and reportResultCode each build text
 * from a single frame's result and three balls, and never read or change the table. For tenth
 * frames, the texts are chosen by testing the ball counts themselves, not only the stored result.
 */
#include "game/level/BOWLING.h"

#include "framework/CORE/TC_LOG.h"

namespace {
// A frame counts as played once its result is at least RESULT_OPEN_FRAME. A lower result stops the
// running totals at that frame.
bool completed(const FRAME_RECORD& r) { return r[FIELD_RESULT] >= RESULT_OPEN_FRAME; }
// A ball still to play (stored as -1) knocks nothing down yet.
int32_t pins(int32_t ball) { return ball < 0 ? 0 : ball; }
}  // namespace

void recomputeRunningTotals(FRAME_TABLE& table, int32_t pack) {
    // Only packs 0 to 11 are scored. Pack 2, for example, covers records 20 to 29 of the table.
    if (pack < 0 || pack > 11) return;
    const int32_t first = pack * 10;
    int32_t previous = 0;
    for (int32_t i = 0; i < 10; ++i) {
        FRAME_RECORD& frame = table[first + i];
        // Totals stop at the first unplayed frame, so later frames keep whatever score field they
        // already held.
        if (!completed(frame)) break;
        int32_t score = 0;
        const bool tenth = i == 9;
        if (frame[FIELD_RESULT] == RESULT_STRIKE) {
            if (tenth) {
                score = 10 + pins(frame[FIELD_BALL2]) + pins(frame[FIELD_BALL3]);
            } else {
                const FRAME_RECORD& next = table[first + i + 1];
                // While the next frame is unplayed, the strike's bonus is provisional and it
                // counts 10 alone.
                if (!completed(next)) {
                    score = 10;
                } else if (next[FIELD_RESULT] != RESULT_STRIKE) {
                    // A strike followed by an open 7 and 2 scores 10 + 7 + 2 = 19.
                    score = 10 + next[FIELD_BALL1] + next[FIELD_BALL2];
                } else {
                    int32_t following = 0;
                    // Two strikes in a row need one more ball. From the ninth frame, it is the
                    // tenth frame's second ball; otherwise it is the first ball of the frame after
                    // next. Strike, strike, 7 gives 27.
                    if (i + 1 == 9)
                        following = pins(next[FIELD_BALL2]);
                    else if (completed(table[first + i + 2]))
                        following = table[first + i + 2][FIELD_BALL1];
                    score = 20 + following;
                }
            }
        } else if (frame[FIELD_RESULT] == RESULT_SPARE) {
            // A tenth-frame spare takes its own third ball as bonus; other spares take the next
            // frame's first ball once that frame is played.
            if (tenth)
                score = 10 + pins(frame[FIELD_BALL3]);
            else
                score = 10 + (completed(table[first + i + 1]) ? table[first + i + 1][FIELD_BALL1] : 0);
        } else {
            // An open frame scores just its two balls, e.g. 7 + 2 = 9.
            score = frame[FIELD_BALL1] + frame[FIELD_BALL2];
        }
        previous += score;
        // The stored value is the running total: frames worth 19 and then 9 store 19 and 28.
        frame[FIELD_SCORE] = previous;
    }
}

std::string packGoalKey(int32_t mode, int32_t pack) {
    // Mode 1 reads "professional" and any other mode "junior", so mode 1 with pack 0 gives
    // "professional_pack1_goal".
    return std::string(mode == 1 ? "professional" : "junior") + "_pack" + std::to_string(pack + 1) + "_goal";
}

std::string formatResult(int32_t result, int32_t ball1, int32_t ball2, int32_t ball3, bool tenthFrame) {
    const auto n = [](int32_t v) { return std::to_string(v); };
    // Outside the tenth frame, an open frame also uses a slash, as a separator: 7 and 2 give
    // "7/2".
    if (!tenthFrame) {
        if (result == RESULT_STRIKE) return "X";
        if (result == RESULT_SPARE) return n(ball1) + "/";
        return n(ball1) + "/" + n(ball2);
    }
    std::string p1, p2, p3;
    // Tenth-frame strikes join their parts with slashes: 10, 10, 7 gives "X/X/7"; 10, 3, 7 gives
    // "X/3/"; and 10, 3, 4 gives "X/3/4".
    if (ball1 == 10) {
        p1 = "X";
        if (ball2 == 10) {
            p2 = "/X";
            p3 = ball3 == 10 ? "/X" : "/" + n(ball3);
        } else if (ball2 + ball3 == 10) {
            p2 = "/" + n(ball2);
            p3 = "/";
        } else {
            p2 = "/" + n(ball2);
            p3 = "/" + n(ball3);
        }
    } else if (result == RESULT_SPARE) {
        p1 = n(ball1);
        p2 = "/";
        p3 = ball3 == 10 ? "X" : n(ball3);
    } else if (ball1 + ball2 == 10) {
        // A spare whose bonus ball did not score 10 comes back as an open result.
        p1 = n(ball1);
        p2 = "/";
        p3 = ball3 == 10 ? "X" : n(ball3);
    } else {
        // An open tenth frame writes a log line and reads like an ordinary open frame, with 7 and
        // 2 giving "7/2".
        TVK::fLog("usual variant");
        p1 = n(ball1) + "/";
        p2 = n(ball2);
    }
    return p1 + p2 + p3;
}

std::array<std::string, 3> scoreSheetBoxes(int32_t result, int32_t ball1, int32_t ball2, int32_t ball3,
                                           bool tenthFrame, bool bonusBall) {
    const auto n = [](int32_t v) { return std::to_string(v); };
    std::array<std::string, 3> boxes;
    // A result other than strike, spare or open frame leaves all three boxes empty.
    if (!tenthFrame) {
        if (result == RESULT_STRIKE) boxes = {"X", "", ""};
        else if (result == RESULT_SPARE) boxes = {n(ball1), "/", ""};
        else if (result == RESULT_OPEN_FRAME) boxes = {n(ball1), n(ball2), ""};
        return boxes;
    }
    TVK::fLog("levelResult.specialCards1: " + n(ball1));
    TVK::fLog("levelResult.specialCards2: " + n(ball2));
    TVK::fLog("levelResult.specialCards3: " + n(ball3));
    // Later tests overwrite earlier ones. The spare test below only fires when the first ball was
    // not a strike, and the open test then replaces the boxes of a frame that was neither. For
    // example, 10, 10, -1 gives X, X and an empty third box.
    if (ball1 == 10) {
        boxes[0] = "X";
        if (ball2 == 10) {
            boxes[1] = "X";
            if (ball3 == 10) boxes[2] = "X";
            else if (ball3 != -1) boxes[2] = n(ball3);
        } else if (ball2 + ball3 == 10) {
            boxes[1] = n(ball2);
            boxes[2] = "/";
        } else {
            boxes[1] = n(ball2);
            boxes[2] = n(ball3);
        }
    }
    if (ball1 + ball2 == 10 && ball1 != 10) {
        boxes[0] = n(ball1);
        boxes[1] = "/";
        boxes[2] = ball3 == 10 ? "X" : n(ball3);
    }
    if (result == RESULT_OPEN_FRAME && ball1 + ball2 != 10 && ball1 != 10) boxes = {n(ball1), n(ball2), ""};
    // Without the bonus ball, the bonus boxes are blanked: a strike keeps only its X, and a spare
    // keeps its first two boxes.
    if (!bonusBall) {
        if (result == RESULT_STRIKE) boxes[1] = boxes[2] = "";
        else if (result == RESULT_SPARE) boxes[2] = "";
    }
    return boxes;
}

std::string reportResultCode(int32_t result, int32_t ball1, int32_t ball2, int32_t ball3, bool tenthFrame) {
    const auto n = [](int32_t v) { return std::to_string(v); };
    // Results up to RESULT_OPEN give an empty code.
    if (result <= RESULT_OPEN) return "";
    if (!tenthFrame) {
        if (result == RESULT_STRIKE) return "X0";
        if (result == RESULT_SPARE) return "Y0";
        return n(ball1) + n(ball2);
    }
    if (ball1 == 10) {
        // After the first bonus ball's strike the third ball is still to play: its
        // -1 is written as the frame record stores it, "XX-1".
        if (ball2 == 10) return ball3 == 10 ? "XXX" : "XX" + n(ball3);
        // 10, 4, 6 gives "XY0", and 10, 3, 5 gives "X35".
        if (ball2 + ball3 == 10) return "XY0";
        return "X" + n(ball2) + n(ball3);
    }
    // A tenth-frame spare appends its bonus ball, so 7, 3, 5 gives "Y05".
    if (ball1 + ball2 == 10) return "Y0" + n(ball3);
    return n(ball1) + n(ball2);
}
