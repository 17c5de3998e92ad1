/*
 * Plays one ball by advancing the model on a fixed virtual step and acting whenever the table
 * accepts input. Each action gathers the clickable face-up field cards and pile tops as targets,
 * then clicks the best matching pair, else arms a joker, else reshuffles when the stock is spent,
 * else clicks the stock. Every click is a mouse move followed by a left click, as a person's would
 * be. playFrame builds a fresh model for each ball and carries the counters from ball to ball.
 */
#include "game/level/PLAY_BOT.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "game/level/BOWLING.h"
#include "game/shell/PLAYERS.h"

namespace {
// A clickable candidate with its click point; pin marks a special card, and value is what
// valuesMatch compares.
struct TARGET {
    CARD_KIND kind;  // a pile's which is 1-based
    int32_t which;
    int32_t value;
    bool pin;
    float x, y;
};
}  // namespace

void PLAY_BOT::clickAt(float x, float y, BOT_OUTCOME& outcome) {
    model.fMouseMove(x, y);
    model.onLeftClick();
    ++outcome.clicks;
}

bool PLAY_BOT::act(BOT_OUTCOME& outcome) {
    std::vector<TARGET> targets;
    for (int32_t s = 0; s < FIELD_SLOTS; ++s) {
        const CARD& card = model.field.cards[s];
        if (card.faceDown || !model.clickableCard(s)) continue;
        TARGET t{KIND_FIELD, s, card.value, card.isSpecial, 0, 0};
        // A field card that has no click point is never offered as a target.
        if (model.cardClickPoint(s, t.x, t.y)) targets.push_back(t);
    }
    for (int32_t p = 1; p <= model.stock.pileCount; ++p) {
        if (!model.clickablePile(p)) continue;
        TARGET t{KIND_PILE, p, cardValueOf(model.stock.pileTop(p - 1)), false, 0, 0};
        model.pileCentre(p, t.x, t.y);
        targets.push_back(t);
    }

    // The best pair: pins first, then cards from the table.
    int32_t bestA = -1, bestB = -1, bestScore = -1;
    for (size_t i = 0; i < targets.size(); ++i)
        for (size_t j = i + 1; j < targets.size(); ++j) {
            if (!valuesMatch(targets[i].value, targets[j].value)) continue;
            // Each pin is worth 100, each field card 10, plus the cards lying under each field
            // card. A pin with 2 cards under it paired with a pile top scores 100+10+2=112, which
            // beats two plain field cards (20). Because the comparison is strict, a tie keeps the
            // first pair found.
            const int32_t score = (targets[i].pin + targets[j].pin) * 100 + (targets[i].kind == KIND_FIELD) * 10 +
                                  (targets[j].kind == KIND_FIELD) * 10 +
                                  (targets[i].kind == KIND_FIELD ? static_cast<int32_t>(model.field.cards[targets[i].which].under.size()) : 0) +
                                  (targets[j].kind == KIND_FIELD ? static_cast<int32_t>(model.field.cards[targets[j].which].under.size()) : 0);
            if (score > bestScore) {
                bestScore = score;
                bestA = static_cast<int32_t>(i);
                bestB = static_cast<int32_t>(j);
            }
        }
    if (bestA != -1) {
        // A first click that does not match what is selected simply replaces it.
        clickAt(targets[bestA].x, targets[bestA].y, outcome);
        clickAt(targets[bestB].x, targets[bestB].y, outcome);
        ++outcome.pairs;
        return true;
    }

    // A joker on a free pin (or any free card) makes a pair with any other target.
    PLAYER* player = currentPlayerRecord();
    // Without a pin among the targets, pick stays 0, the first target.
    if (options.useJokers && player && player->jokers > 0 && targets.size() >= 2 && model.currentHint == NO_HINT) {
        size_t pick = 0;
        for (size_t i = 0; i < targets.size(); ++i)
            if (targets[i].pin) {
                pick = i;
                break;
            }
        model.armJoker();
        // armJoker may refuse, so only a joker that actually armed is clicked and counted;
        // otherwise the bot falls through to the later choices.
        if (model.jokerArmed) {
            clickAt(targets[pick].x, targets[pick].y, outcome);
            ++outcome.jokersUsed;
            return true;
        }
    }

    // With the stock empty and no turnovers left, the next stock click would end the ball.
    const bool lastClick = model.stock.exhausted() && model.turnoversLeft < 1;
    if (lastClick && options.useReshuffles && player && player->reshuffles > 0 &&
        reshufflesThisBall < options.maxReshuffles && model.field.specialCardsLeft > 0) {
        const int32_t before = player->reshuffles;
        model.startReshuffle();
        // Success is judged by the player's reshuffle count dropping, not by a return value.
        if (player->reshuffles < before) {
            ++reshufflesThisBall;
            ++outcome.reshufflesUsed;
            return true;
        }
    }

    // Nothing is clicked on this update; playBall will try again on the next one.
    if (model.stockMustWait()) return false;
    clickAt(model.stock.stockX, model.stock.stockY, outcome);
    return true;
}

