// The level model's scoring: pairs into pins and money, the action points, the
// frame's result and record, the messages and the end of the frame, and the
// results report.
#include "game/level/LEVEL_MODEL.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "framework/CORE/TC_LOG.h"
#include "game/level/BOWLING.h"
#include "game/level/LEVEL_MODEL_PARTS.h"
#include "game/shell/PACK_RULES.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SAVE_FILE.h"
#include "game/shell/SCORE_HISTORY.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/TEXTS.h"
#include "game/shell/USER_FOLDER.h"

using TVK::fLog;
using namespace level_model;

// ---- scoring ----------------------------------------------------------------------------------

void LEVEL_MODEL::scorePair(int32_t pins, float x, float y) {
    // One action point per pair, and the multiplier rises one step every pointsPerStep points:
    // with pointsPerStep 5, 10 points give multiplier 3.
    ++actionPoints;
    multiplier = actionPoints / pointsPerStep + 1;
    // maxMultiplier only rises, so the sound and the tutorial hint come only on a new highest step
    // in the frame.
    if (multiplier > maxMultiplier) {
        maxMultiplier = multiplier;
        host->fPlaySound(SOUND_MULTIPLIER);
        if (tutorial && !hintShown[HINT_MULTIPLIER]) showHint(HINT_MULTIPLIER);
    }
    // The decay timer restarts at each pair: the next point is lost decreasePeriod seconds after
    // this one, counted in levelClock milliseconds.
    nextDecrease = static_cast<int32_t>(decreasePeriod * 1000.0f + static_cast<float>(levelClock));
    // 50 for two or more pins, 25 for one and 10 for none, times the multiplier: one pin at
    // multiplier 3 earns 75.
    const int32_t base = pins >= 2 ? 50 : pins == 1 ? 25 : 10;
    const int32_t points = base * multiplier;
    moneyEarned = saturatingAdd(moneyEarned, points);
    player().money = saturatingAdd(player().money, points);
    host->fFloatingScore(points, x, y);
    host->fLabelsChanged();
}

void LEVEL_MODEL::updateActionPoints() {
    // No decay while paused, behind a window, at zero points, before the timer runs out, or while
    // one of the tutorial's matching hints is up.
    if (pauseRequested || windowOpen() || actionPoints <= 0 || nextDecrease > levelClock) return;
    if (hintIs({HINT_MATCH_PAIR, HINT_PIN_UNCOVERED, HINT_MULTIPLIER, HINT_MATCH_PILE, HINT_NO_PAIR})) return;
    --actionPoints;
    // The multiplier falls with the points, by the same formula as in scorePair.
    multiplier = actionPoints / pointsPerStep + 1;
    nextDecrease = static_cast<int32_t>(decreasePeriod * 1000.0f + static_cast<float>(levelClock));
    fLog("actionPoints (decreased):" + std::to_string(actionPoints));
    fLog("currentMultiplier (decreased):" + std::to_string(multiplier));
    host->fLabelsChanged();
}

// Pause and resume keep the time left until the next decrease, so it carries over the pause
// unchanged.
void LEVEL_MODEL::pauseActionPoints() { pausedRemainder = nextDecrease - levelClock; }

void LEVEL_MODEL::resumeActionPoints() { nextDecrease = pausedRemainder + levelClock; }

void LEVEL_MODEL::finishLevel() {
    // Runs once per frame; every later call, from a bonus card, the cheat or the end checks, is
    // ignored.
    if (frameFinished) return;
    fLog("START - finishLevel()");
    frameFinished = true;
    saveResultsOfLevel();
    if (!instantStrike) showMessageText(resultMessageText(), false);
}

std::string LEVEL_MODEL::resultMessageText() const {
    if (result == RESULT_STRIKE) return getTextUtf8("strike") + "!";
    if (result == RESULT_SPARE) return getTextUtf8("spare") + "!";
    // Neither strike nor spare: the text says how many pins this play knocked down.
    return replaceNumber(getTextUtf8("knocked_down"), "%number", std::to_string(pinsOfThisPlay()));
}

