// The level model's trophies and tutorial hints.
#include "game/level/LEVEL_MODEL.h"

#include <algorithm>

#include "framework/CORE/TC_LOG.h"
#include "game/level/LEVEL_MODEL_PARTS.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/TEXTS.h"

using TVK::fLog;
using namespace level_model;

// ---- trophies -----------------------------------------------------------------------------------

void LEVEL_MODEL::showTrophyWindow(int32_t number) {
    fLog("START --- showTrophyWindow(int id)");
    PLAYER& p = player();
    // Numbers outside 1 to TROPHY_COUNT are not marked, but the prize is still added.
    if (number >= 1 && number <= TROPHY_COUNT) p.trophies[number - 1] = true;
    p.money = saturatingAdd(p.money, getTextInt("trophy_" + std::to_string(number) + "_prize"));
    // Trophy and money are saved before the window shows.
    saveTrophies(currentPlayer);
    saveMoneyAndBonuses(currentPlayer);
    host->fLabelsChanged();
    // Closing the window of trophies 1 to 11 leads on to the finish window.
    if (number >= 1 && number <= 11) trophyOpensFinish = true;
    // Tells checkTrophies and messageFaded that a window is up, so they do not open the finish
    // window over it.
    trophyOpenedInCheck = true;
    windowState = TROPHY_SLIDING_IN;
    host->fShowTrophyWindow(number);
}

void LEVEL_MODEL::fTrophyWindowClosed() {
    windowState = NO_WINDOW;
    // A pending tenth-frame ball goes before the finish window.
    if (trophyOpensNextBall) {
        trophyOpensNextBall = false;
        host->fStartNextBall();
    } else if (trophyOpensFinish) {
        trophyOpensFinish = false;
        showFinishWindow();
    }
}

void LEVEL_MODEL::checkMoneyTrophies() {
    const uint32_t money = static_cast<uint32_t>(player().money);
    // Mode 1 uses trophies 15 to 17, and other modes use 12 to 14.
    const int32_t first = gameMode == 1 ? 15 : 12;
    // At most one trophy per call, the lowest not yet owned: with 600000 money and the first one
    // owned, the second is shown.
    if (money > 100000u) {
        if (!getTrophy(first))
            showTrophyWindow(first);
        else if (money > 500000u) {
            if (!getTrophy(first + 1))
                showTrophyWindow(first + 1);
            else if (money > 1000000u && !getTrophy(first + 2))
                showTrophyWindow(first + 2);
        }
    }
}

int32_t LEVEL_MODEL::checkTrophies() {
    // Reset so that only windows opened during this check count.
    trophyOpenedInCheck = false;
    const int32_t previous = currentLevel > 0 ? getLevelField(currentPlayer, currentLevel - 1, FIELD_RESULT) : 0;
    const int32_t beforeThat = currentLevel > 1 ? getLevelField(currentPlayer, currentLevel - 2, FIELD_RESULT) : 0;
    if (result == RESULT_STRIKE) {
        if (!getTrophy(9)) showTrophyWindow(9);
        bool twoInRow, threeInRow;
        // In an ordinary frame, streaks come from the previous levels' stored results; in a bonus
        // play, from the strikes earlier in the tenth frame.
        if (!tenthFrameBonus) {
            twoInRow = currentLevel > 0 && previous == RESULT_STRIKE;
            threeInRow = currentLevel > 1 && previous == RESULT_STRIKE && beforeThat == RESULT_STRIKE;
        } else {
            twoInRow = tenthFrameResult == RESULT_STRIKE;
            threeInRow = tenthFrameSecondBonus || (tenthFrameResult == RESULT_STRIKE && previous == RESULT_STRIKE);
        }
        if (!getTrophy(10) && twoInRow) showTrophyWindow(10);
        if (!getTrophy(11) && threeInRow) showTrophyWindow(11);
    }
    const int32_t packs = packsWith300();
    const int32_t base = gameMode == 1 ? 6 : 3;
    // Offered only when the count of packs with 300 is exactly 1, 6 or 12.
    const int32_t packTrophy = packs == 1 ? base : packs == 6 ? base + 1 : packs == 12 ? base + 2 : 0;
    if (packTrophy && !getTrophy(packTrophy)) showTrophyWindow(packTrophy);

    if (isTenthFrame()) {
        bool nextBall = false;
        // A spare or strike in the tenth frame earns a bonus ball, and a strike in the bonus play
        // after a strike earns a second one.
        if (!tenthFrameBonus && (result == RESULT_SPARE || result == RESULT_STRIKE)) {
            tenthFrameBonus = true;
            tenthFrameResult = result;
            nextBall = true;
        } else if (tenthFrameBonus && tenthFrameResult == RESULT_STRIKE && !tenthFrameSecondBonus && result == RESULT_STRIKE) {
            fLog("----------------------------------------------------------------------         "
                 "levelResult.result: 4");
            tenthFrameSecondBonus = true;
            nextBall = true;
        }
        if (nextBall) {
            nextBallRequested = true;
            // A trophy won with this ball is shown first: the next ball waits until
            // its window has slid out, instead of the finish window.
            trophyOpensFinish = false;
            if (trophyOpenedInCheck) trophyOpensNextBall = true;
            else host->fStartNextBall();
            // -1 tells messageFaded not to open the finish window.
            return -1;
        }
    }
    if (currentLevel == 119) {
        if (gameMode == 0 && !getTrophy(1)) {
            showTrophyWindow(1);
        } else if (gameMode == 1 && !getTrophy(2)) {
            showTrophyWindow(2);
            return 0;
        }
    }
    if (!trophyOpenedInCheck) showFinishWindow();
    return 0;
}

