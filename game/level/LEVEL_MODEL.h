#pragma once
// Everything that decides what happens in a frame: the click rules, the stock and
// its turnover, pairs and their money, the frame's bowling result and its record,
// bonus cards, jokers, reshuffles, the shop, trophies, hints and the results
// report. No drawing: whatever must be seen or heard is handed to the owner (the
// level scene) through LEVEL_HOST, and the scene feeds mouse positions, clicks and
// update steps in. Tests and the play bot drive it the same way.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/level/CARD_FIELD.h"
#include "game/level/LEVEL_FILE.h"

struct PLAYER;

enum LEVEL_SOUND : int32_t {
    SOUND_BUTTON_CLICK,
    SOUND_WINDOW_FLY,
    SOUND_CARD_SELECT,
    SOUND_CARD_MATCH,
    SOUND_CARD_FLY,
    SOUND_MULTIPLIER,
    SOUND_MESSAGE,
    SOUND_MESSAGE_STRIKE,
    SOUND_MESSAGE_SPARE,
    SOUND_RESHUFFLE_USE,
    SOUND_JOKER_CLICK,
    SOUND_JOKER_USE,
    SOUND_BUY_CLICK,
};

enum SHOP_ITEM : int32_t { SHOP_PLACE = 0, SHOP_RESHUFFLE = 1, SHOP_JOKER = 2 };

// What the model asks of its owner. Every slot has an empty default.
class LEVEL_HOST {
public:
    virtual ~LEVEL_HOST() = default;
    virtual void fPlaySound(LEVEL_SOUND sound) {}
    // A centre message starts fading in (the model runs its timing).
    virtual void fShowMessage(const std::string& text, bool bonusMessage) {}
    virtual void fShowHint(int32_t number, const std::string& text) {}
    virtual void fCloseHint(int32_t number) {}
    // The trophy window slides in; the scene calls fTrophyWindowClosed when it has gone.
    virtual void fShowTrophyWindow(int32_t number) {}
    virtual void fShowFinishWindow() {}
    // A fresh level scene must play the tenth frame's next ball.
    virtual void fStartNextBall() {}
    virtual void fFloatingScore(int32_t points, float x, float y) {}
    // Money, multiplier, counts, turnovers or score boxes changed.
    virtual void fLabelsChanged() {}
};

// The tenth frame's state survives the fresh scenes that play its bonus balls.
extern bool tenthFrameBonus;
extern int32_t tenthFrameResult;
extern bool tenthFrameSecondBonus;
extern int32_t tenthFrameFirstBall;
void resetTenthFrameState();

// The tutorial's and the shop's hints; each number is also its text key
// ("hint_" + number) and its place in hintShown.
enum HINT_ID : int32_t {
    NO_HINT = 0,
    HINT_MATCH_PAIR = 2,
    HINT_PIN_UNCOVERED = 3,
    HINT_BONUS_CARD = 4,
    HINT_MULTIPLIER = 5,
    HINT_OPEN_SHOP = 6,
    HINT_BUY_JOKER = 7,
    HINT_USE_JOKER = 9,
    HINT_JOKER_MATCH = 10,
    HINT_DEAL_STOCK = 11,
    HINT_SHOP_RESHUFFLE = 12,
    HINT_SHOP_PLACE = 13,
    HINT_SHOP_JOKER = 14,
    HINT_MATCH_FIRST = 26,
    HINT_MATCH_PILE = 27,
    HINT_NO_PAIR = 28,
    HINT_STOCK_EMPTY = 29,
};

// What a pair's card is: a field card or the top of a reserve pile.
enum CARD_KIND : int32_t { KIND_FIELD = 1, KIND_PILE = 2 };