void LEVEL_MODEL::computeFrameResult() {
    const int32_t left = field.specialCardsLeft;
    fLog("countOfSpecialCardsOnScene: " + std::to_string(left));
    // RESULT_LOCKED stands for "not decided yet" here and becomes RESULT_OPEN at the end if no
    // case below matched.
    result = RESULT_LOCKED;
    if (!tenthFrameBonus) {
        // An ordinary play is a strike when all special cards are gone with no turnover used, a
        // spare with one used, and an open frame when turnovers ran out with special cards left:
        // ball1 6 with 2 left gives ball2 2.
        if (left == 0 && turnoversLeft == turnoversAtStart) {
            result = RESULT_STRIKE;
            ball1 = 10;
            ball2 = 0;
        }
        if (left == 0 && turnoversLeft + 1 == turnoversAtStart) {
            result = RESULT_SPARE;
            ball2 = 10 - ball1;
            if (isTenthFrame()) tenthFrameFirstBall = ball1;
        }
        if (left > 0 && turnoversLeft == 0) {
            result = RESULT_OPEN_FRAME;
            ball2 = 10 - ball1 - left;
        }
        // An instant strike from a bonus card wins over any case above.
        if (instantStrike) {
            result = RESULT_STRIKE;
            ball1 = 10;
            ball2 = 0;
        }
    } else if (tenthFrameResult == RESULT_SPARE) {
        ball1 = tenthFrameFirstBall;
        ball2 = 10 - tenthFrameFirstBall;
        ball3 = 10 - left;
        result = ball3 == 10 ? RESULT_STRIKE : RESULT_OPEN_FRAME;
    } else if (!tenthFrameSecondBonus) {
        const int32_t b = ball1;
        if (left == 0 && turnoversLeft == turnoversAtStart) {
            ball1 = 10;
            ball2 = 10;
            ball3 = -1;
            result = RESULT_STRIKE;
        }
        if (left == 0 && turnoversLeft + 1 == turnoversAtStart) {
            ball1 = 10;
            ball2 = b;
            ball3 = 10 - b;
            result = RESULT_SPARE;
        }
        if (left > 0 && turnoversLeft == 0) {
            ball1 = 10;
            ball2 = b;
            ball3 = 10 - b - left;
            result = RESULT_OPEN_FRAME;
        }
        if (instantStrike) {
            ball1 = 10;
            ball2 = 10;
            ball3 = 0;
            result = RESULT_STRIKE;
        }
    } else {
        ball1 = 10;
        ball2 = 10;
        ball3 = 10 - left;
        result = ball3 == 10 ? RESULT_STRIKE : RESULT_OPEN_FRAME;
    }
    if (result == RESULT_LOCKED) result = RESULT_OPEN;
}

void LEVEL_MODEL::storeRecord() {
    // In a bonus play, the frame's first result (spare or strike) is stored, not the bonus play's
    // own.
    const int32_t stored = tenthFrameBonus ? tenthFrameResult : result;
    const bool better =
        stored > bestResult || (stored == bestResult && ball1 + ball2 + ball3 >= bestBall1 + bestBall2 + bestBall3);
    if (!better || !validLevelIndex(currentLevel)) return;
    setLevelField(currentPlayer, currentLevel, FIELD_RESULT, stored);
    setLevelField(currentPlayer, currentLevel, FIELD_BALL1, ball1);
    setLevelField(currentPlayer, currentLevel, FIELD_BALL2, ball2);
    setLevelField(currentPlayer, currentLevel, FIELD_SCORE, -1);
    if (isTenthFrame()) setLevelField(currentPlayer, currentLevel, FIELD_BALL3, ball3);
    bestResult = stored;
    bestBall1 = ball1;
    bestBall2 = ball2;
    bestBall3 = ball3;
}