BOT_OUTCOME PLAY_BOT::playBall() {
    BOT_OUTCOME outcome;
    reshufflesThisBall = 0;
    // If maxUpdates runs out, finished stays false.
    for (int32_t update = 0; update < options.maxUpdates; ++update) {
        model.fUpdate(options.step);
        ++outcome.updates;
        // The trophy window is closed at once so that it never blocks play.
        if (model.windowState == TROPHY_SLIDING_IN) model.fTrophyWindowClosed();
        if (model.finishWindowShown || model.nextBallRequested) {
            outcome.finished = true;
            break;
        }
        // Acting is allowed only with no transition, no reshuffle in progress, no window open and
        // the frame unfinished. A message on screen blocks it unless it is the bonus message.
        const bool playable = model.transition == 0 && model.reshufflePhase == 0 && !model.windowOpen() &&
                              !model.frameFinished && (!model.messageOnScreen() || model.bonusMessageShown);
        if (playable) act(outcome);
    }
    outcome.result = model.result;
    outcome.ball1 = model.ball1;
    outcome.ball2 = model.ball2;
    outcome.ball3 = model.ball3;
    outcome.pinsLeft = model.field.specialCardsLeft;
    outcome.levelClock = model.levelClock;
    outcome.moneyEarned = model.moneyEarned;
    outcome.score = formatResult(model.result, model.ball1, model.ball2, model.ball3, model.isTenthFrame());
    return outcome;
}

BOT_OUTCOME playFrame(const std::string& levelFile, const BOT_OPTIONS& options, LEVEL_HOST* host) {
    // Seeding once per frame makes every ball draw from the same rand() sequence for a given seed.
    std::srand(options.seed);
    BOT_OUTCOME total;
    int32_t money = 0;
    for (int32_t ball = 0; ball < 3; ++ball) {
        auto model = std::make_unique<LEVEL_MODEL>(host);
        model->fStartWithFile(levelFile);
        model->dealIn();
        PLAY_BOT bot(*model, options);
        BOT_OUTCOME outcome = bot.playBall();
        money += outcome.moneyEarned;
        outcome.balls = ball + 1;
        // The counters add up the earlier balls. Money is summed in its own variable because total
        // is replaced by this outcome.
        outcome.pairs += total.pairs;
        outcome.clicks += total.clicks;
        outcome.jokersUsed += total.jokersUsed;
        outcome.reshufflesUsed += total.reshufflesUsed;
        outcome.updates += total.updates;
        outcome.moneyEarned = money;
        total = outcome;
        // Play stops after any ball that did not end or did not ask for another ball, and after
        // the third ball at most.
        if (!outcome.finished || !model->nextBallRequested) break;
    }
    // The tenth frame's state belongs to the scenes of one frame only.
    resetTenthFrameState();
    return total;
}