// The level's windows, three states each in this order: open, sliding in,
// sliding out (the scene's arithmetic on them relies on it).
enum LEVEL_WINDOW_STATE : int32_t {
    NO_WINDOW = 0,
    SHOP_OPEN = 1, SHOP_SLIDING_IN = 2, SHOP_SLIDING_OUT = 3,
    PAUSE_OPEN = 4, PAUSE_SLIDING_IN = 5, PAUSE_SLIDING_OUT = 6,
    FINISH_OPEN = 7, FINISH_SLIDING_IN = 8, FINISH_SLIDING_OUT = 9,
    OPTIONS_OPEN = 10, OPTIONS_SLIDING_IN = 11, OPTIONS_SLIDING_OUT = 12,
    TROPHY_OPEN = 13, TROPHY_SLIDING_IN = 14, TROPHY_SLIDING_OUT = 15,
    CREDITS_OPEN = 16, CREDITS_SLIDING_IN = 17, CREDITS_SLIDING_OUT = 18,
};

class LEVEL_MODEL {
public:
    explicit LEVEL_MODEL(LEVEL_HOST* host = nullptr);

    // ---- set-up -----------------------------------------------------------------
    // The model's part of the scene's start: attempts, play state, tunable numbers,
    // the tutorial flag, shop prices, then the level of currentLevel.
    void fStart();
    // Same, reading the given file instead of the level's own (bot and tests).
    void fStartWithFile(const std::string& path);
    void readLevel(int32_t levelIndex);
    void readLevelFile(int32_t levelIndex, const std::string& path);
    // The field flies in from off the table; play starts when it has landed.
    void dealIn();

    // ---- input and time ------------------------------------------------------------
    void fMouseMove(float x, float y);
    void onLeftClick();
    void fUpdate(float step);

    // ---- play rules ----------------------------------------------------------------
    void removePair(int32_t kindA, int32_t a, int32_t kindB, int32_t b);
    void removeSingle(int32_t kind, int32_t a);
    // The strike cheat: no pins left, the turnover restored, the frame finished.
    void cheatStrike();
    void stockClicked();
    void finishLevel();
    void saveResultsOfLevel();
    // Pins knocked down by the ball or balls just played (a tenth frame's bonus
    // play counts only its own balls).
    int32_t pinsOfThisPlay() const;
    // Adds the play just finished to the player's score history.
    void recordHistory();
    void endOfFrameCheck();

    // ---- scoring -------------------------------------------------------------------
    void scorePair(int32_t pins, float x, float y);
    void updateActionPoints();
    void pauseActionPoints();
    void resumeActionPoints();
    std::string resultMessageText() const;

    // ---- bonus cards, jokers, reshuffles, shop ------------------------------------------
    void bonusDraw();
    void armJoker();
    void applyJoker(int32_t kind, int32_t target);
    void startReshuffle();
    void computePrices();
    int32_t priceOf(SHOP_ITEM item) const;
    bool canBuy(SHOP_ITEM item) const;
    void openShop();
    // The confirmation text for the item (the scene shows it).
    std::string askPurchase(SHOP_ITEM item);
    bool purchase(SHOP_ITEM item);
    // The shop has finished sliding in (tutorial hint 7).
    void shopOpened();
    // The mouse over the open shop: hints 12-14 by the button it is near (outside
    // the tutorial, no confirmation showing); away from all three they close.
    void shopHover(float x, float y);
    void closeShop();
    // The shop has slid out (trophy 24, tutorial hint 9).
    void shopClosed();

    // ---- trophies and hints -----------------------------------------------------------
    void showTrophyWindow(int32_t number);
    void checkMoneyTrophies();
    int32_t checkTrophies();
    void fTrophyWindowClosed();
    void showFinishWindow();
    void showHint(int32_t number);
    void closeHint();

    // ---- report ----------------------------------------------------------------------
    std::string reportFolder() const;
    std::string reportFileName() const;
    void writeReport();