void LEVEL_MODEL::openNextLevel() {
    // Only results ranked above RESULT_OPEN open the next level, and level 119 opens none.
    if (result <= RESULT_OPEN || currentLevel >= 119 || !validLevelIndex(currentLevel)) return;
    if (getLevelField(currentPlayer, currentLevel + 1, FIELD_RESULT) != RESULT_LOCKED) return;
    // The last frame of a pack also needs the pack's total to reach the pack's goal.
    if (isTenthFrame() && getPackTotal(currentPack) < getTextInt(packGoalKey(gameMode, currentPack))) return;
    setLevelField(currentPlayer, currentLevel + 1, FIELD_RESULT, RESULT_OPEN);
}

void LEVEL_MODEL::saveResultsOfLevel() {
    // The order matters: the result must exist before the record, the score boxes and the totals,
    // and the next level is opened before saveLevelsInfo so that both are saved together.
    computeFrameResult();
    storeRecord();
    scoreBoxes = scoreSheetBoxes(result, ball1, ball2, ball3, isTenthFrame(), tenthFrameBonus);
    if (gameMode >= 0 && gameMode < MODE_COUNT && currentPlayer >= 0 && currentPlayer < MAX_PLAYERS)
        recomputeRunningTotals(levelsInfo[gameMode][currentPlayer], currentPack);
    openNextLevel();
    saveLevelsInfo();
    recordHistory();
    writeReport();
    host->fLabelsChanged();
    fLog("End of saveResultsOfLevel()");
}

int32_t LEVEL_MODEL::pinsOfThisPlay() const {
    const int32_t third = std::max(ball3, 0);
    // Outside a bonus play, an open result counts ball1, a spare or strike the whole frame, and
    // any other result ball1 plus ball2.
    if (!tenthFrameBonus) return result == RESULT_OPEN ? ball1 : result >= RESULT_SPARE ? PINS_PER_FRAME : ball1 + ball2;
    // A bonus ball after a spare, or the last one after two strikes, is the third ball alone.
    if (tenthFrameResult == RESULT_SPARE || tenthFrameSecondBonus) return third;
    // After a strike the bonus play is the second ball and, unless it is a strike, the third.
    return result == RESULT_OPEN ? ball1 : ball2 + third;
}

void LEVEL_MODEL::recordHistory() {
    if (!validLevelIndex(currentLevel)) return;
    HISTORY_RECORD record;
    record.when = historyTimeNow();
    // Pack and frame are 1-based: with 10 frames per pack, level index 23 is pack 3, frame 4.
    record.pack = currentLevel / FRAMES_PER_PACK + 1;
    record.frame = currentLevel % FRAMES_PER_PACK + 1;
    // 0 for an ordinary play, 1 for the first bonus play, 2 for the second.
    record.bonus = !tenthFrameBonus ? 0 : tenthFrameSecondBonus ? 2 : 1;
    record.ball1 = ball1;
    record.ball2 = ball2;
    record.ball3 = isTenthFrame() ? ball3 : -1;
    record.result = result;
    record.pins = pinsOfThisPlay();
    record.money = moneyEarned;
    record.seconds = levelClock / 1000;
    appendHistory(currentPlayer, gameMode, record);
}

// ---- messages and the end of the frame -----------------------------------------------------

void LEVEL_MODEL::showMessageText(const std::string& text, bool bonus) {
    bonusMessageShown = bonus;
    // messageState 20 fades in over 0.2 s, 19 holds for 1000 ms of levelClock, 21 fades out over
    // 0.2 s, and 0 means no message.
    messageState = 20;
    messageTimer = 0;
    host->fShowMessage(text, bonus);
}

