#pragma once
// A simple player for whole frames, driving the model through the same entry
// points as a person (mouse position, left click, the joker and reshuffle
// buttons) on a virtual clock. Strategy: pairs with the most pins first, field
// cards before pile cards, a joker on a free pin when no pair is left, a
// reshuffle before the last stock click ends the frame, the stock otherwise.
// Tests play frames with it; the level designers calibrate difficulty with it.
#include <cstdint>
#include <string>

#include "game/level/LEVEL_MODEL.h"

struct BOT_OPTIONS {
    unsigned seed = 1;               // srand() seed for the frame
    bool useJokers = true;           // spend the player's jokers
    bool useReshuffles = true;       // spend the player's reshuffles
    int32_t maxReshuffles = 2;       // per ball
    float step = 1.0f / 60.0f;       // seconds per update
    int32_t maxUpdates = 400000;     // per ball; a safety net against a stuck model
};

struct BOT_OUTCOME {
    bool finished = false;     // the ball ended (finish window or next ball)
    int32_t balls = 0;         // scenes played: 1, or up to 3 in a tenth frame
    int32_t result = 0;        // the last ball's result code (1-4)
    int32_t ball1 = 0, ball2 = 0, ball3 = 0;
    int32_t pinsLeft = 0;
    int32_t pairs = 0;
    int32_t clicks = 0;
    int32_t jokersUsed = 0;
    int32_t reshufflesUsed = 0;
    int32_t updates = 0;
    int32_t levelClock = 0;    // ms of play in the last ball
    int32_t moneyEarned = 0;   // over all balls
    std::string score;         // formatResult of the last ball
};

class PLAY_BOT {
public:
    PLAY_BOT(LEVEL_MODEL& model, const BOT_OPTIONS& options) : model(model), options(options) {}
    // Plays the model's ball (already read and dealt in) until it has ended.
    BOT_OUTCOME playBall();

private:
    bool act(BOT_OUTCOME& outcome);
    void clickAt(float x, float y, BOT_OUTCOME& outcome);

    LEVEL_MODEL& model;
    BOT_OPTIONS options;
    int32_t reshufflesThisBall = 0;
};

// Seeds rand(), plays the frame of currentLevel (gameMode, currentPlayer) from
// the level file, and the tenth frame's bonus balls in fresh models as the
// scene would. The record lands in the progress table and the report is
// written as in play.
BOT_OUTCOME playFrame(const std::string& levelFile, const BOT_OPTIONS& options = {}, LEVEL_HOST* host = nullptr);