// ---- hints -------------------------------------------------------------------------------------

void LEVEL_MODEL::showHint(int32_t number) {
    PLAYER& p = player();
    // The empty-stock hint is shown to a player only once; the flag is saved below.
    if (number == HINT_STOCK_EMPTY && p.isShowedHint29) return;
    fLog("showHint: " + std::to_string(number));
    currentHint = number;
    if (number >= 0 && number < HINT_KINDS) hintShown[number] = true;
    // The cards a hint names; an earlier hint's cards may have left the table.
    hintCards = {-1, -1};
    switch (number) {
        case HINT_MATCH_PAIR:
            // Fixed slots of the tutorial's layout.
            hintCards = {31, 49};
            break;
        case HINT_PIN_UNCOVERED:
            hintCards = {34, 28};
            break;
        case HINT_MATCH_PILE:
            hintCards = {10, -1};
            break;
        case HINT_USE_JOKER:
            // Points at the first face-up card on the table, if there is one.
            for (int32_t s = 0; s < FIELD_SLOTS; ++s)
                if (field.cards[s].onTable == 1 && !field.cards[s].faceDown) {
                    hintCards[0] = s;
                    break;
                }
            break;
        case HINT_STOCK_EMPTY:
            p.isShowedHint29 = true;
            savePlayers();
            break;
        default:
            break;
    }
    host->fShowHint(number, getTextUtf8("hint_" + std::to_string(number)));
}

void LEVEL_MODEL::closeHint() {
    const int32_t closing = currentHint;
    // Only in the first level do closings chain to another hint or keep a hint up.
    if (currentLevel == 0) {
        switch (closing) {
            case 12:
            case 13:
            case 14:
                hintShown[HINT_SHOP_RESHUFFLE] = hintShown[HINT_SHOP_PLACE] = hintShown[HINT_SHOP_JOKER] = true;
                // Kept on screen only in the first frame's lesson; on a replay of
                // the frame a hint that never closed would hold the pause and shop
                // buttons for the rest of it.
                if (tutorial) return;
                break;
            // Closing hint 3, 5 or 28 opens the lesson's next hint instead of clearing
            // currentHint.
            case 3:
                host->fCloseHint(closing);
                showHint(HINT_NO_PAIR);
                return;
            case 5:
                host->fCloseHint(closing);
                showHint(HINT_OPEN_SHOP);
                return;
            case 28:
                host->fCloseHint(closing);
                showHint(HINT_MATCH_PILE);
                return;
            default:
                break;
        }
    }
    currentHint = NO_HINT;
    host->fCloseHint(closing);
}