void LEVEL_MODEL::showBonusMessage(int32_t outcome) {
    host->fPlaySound(SOUND_MESSAGE);
    std::string text;
    if (outcome == 1 || outcome == 2) {
        text = replaceNumber(getTextUtf8("bonus_card_score"), "%score", std::to_string(lastBonusMoney));
    } else {
        fLog("bonusType = " + std::to_string(outcome - 2));
        text = replaceNumber(getTextUtf8("bonus_card_bonus"), "%bonusname",
                             getTextUtf8("bonus_card_bonusname" + std::to_string(outcome - 2)));
    }
    showMessageText(text, true);
}

float LEVEL_MODEL::messageAlpha() const {
    // Fading in, a timer of 0.1 gives 127.5; fading out, the timer counts down from 0.2 to 0.
    if (messageState == 20) return 255.0f * std::min(messageTimer / 0.2f, 1.0f);
    if (messageState == 21) return 255.0f * std::max(messageTimer / 0.2f, 0.0f);
    return messageState == 19 ? 255.0f : 0.0f;
}

void LEVEL_MODEL::advanceMessage(float step) {
    // The message stands still while a window is open.
    if (windowOpen()) return;
    if (messageState == 20) {
        messageTimer += step;
        if (messageTimer >= 0.2f) {
            messageState = 19;
            messageHideAt = levelClock + 1000;
        }
    } else if (messageState == 19) {
        if (levelClock >= messageHideAt) {
            messageState = 21;
            messageTimer = 0.2f;
        }
    } else if (messageState == 21) {
        messageTimer -= step;
        if (messageTimer <= 0) messageFaded();
    }
}

void LEVEL_MODEL::messageFaded() {
    messageState = 0;
    bonusMessageShown = false;
    // A frame that ended while this message was up finishes now.
    if (finishAfterMessage) {
        finishAfterMessage = false;
        if (!frameFinished) {
            finishLevel();
            return;  // the result message it shows leads on when it has faded
        }
    }
    // Trophies are checked only for an open frame or better. checkTrophies returns -1 when it
    // started another tenth-frame ball instead of finishing.
    if (frameFinished && result >= RESULT_OPEN_FRAME) {
        if (checkTrophies() != -1 && !trophyOpenedInCheck) showFinishWindow();
    } else if (frameFinished) {
        showFinishWindow();
    }
}

void LEVEL_MODEL::showFinishWindow() {
    // The flag keeps the window to once per frame, even though several paths call this.
    if (finishWindowShown) return;
    finishWindowShown = true;
    windowState = FINISH_SLIDING_IN;
    host->fShowFinishWindow();
}

void LEVEL_MODEL::endOfFrameCheck() {
    // Asked of the list itself: anyFlying only drops an update after the last
    // flight ended, which would always push the finish to the later check.
    const bool flightsBusy = flights.busyCount() > 0;
    // Each card that arrived this update leaves the table, and a special one counts down the cards
    // still needed.
    for (int32_t s = 0; s < FIELD_SLOTS; ++s) {
        CARD& card = field.cards[s];
        if (!card.arrived) continue;
        if (card.isSpecial) --field.specialCardsLeft;
        leaveTable(card);
        if (field.specialCardsLeft == 0 && !frameFinished && reshufflePhase == 0 && !flightsBusy) {
            // Nothing to do once a finish window is under way.
            if (finishWindowShown || (windowState >= FINISH_OPEN && windowState <= FINISH_SLIDING_OUT)) {
            } else if (messageOnScreen()) {
                if (!finishAfterMessage) fLog("needToFinishAfterMessage = true");
                finishAfterMessage = true;
            } else {
                finishLevel();
            }
        }
    }
    // Also catches a frame whose last special card left in an earlier update, while flights, a
    // message or a trophy window were still busy.
    if (field.specialCardsLeft == 0 && !frameFinished && reshufflePhase == 0 && !flightsBusy &&
        !finishWindowShown && !(windowState >= FINISH_OPEN && windowState <= FINISH_SLIDING_OUT) && !(windowState >= TROPHY_OPEN && windowState <= TROPHY_SLIDING_OUT) &&
        !messageOnScreen() && !finishAfterMessage) {
        fLog("++++++++++++++++++++++++++++++++++++++++++ Additional check of finishing level... "
             "+++++++++++++++++++++++++++++++++++++++++++++++++++++");
        finishLevel();
    }
    // Pile places that arrived leave the table too.
    for (CARD& place : stock.pilePlaces)
        if (place.arrived) leaveTable(place);
}