    // ---- queries for the scene and the bot ---------------------------------------------
    bool isTenthFrame() const;
    bool isBonusBall() const { return tenthFrameBonus; }
    bool windowOpen() const { return windowState >= SHOP_OPEN && windowState <= CREDITS_SLIDING_OUT; }
    // The centre message runs beside the windows: 0 none, 20 fading in, 19 shown,
    // 21 fading out. It waits while a window (a trophy, say) covers it.
    bool messageOnScreen() const { return messageState != 0; }
    float messageAlpha() const;
    bool clickableCard(int32_t slot) const;
    bool clickablePile(int32_t pile) const;
    // A point inside the card where a click reaches it (not a card above, not the
    // stock row); false when no such point was found.
    bool cardClickPoint(int32_t slot, float& x, float& y) const;
    // The centre of pile 1-5.
    void pileCentre(int32_t pile, float& x, float& y) const;
    bool removalPending() const;
    // A stock click is held back while it would spoil a removal still in flight.
    bool stockMustWait() const;
    PLAYER& player() const;

    // ---- state (the scene reads it; tests inspect it) ---------------------------------
    LEVEL_HOST* host;
    CARD_FIELD field;
    CARD_STOCK stock;
    CARD_FLIGHTS flights;
    pugi::xml_document levelDocument;
    bool levelReadable = true;  // false: the level file could not be read (logged)

    bool tutorial = false;
    int32_t selectedPile = -1;
    int32_t hoveredCard = -1;
    int32_t hoveredPile = -1;
    float mouseX = 0, mouseY = 0;
    bool jokerArmed = false;
    int32_t turnoversAtStart = 1;
    int32_t turnoversLeft = 1;
    int32_t reshufflePhase = 0;
    bool frameFinished = false;
    bool instantStrike = false;
    bool finishAfterMessage = false;
    bool reshuffleDealing = false;
    int32_t transition = 0;
    // A LEVEL_WINDOW_STATE; the model itself slides the shop in and out and the
    // finish and trophy windows in.
    int32_t windowState = NO_WINDOW;
    int32_t messageState = 0;
    int32_t confirmState = 0;
    bool bonusMessageShown = false;
    bool finishWindowShown = false;
    bool nextBallRequested = false;
    bool trophyOpensFinish = false;
    bool trophyOpensNextBall = false;
    bool trophyOpenedInCheck = false;

    int32_t result = 0, ball1 = 0, ball2 = 0, ball3 = 0;
    int32_t bestResult = 0, bestBall1 = 0, bestBall2 = 0, bestBall3 = 0;
    std::array<std::string, 3> scoreBoxes;

    int32_t actionPoints = 0;
    int32_t multiplier = 1;
    int32_t maxMultiplier = 1;
    int32_t pointsPerStep = 5;
    float decreasePeriod = 8.0f;
    int32_t levelClock = 0;
    int32_t nextDecrease = 0;
    int32_t pausedRemainder = 0;
    int32_t moneyEarned = 0;

    int32_t lastBonusMoney = 0;
    std::vector<int32_t> reshuffleUses;
    std::vector<int32_t> jokerUses;
    int32_t moneySpent = 0, placesBought = 0, reshufflesBought = 0, jokersBought = 0;
    std::array<int32_t, 5> placePrice{};
    int32_t reshufflePrice = 0, jokerPrice = 0;
    float discount = 1.0f;
    SHOP_ITEM askedItem = SHOP_PLACE;

    int32_t currentHint = NO_HINT;  // a HINT_ID
    std::array<int32_t, 2> hintCards{-1, -1};
    int32_t hintPile = -1;

private:
    void resetPlayState();
    void dropHiddenPins(const std::string& path);
    void computeFrameResult();
    void storeRecord();
    void openNextLevel();
    void showMessageText(const std::string& text, bool bonus);
    void showBonusMessage(int32_t outcome);
    void messageFaded();
    void advanceMessage(float step);
    void redeal();
    void reshufflePhases();
    void leaveTable(CARD& card);
    bool tutorialAllowsCard(int32_t slot) const;
    bool hintIs(std::initializer_list<int32_t> numbers) const;
    void closeHintIf(std::initializer_list<int32_t> numbers);
    void countJokerUse();
    void countReshuffleUse();
    void save(bool players);

    float messageTimer = 0;
    int32_t messageHideAt = 0;
    std::string levelPath;
};