void LEVEL_MODEL::fUpdate(float step) {
    // A step over half a second counts as nothing, so timers and flights do not jump after a
    // stall.
    if (step > 0.5f) step = 0;
    // Once transition 1's phase-4 flights have ended, the transition is over and the tutorial's
    // first hint is shown.
    if (transition == 1 && reshufflePhase == 4 && !flights.anyFlying) {
        transition = 0;
        reshufflePhase = 0;
        if (tutorial && !hintShown[HINT_MATCH_PAIR]) showHint(HINT_MATCH_PAIR);
    }
    advanceMessage(step);
    // levelClock is in milliseconds, while the step is in seconds.
    levelClock += static_cast<int32_t>(step * 1000.0f);
    updateActionPoints();
    // Flights move before reshufflePhases and endOfFrameCheck, so both see this update's arrivals.
    flights.updateFlights(step);
    reshufflePhases();
    endOfFrameCheck();
}

// ---- report ------------------------------------------------------------------------------------

std::string LEVEL_MODEL::reportFolder() const { return userFolder + "/Statistics/" + std::to_string(launchNumber); }

std::string LEVEL_MODEL::reportFileName() const {
    const int32_t attempts = validLevelIndex(currentLevel) ? levelAttempts[currentLevel] : 0;
    // Level index 4 on its 2nd attempt gives "level_number_5_2_" followed by the result code.
    return "level_number_" + std::to_string(currentLevel + 1) + "_" + std::to_string(attempts) + "_" +
           reportResultCode(result, ball1, ball2, ball3, isTenthFrame()) + ".txt";
}

void LEVEL_MODEL::writeReport() {
    const std::string folder = reportFolder();
    std::error_code error;
    // Any failure goes into error instead of throwing.
    std::filesystem::create_directories(folder, error);
    const std::string path = folder + "/" + reportFileName();
    std::string text;
    const auto line = [&text](const char* format, auto... values) {
        char buffer[256];
        std::snprintf(buffer, sizeof buffer, format, values...);
        text += buffer;
    };
    const std::string code = reportResultCode(result, ball1, ball2, ball3, isTenthFrame());
    line("Level pack number=%i\n", currentPack + 1);
    line("Level number=%i\n", currentLevel + 1);
    line("Results=%s\n", code.c_str());
    line("Reshuffle was used %i times. Cards left: \n", static_cast<int>(reshuffleUses.size()));
    for (size_t i = 0; i < reshuffleUses.size(); ++i)
        line("     %i) Cards left: %i\n", static_cast<int>(i + 1), reshuffleUses[i]);
    line("Joker was used %i times. Cards left: \n", static_cast<int>(jokerUses.size()));
    for (size_t i = 0; i < jokerUses.size(); ++i)
        line("     %i) Cards left: %i\n", static_cast<int>(i + 1), jokerUses[i]);
    // A levelClock of 125000 prints as 02:05.
    line("Time=%02i:%02i\n", levelClock / 60000, (levelClock / 1000) % 60);
    line("Shop. Money spent: %i. Was purchased: \n\t1) Places: %i\n\t2) Reshuffles: %i\n\t3) Jokers: %i\n",
         moneySpent, placesBought, reshufflesBought, jokersBought);
    line("Money=%i\n", moneyEarned);
    // Written like the saves (whole to a temporary file, then renamed), so a crash
    // or a full disk never leaves half a report.
    if (!writeFileAtomically(text, path)) fLog("results report cannot be written: " + path);
}
