#include "game/level/LEVEL_MODEL.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "framework/SERVICE/TC_LOG.h"
#include "game/level/BOWLING.h"
#include "game/level/PACK_RULES.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/TEXTS.h"
#include "game/shell/USER_FOLDER.h"

using TVK::fLog;

bool tenthFrameBonus = false;
int32_t tenthFrameResult = 0;
bool tenthFrameSecondBonus = false;
int32_t tenthFrameFirstBall = 0;

void resetTenthFrameState() {
    tenthFrameBonus = false;
    tenthFrameResult = 0;
    tenthFrameSecondBonus = false;
    tenthFrameFirstBall = 0;
}

namespace {
constexpr float PIN_CORNER_X = 48, PIN_CORNER_Y = 45;
constexpr int32_t KIND_FIELD = 1, KIND_PILE = 2;

// Without a player the frame still plays; nothing it earns is kept.
PLAYER& fallbackPlayer() {
    static PLAYER nobody;
    return nobody;
}

std::string replaceNumber(const std::string& text, const std::string& placeholder, const std::string& value) {
    const size_t at = text.find(placeholder);
    if (at == std::string::npos) return "string_not_found";
    std::string out = text;
    out.replace(at, placeholder.size(), value);
    return out;
}

bool validLevelIndex(int32_t level) { return level >= 0 && level < LEVELS_PER_MODE; }
}  // namespace

LEVEL_MODEL::LEVEL_MODEL(LEVEL_HOST* owner) : host(owner) {
    static LEVEL_HOST silent;
    if (!host) host = &silent;
}

PLAYER& LEVEL_MODEL::player() const {
    PLAYER* record = currentPlayerRecord();
    return record ? *record : fallbackPlayer();
}

bool LEVEL_MODEL::isTenthFrame() const { return currentLevel % 10 == 9; }

bool LEVEL_MODEL::hintIs(std::initializer_list<int32_t> numbers) const {
    return currentHint != 0 && std::find(numbers.begin(), numbers.end(), currentHint) != numbers.end();
}

void LEVEL_MODEL::closeHintIf(std::initializer_list<int32_t> numbers) {
    if (hintIs(numbers)) closeHint();
}

void LEVEL_MODEL::save(bool playersFile) {
    if (playersFile) savePlayers();
}

// ---- set-up ---------------------------------------------------------------------

void LEVEL_MODEL::fStart() { fStartWithFile(levelFileName(currentLevel)); }

void LEVEL_MODEL::fStartWithFile(const std::string& path) {
    if (!tenthFrameBonus && validLevelIndex(currentLevel)) ++levelAttempts[currentLevel];
    actionPoints = 0;
    multiplier = 1;
    maxMultiplier = 1;
    pointsPerStep = getTextInt("numberOfActionPointsToIncreaseMultiplier");
    if (pointsPerStep <= 0) {
        // Dividing by it would stop the game; one pair per step keeps it playable.
        fLog("numberOfActionPointsToIncreaseMultiplier is " + std::to_string(pointsPerStep) + "; 1 used");
        pointsPerStep = 1;
    }
    decreasePeriod = getTextFloat("defaultTimeToDecreaseActionPointsByOnePoint");
    tutorial = currentLevel == 0 && gameMode == 0 &&
               getLevelField(currentPlayer, 1, FIELD_RESULT, 0) == 0;
    computePrices();
    readLevelFile(currentLevel, path);
}

void LEVEL_MODEL::resetPlayState() {
    field.selectedCard = -1;
    selectedPile = -1;
    hoveredCard = -1;
    hoveredPile = -1;
    jokerArmed = false;
    reshufflePhase = 0;
    frameFinished = false;
    instantStrike = false;
    finishAfterMessage = false;
    finishWindowShown = false;
    nextBallRequested = false;
    trophyOpensFinish = false;
    trophyOpensNextBall = false;
    bonusMessageShown = false;
    windowState = 0;
    messageState = 0;
    confirmState = 0;
    result = ball1 = ball2 = ball3 = 0;
    scoreBoxes = {};
    levelClock = 0;
    nextDecrease = 0;
    moneyEarned = 0;
    lastBonusMoney = 0;
    reshuffleUses.clear();
    jokerUses.clear();
    moneySpent = placesBought = reshufflesBought = jokersBought = 0;
    hintPile = -1;
}

void LEVEL_MODEL::readLevel(int32_t levelIndex) { readLevelFile(levelIndex, levelFileName(levelIndex)); }

void LEVEL_MODEL::readLevelFile(int32_t levelIndex, const std::string& path) {
    levelPath = path;
    if (levelIndex > 0) {
        tutorial = false;
        if (currentHint != 0) closeHint();
        currentHint = 0;
    }
    if (levelIndex == 1)
        for (int32_t h = 0; h <= 28 && h < HINT_KINDS; ++h) hintShown[h] = true;

    levelReadable = loadLevelDocument(path, levelDocument);
    field.clearField();
    const LEVEL_FILE_ROOT root = readLevelRoot(levelDocument);
    const int32_t countOfCards = cardCountFor(root.countOfCards);
    const int32_t stockSize = stockSizeFor(root.numberOfCardsInStockPile);
    const int32_t piles = pileCountFor(root.numberOfReservePiles, player().additionalCardPlaces);
    const int32_t bonusCards = bonusCountFor(root.numberOfBonusCards, stockSize);

    // The file's turnover count is not used: the ball being played decides.
    if (!tenthFrameBonus)
        turnoversAtStart = 1;
    else if (tenthFrameResult == 3)
        turnoversAtStart = 0;
    else
        turnoversAtStart = tenthFrameSecondBonus ? 0 : 1;
    turnoversLeft = turnoversAtStart;

    stock.cardWidth = 75;
    stock.fillStock(piles, stockSize);
    placeLevelCards(levelDocument, field);
    field.countOfCards = countOfCards;
    field.cardsLeft = countOfCards;
    field.dealFieldValues(tutorial);

    resetPlayState();
    flights.clear();
    stock.fillStock(piles, stockSize);
    stock.placeBonusCards(bonusCards, tutorial);
    stock.refreshPlaces();

    if (validLevelIndex(levelIndex)) {
        bestResult = getLevelField(currentPlayer, levelIndex, FIELD_RESULT);
        bestBall1 = getLevelField(currentPlayer, levelIndex, FIELD_BALL1);
        bestBall2 = getLevelField(currentPlayer, levelIndex, FIELD_BALL2);
        bestBall3 = getLevelField(currentPlayer, levelIndex, FIELD_BALL3);
    }
    transition = 0;
    host->fLabelsChanged();
}

void LEVEL_MODEL::dealIn() {
    for (int32_t s = 0; s < FIELD_SLOTS; ++s) {
        CARD& card = field.cards[s];
        if (card.onTable != 1) continue;
        if (std::rand() % 2 == 1) {
            card.scatterX = std::rand() % 2 == 1 ? 1124.0f : -100.0f;
            card.scatterY = static_cast<float>(std::rand() % 768);
        } else {
            card.scatterY = std::rand() % 2 == 1 ? 868.0f : -100.0f;
            card.scatterX = static_cast<float>(std::rand() % 1024);
        }
        card.x = card.scatterX;
        card.y = card.scatterY;
        flights.startFlight(&card, 3, card.scatterX, card.scatterY, card.layoutX, card.layoutY, 0, 0);
    }
    flights.anyFlying = true;
    host->fPlaySound(SOUND_CARD_FLY);
    fLog("maximumCardID: " + std::to_string(field.maximumCardID));
    transition = 1;
    reshufflePhase = 4;
}

// ---- input ---------------------------------------------------------------------------

void LEVEL_MODEL::fMouseMove(float x, float y) {
    mouseX = x;
    mouseY = y;
    if (windowOpen()) return;
    if (tutorial && hintIs({6})) return;
    hoveredCard = field.cardAt(x, y);
    hoveredPile = stock.stockOrPileAt(x, y);
}

bool LEVEL_MODEL::tutorialAllowsCard(int32_t slot) const {
    if (!tutorial || currentHint == 0) return true;
    switch (currentHint) {
        case 2:
        case 3:
            return slot == hintCards[0] || slot == hintCards[1];
        case 27:
            return slot == 10;
        case 9:
            return slot == hintCards[0];
        default:
            return true;
    }
}

bool LEVEL_MODEL::clickableCard(int32_t slot) const {
    if (slot < 0 || slot >= FIELD_SLOTS) return false;
    const CARD& card = field.cards[slot];
    // A card already flying off the table cannot be taken twice.
    return card.onTable == 1 && card.state == 0 && card.zLayer >= LAYER_BOTTOM && card.zLayer <= LAYER_TOP &&
           field.coveringCount(slot) == 0 && tutorialAllowsCard(slot);
}

bool LEVEL_MODEL::clickablePile(int32_t pile) const {
    if (pile < 1 || pile > stock.pileCount) return false;
    const CARD& place = stock.pilePlaces[pile - 1];
    return stock.pileTop(pile - 1) != -1 && !place.flying && !place.arrived;
}

bool LEVEL_MODEL::removalPending() const {
    for (const CARD& place : stock.pilePlaces)
        if (place.flying || place.arrived) return true;
    for (int32_t s = 0; s < FIELD_SLOTS; ++s)
        if (field.cards[s].onTable == 1 && field.cards[s].state == 1) return true;
    return false;
}

bool LEVEL_MODEL::stockMustWait() const {
    // A pile top flying off is dropped from its pile when it lands; a deal before
    // that would push it down and the landing would drop the new top instead.
    for (const CARD& place : stock.pilePlaces)
        if (place.flying || place.arrived) return true;
    // With every pin down the frame ends as it stands as soon as the cards have
    // landed; a turnover now would make a strike a spare.
    if (field.specialCardsLeft == 0) return true;
    // Pins still flying off count as standing when a ball ends.
    if (!stock.exhausted()) return false;
    for (int32_t s = 0; s < FIELD_SLOTS; ++s)
        if (field.cards[s].onTable == 1 && field.cards[s].state == 1 && field.cards[s].isSpecial) return true;
    return false;
}

void LEVEL_MODEL::onLeftClick() {
    struct DISARM {
        bool& armed;
        ~DISARM() { armed = false; }
    } disarm{jokerArmed};

    if (transition != 0 || reshufflePhase == 4 || reshufflePhase == 5) return;
    if (tutorial && hintIs({6})) return;
    if (windowState >= 10 && windowState <= 12) return;  // the options window takes it
    if (windowOpen() || confirmState != 0) return;
    if (messageOnScreen() && !bonusMessageShown) return;
    if (field.selectedCard != -1 && mouseX > 987) return;
    // The frame's result is settled; further clicks must not change it.
    if (frameFinished) return;

    if (hoveredPile == 0 && reshufflePhase == 0 && !(tutorial && hintIs({2, 3, 9, 26, 27}))) {
        if (stockMustWait()) return;
        host->fPlaySound(SOUND_BUTTON_CLICK);
        if (hintIs({28})) {
            for (int32_t i = 0; i < 2 && i < stock.stockCount; ++i) {
                stock.stockIds[i] = i == 0 ? 32 : 11;
                if (stock.stockCards[i]) stock.stockCards[i]->setId(stock.stockIds[i]);
            }
        }
        if (hintIs({29}))
            closeHint();
        else if (tutorial)
            closeHintIf({3, 4, 5, 10, 11, 28, 29});
        stockClicked();
        selectedPile = -1;
        if (field.selectedCard != -1) field.cards[field.selectedCard].unhighlight();
        field.selectedCard = -1;
        jokerArmed = false;
        if (tutorial && !hintShown[4]) {
            for (int32_t k = 0; k < stock.pileCount; ++k)
                if (stock.pileTopIsBonus(k) && stock.pileTop(k) != -1) {
                    hintPile = k;
                    showHint(4);
                    break;
                }
        }
        return;
    }

    const bool cardHovered = hoveredCard != -1;
    if (!jokerArmed) {
        if ((hoveredPile >= 1 && !cardHovered) ||
            (cardHovered && !field.cards[hoveredCard].faceDown))
            host->fPlaySound(SOUND_CARD_SELECT);
    }

    const bool pilesBlocked = tutorial && hintIs({9});
    if (clickablePile(hoveredPile) && hoveredPile != selectedPile && !pilesBlocked) {
        const int32_t p = hoveredPile;
        const int32_t topValue = cardValueOf(stock.pileTop(p - 1));
        if (field.selectedCard != -1) {
            const int32_t s = field.selectedCard;
            if (jokerArmed) {
                applyJoker(KIND_PILE, p - 1);
            } else if (valuesMatch(topValue, field.cards[s].value)) {
                field.selectedCard = -1;
                removePair(KIND_FIELD, s, KIND_PILE, p - 1);
            } else {
                field.cards[s].unhighlight();
                field.selectedCard = -1;
                selectedPile = p;
            }
        } else if (selectedPile == -1) {
            if (jokerArmed)
                applyJoker(KIND_PILE, p - 1);
            else
                selectedPile = p;
        } else {
            const int32_t q = selectedPile;
            if (jokerArmed) {
                applyJoker(KIND_PILE, p - 1);
                selectedPile = -1;
            } else if (valuesMatch(cardValueOf(stock.pileTop(q - 1)), topValue)) {
                selectedPile = -1;
                removePair(KIND_PILE, q - 1, KIND_PILE, p - 1);
            } else {
                selectedPile = p;
            }
        }
        return;
    }

    if (jokerArmed && hoveredPile >= 1 && hoveredPile == selectedPile && clickablePile(hoveredPile)) {
        applyJoker(KIND_PILE, hoveredPile - 1);
        selectedPile = -1;
        return;
    }

    if (!clickableCard(hoveredCard)) return;
    const int32_t c = hoveredCard;
    const int32_t s = field.selectedCard;
    if (s == -1 && selectedPile != -1) {
        const int32_t q = selectedPile;
        if (jokerArmed) {
            applyJoker(KIND_FIELD, c);
        } else if (valuesMatch(field.cards[c].value, cardValueOf(stock.pileTop(q - 1))) &&
                   clickablePile(q)) {
            selectedPile = -1;
            removePair(KIND_PILE, q - 1, KIND_FIELD, c);
        } else {
            selectedPile = -1;
            field.selectedCard = c;
            field.cards[c].highlight();
        }
    } else if (s == -1) {
        if (jokerArmed) {
            applyJoker(KIND_FIELD, c);
        } else {
            field.selectedCard = c;
            field.cards[c].highlight();
        }
    } else if (s == c) {
        if (jokerArmed) {
            applyJoker(KIND_FIELD, c);
            field.cards[c].unhighlight();
            field.selectedCard = -1;
        }
    } else {
        if (jokerArmed) {
            applyJoker(KIND_FIELD, c);
        } else if (valuesMatch(field.cards[c].value, field.cards[s].value)) {
            field.selectedCard = -1;
            removePair(KIND_FIELD, s, KIND_FIELD, c);
        } else {
            field.cards[s].unhighlight();
            field.selectedCard = c;
            field.cards[c].highlight();
        }
    }
}

// ---- the stock -------------------------------------------------------------------------

void LEVEL_MODEL::stockClicked() {
    if (!stock.exhausted()) {
        stock.dealRound(&flights);
        flights.anyFlying = true;
        if (stock.exhausted() && !reshuffleDealing && !hintShown[29]) showHint(29);
        return;
    }
    if (reshuffleDealing) return;
    stock.dealRound(nullptr);  // brings the places home; nothing is left to deal
    if (turnoversLeft < 1) {
        finishLevel();
        return;
    }
    --turnoversLeft;
    ball1 = 10 - field.specialCardsLeft;
    if (tenthFrameBonus && tenthFrameResult == 4 && !tenthFrameSecondBonus) {
        scoreBoxes[1] = ball1 == 10 ? "X" : std::to_string(ball1);
        scoreBoxes[2] = "";
    } else if (!tenthFrameBonus) {
        scoreBoxes[0] = ball1 == 10 ? "X" : std::to_string(ball1);
        scoreBoxes[1] = "";
    }
    stock.gatherPiles();
    stock.refreshPlaces();
    host->fLabelsChanged();
    showMessageText(replaceNumber(getTextUtf8("knocked_down"), "%number", std::to_string(ball1)), false);
}

// ---- pairs ---------------------------------------------------------------------------------

void LEVEL_MODEL::removePair(int32_t kindA, int32_t a, int32_t kindB, int32_t b) {
    host->fPlaySound(SOUND_CARD_FLY);
    host->fPlaySound(SOUND_CARD_MATCH);
    const int32_t r1 = std::rand();
    const int32_t r2 = std::rand() % 2;
    float targetX, targetY;
    if (r1 % 2 == 0) {
        targetX = static_cast<float>(std::rand() % 1024);
        targetY = r2 == 1 ? 884.0f : -116.0f;
    } else {
        targetY = static_cast<float>(std::rand() % 768);
        targetX = r2 == 1 ? 1099.0f : -75.0f;
    }
    closeHintIf({3, 4, 5, 10, 11});
    if (kindA == KIND_FIELD && kindB == KIND_FIELD) closeHintIf({2});
    // Hint 27 asks for slot 10 and the pile top of its value. While it shows, the
    // table accepts only slot 10 and the stock is locked, so unless removing that
    // pair closes it the tutorial has no move left.
    if ((kindA == KIND_FIELD && a == 10) || (kindB == KIND_FIELD && b == 10)) closeHintIf({27});

    const int32_t kinds[2] = {kindA, kindB};
    const int32_t which[2] = {a, b};
    int32_t pins = 0;
    int32_t bonusTops = 0;
    float scoreX = 0, scoreY = 0;
    for (int32_t i = 0; i < 2; ++i) {
        if (kinds[i] != KIND_FIELD) continue;
        CARD& card = field.cards[which[i]];
        card.state = 1;
        if (card.isSpecial) ++pins;
        for (int32_t turned : field.uncover(which[i]))
            if (tutorial && field.cards[turned].isSpecial && !hintShown[3]) showHint(3);
        if (card.isSpecial)
            flights.startFlight(&card, 2, card.x, card.y, PIN_CORNER_X, PIN_CORNER_Y, 0, 0);
        else
            flights.startFlight(&card, 2, card.x, card.y, targetX, targetY, 0, 0);
        scoreX = card.x;
        scoreY = card.y;
    }
    for (int32_t i = 0; i < 2; ++i) {
        if (kinds[i] != KIND_PILE) continue;
        const int32_t pile = which[i];
        if (stock.pileTopIsBonus(pile)) ++bonusTops;
        stock.refreshPlaces();
        CARD& place = stock.pilePlaces[pile];
        const bool withField = kinds[1 - i] == KIND_FIELD;
        const float endX = withField ? place.x : static_cast<float>(std::rand() % 1024);
        flights.startFlight(&place, 2, place.x, place.y, endX, 884.0f, 0, 0);
        if (kinds[1 - i] == KIND_PILE || scoreX == 0) {
            scoreX = place.x;
            scoreY = place.y;
        }
    }
    flights.anyFlying = true;
    scorePair(pins, scoreX, scoreY);
    if (bonusTops > 0) {
        stock.bonusLeft = std::max(0, stock.bonusLeft - bonusTops);
        bonusDraw();
    }
    host->fLabelsChanged();
    checkMoneyTrophies();
}

void LEVEL_MODEL::removeSingle(int32_t kind, int32_t a) {
    host->fPlaySound(SOUND_CARD_FLY);
    if (kind == KIND_FIELD) {
        CARD& card = field.cards[a];
        card.state = 1;
        field.uncover(a);
        const float endX = card.isSpecial ? PIN_CORNER_X : static_cast<float>(std::rand() % 1024);
        const float endY = card.isSpecial ? PIN_CORNER_Y : 884.0f;
        flights.startFlight(&card, 2, card.x, card.y, endX, endY, 0, 0);
    } else {
        stock.refreshPlaces();
        CARD& place = stock.pilePlaces[a];
        flights.startFlight(&place, 2, place.x, place.y, place.x, 884.0f, 0, 0);
    }
    flights.anyFlying = true;
}

void LEVEL_MODEL::leaveTable(CARD& card) {
    if (card.state == 1) {
        card.onTable = 0;
        card.reset();
        card.state = 0;
        field.recountCardsLeft();
    } else if (card.state == 2) {
        stock.removePileTop(card.index);
        stock.refreshPlaces();
    }
    card.arrived = false;
}

// ---- scoring ----------------------------------------------------------------------------------

void LEVEL_MODEL::scorePair(int32_t pins, float x, float y) {
    ++actionPoints;
    multiplier = actionPoints / pointsPerStep + 1;
    if (multiplier > maxMultiplier) {
        maxMultiplier = multiplier;
        host->fPlaySound(SOUND_MULTIPLIER);
        if (tutorial && !hintShown[5]) showHint(5);
    }
    nextDecrease = static_cast<int32_t>(decreasePeriod * 1000.0f + static_cast<float>(levelClock));
    const int32_t base = pins >= 2 ? 50 : pins == 1 ? 25 : 10;
    const int32_t points = base * multiplier;
    moneyEarned += points;
    player().money += points;
    host->fFloatingScore(points, x, y);
    host->fLabelsChanged();
}

void LEVEL_MODEL::updateActionPoints() {
    if (pauseRequested || windowOpen() || actionPoints <= 0 || nextDecrease > levelClock) return;
    if (hintIs({2, 3, 5, 27, 28})) return;
    --actionPoints;
    multiplier = actionPoints / pointsPerStep + 1;
    nextDecrease = static_cast<int32_t>(decreasePeriod * 1000.0f + static_cast<float>(levelClock));
    fLog("actionPoints (decreased):" + std::to_string(actionPoints));
    fLog("currentMultiplier (decreased):" + std::to_string(multiplier));
    host->fLabelsChanged();
}

void LEVEL_MODEL::pauseActionPoints() { pausedRemainder = nextDecrease - levelClock; }

void LEVEL_MODEL::resumeActionPoints() { nextDecrease = pausedRemainder + levelClock; }

void LEVEL_MODEL::finishLevel() {
    if (frameFinished) return;
    fLog("START - finishLevel()");
    frameFinished = true;
    saveResultsOfLevel();
    if (!instantStrike) showMessageText(resultMessageText(), false);
}

std::string LEVEL_MODEL::resultMessageText() const {
    if (result == 4) return getTextUtf8("strike") + "!";
    if (result == 3) return getTextUtf8("spare") + "!";
    int32_t pins = ball1 + ball2;
    if (tenthFrameBonus && tenthFrameResult == 4) pins = ball2 + ball3;
    else if (tenthFrameBonus && tenthFrameResult == 3) pins = ball3;
    if (result == 1) pins = ball1;
    return replaceNumber(getTextUtf8("knocked_down"), "%number", std::to_string(pins));
}

void LEVEL_MODEL::computeFrameResult() {
    const int32_t left = field.specialCardsLeft;
    fLog("countOfSpecialCardsOnScene: " + std::to_string(left));
    result = 0;
    if (!tenthFrameBonus) {
        if (left == 0 && turnoversLeft == turnoversAtStart) {
            result = 4;
            ball1 = 10;
            ball2 = 0;
        }
        if (left == 0 && turnoversLeft + 1 == turnoversAtStart) {
            result = 3;
            ball2 = 10 - ball1;
            if (isTenthFrame()) tenthFrameFirstBall = ball1;
        }
        if (left > 0 && turnoversLeft == 0) {
            result = 2;
            ball2 = 10 - ball1 - left;
        }
        if (instantStrike) {
            result = 4;
            ball1 = 10;
            ball2 = 0;
        }
    } else if (tenthFrameResult == 3) {
        ball1 = tenthFrameFirstBall;
        ball2 = 10 - tenthFrameFirstBall;
        ball3 = 10 - left;
        result = ball3 == 10 ? 4 : 2;
    } else if (!tenthFrameSecondBonus) {
        const int32_t b = ball1;
        if (left == 0 && turnoversLeft == turnoversAtStart) {
            ball1 = 10;
            ball2 = 10;
            ball3 = -1;
            result = 4;
        }
        if (left == 0 && turnoversLeft + 1 == turnoversAtStart) {
            ball1 = 10;
            ball2 = b;
            ball3 = 10 - b;
            result = 3;
        }
        if (left > 0 && turnoversLeft == 0) {
            ball1 = 10;
            ball2 = b;
            ball3 = 10 - b - left;
            result = 2;
        }
        if (instantStrike) {
            ball1 = 10;
            ball2 = 10;
            ball3 = 0;
            result = 4;
        }
    } else {
        ball1 = 10;
        ball2 = 10;
        ball3 = 10 - left;
        result = ball3 == 10 ? 4 : 2;
    }
    if (result == 0) result = 1;
}

void LEVEL_MODEL::storeRecord() {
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
    if (result <= 1 || currentLevel >= 119 || !validLevelIndex(currentLevel)) return;
    if (getLevelField(currentPlayer, currentLevel + 1, FIELD_RESULT) != 0) return;
    if (isTenthFrame() && getPackTotal(currentPack) < getTextInt(packGoalKey(gameMode, currentPack))) return;
    setLevelField(currentPlayer, currentLevel + 1, FIELD_RESULT, 1);
}

void LEVEL_MODEL::saveResultsOfLevel() {
    computeFrameResult();
    storeRecord();
    scoreBoxes = scoreSheetBoxes(result, ball1, ball2, ball3, isTenthFrame(), tenthFrameBonus);
    if (gameMode >= 0 && gameMode < MODE_COUNT && currentPlayer >= 0 && currentPlayer < MAX_PLAYERS)
        recomputeRunningTotals(levelsInfo[gameMode][currentPlayer], currentPack);
    openNextLevel();
    saveLevelsInfo();
    writeReport();
    host->fLabelsChanged();
    fLog("End of saveResultsOfLevel()");
}

// ---- messages and the end of the frame -----------------------------------------------------

void LEVEL_MODEL::showMessageText(const std::string& text, bool bonus) {
    bonusMessageShown = bonus;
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
    if (messageState == 20) return 255.0f * std::min(messageTimer / 0.2f, 1.0f);
    if (messageState == 21) return 255.0f * std::max(messageTimer / 0.2f, 0.0f);
    return messageState == 19 ? 255.0f : 0.0f;
}

void LEVEL_MODEL::advanceMessage(float step) {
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
    if (finishAfterMessage) {
        finishAfterMessage = false;
        if (!frameFinished) {
            finishLevel();
            return;  // the result message it shows leads on when it has faded
        }
    }
    if (frameFinished && result >= 2) {
        if (checkTrophies() != -1 && !trophyOpenedInCheck) showFinishWindow();
    } else if (frameFinished) {
        showFinishWindow();
    }
}

void LEVEL_MODEL::showFinishWindow() {
    if (finishWindowShown) return;
    finishWindowShown = true;
    windowState = 8;
    host->fShowFinishWindow();
}

void LEVEL_MODEL::endOfFrameCheck() {
    // Asked of the list itself: anyFlying only drops an update after the last
    // flight ended, which would always push the finish to the later check.
    const bool flightsBusy = flights.busyCount() > 0;
    for (int32_t s = 0; s < FIELD_SLOTS; ++s) {
        CARD& card = field.cards[s];
        if (!card.arrived) continue;
        if (card.isSpecial) --field.specialCardsLeft;
        leaveTable(card);
        if (field.specialCardsLeft == 0 && !frameFinished && reshufflePhase == 0 && !flightsBusy) {
            if (finishWindowShown || (windowState >= 7 && windowState <= 9)) {
            } else if (messageOnScreen()) {
                if (!finishAfterMessage) fLog("needToFinishAfterMessage = true");
                finishAfterMessage = true;
            } else {
                finishLevel();
            }
        }
    }
    if (field.specialCardsLeft == 0 && !frameFinished && reshufflePhase == 0 && !flightsBusy &&
        !finishWindowShown && !(windowState >= 7 && windowState <= 9) && !(windowState >= 13 && windowState <= 15) &&
        !messageOnScreen() && !finishAfterMessage) {
        fLog("++++++++++++++++++++++++++++++++++++++++++ Additional check of finishing level... "
             "+++++++++++++++++++++++++++++++++++++++++++++++++++++");
        finishLevel();
    }
    for (CARD& place : stock.pilePlaces)
        if (place.arrived) leaveTable(place);
}

void LEVEL_MODEL::fUpdate(float step) {
    if (step > 0.5f) step = 0;
    if (transition == 1 && reshufflePhase == 4 && !flights.anyFlying) {
        transition = 0;
        reshufflePhase = 0;
        if (tutorial && !hintShown[2]) showHint(2);
    }
    advanceMessage(step);
    levelClock += static_cast<int32_t>(step * 1000.0f);
    updateActionPoints();
    flights.updateFlights(step);
    reshufflePhases();
    endOfFrameCheck();
}

// ---- bonus cards -----------------------------------------------------------------------------

void LEVEL_MODEL::bonusDraw() {
    const int32_t r = std::rand() % 100;
    PLAYER& p = player();
    int32_t outcome;
    if (r >= 60) {
        lastBonusMoney = getTextInt("bonus_card_XX_money_bonus_value");
        p.money += lastBonusMoney;
        moneyEarned += lastBonusMoney;
        fLog("1.   40% - gives XX points to player. Added money: " + std::to_string(lastBonusMoney));
        outcome = 1;
    } else if (r >= 30) {
        lastBonusMoney = getTextInt("bonus_card_XXX_money_bonus_value");
        p.money += lastBonusMoney;
        moneyEarned += lastBonusMoney;
        fLog("2.  30% - gives XXX points to player. Added money: " + std::to_string(lastBonusMoney));
        outcome = 2;
    } else if (r >= 16) {
        ++p.reshuffles;
        fLog("3.  14% - gives bonus <Reshuffle> to player");
        outcome = 3;
    } else if (r >= 3) {
        ++p.jokers;
        fLog("4.  13% - gives bonus <Joker> to player");
        outcome = 4;
    } else {
        fLog("5.  3% - gives instant win - <Strike!>");
        instantStrike = true;
        finishLevel();
        outcome = 5;
    }
    host->fLabelsChanged();
    showBonusMessage(outcome);
}

// ---- jokers -------------------------------------------------------------------------------------

void LEVEL_MODEL::armJoker() {
    if (currentHint != 0 && !(tutorial && currentHint == 9)) return;
    if (player().jokers < 1) return;
    host->fPlaySound(SOUND_JOKER_CLICK);
    jokerArmed = true;
}

void LEVEL_MODEL::applyJoker(int32_t kind, int32_t target) {
    if (kind == KIND_FIELD) {
        field.cards[target].setId(JOKER_ID);
    } else {
        stock.setPileTop(target, JOKER_ID);
        stock.refreshPlaces();
    }
    host->fPlaySound(SOUND_JOKER_USE);
    PLAYER& p = player();
    if (p.jokers > 0) --p.jokers;
    jokerUses.push_back(field.cardsLeft);
    host->fLabelsChanged();
    if (tutorial) {
        closeHintIf({9});
        if (!hintShown[10]) showHint(10);
    }
    countJokerUse();
}

void LEVEL_MODEL::countJokerUse() {
    PLAYER& p = player();
    ++p.jokersUsed;
    saveStatistics(currentPlayer);
    const int32_t trophy = p.jokersUsed == 10 ? 21 : p.jokersUsed == 50 ? 22 : p.jokersUsed == 100 ? 23 : 0;
    if (trophy && !getTrophy(trophy)) showTrophyWindow(trophy);
}

// ---- reshuffles ---------------------------------------------------------------------------------

void LEVEL_MODEL::startReshuffle() {
    if (currentHint != 0 && currentHint != 29) return;
    PLAYER& p = player();
    if (p.reshuffles < 1 || reshufflePhase != 0 || field.cardsLeft <= 0) return;
    // Cards still flying would be gathered twice and land in the wrong place.
    if (flights.anyFlying || removalPending() || frameFinished) return;
    host->fPlaySound(SOUND_BUTTON_CLICK);
    --p.reshuffles;
    jokerArmed = false;
    flights.anyFlying = true;
    reshufflePhase = 1;
    stock.refreshPlaces();
    for (int32_t k = 0; k < stock.pileCount; ++k) {
        CARD& place = stock.pilePlaces[k];
        if (stock.pileTop(k) != -1) flights.startFlight(&place, 1, place.x, place.y, stock.stockX, stock.stockY, 0, 0);
    }
    for (CARD& card : field.cards) {
        if (card.onTable != 1) continue;
        card.savedAngle = card.angle;
        flights.startFlight(&card, 1, card.x, card.y, stock.stockX, stock.stockY, card.angle, 0);
    }
    if (field.selectedCard != -1) field.cards[field.selectedCard].unhighlight();
    field.selectedCard = -1;
    selectedPile = -1;
    reshuffleUses.push_back(field.cardsLeft);
    host->fLabelsChanged();
    ++p.reshufflesUsed;
    saveStatistics(currentPlayer);
    const int32_t trophy = p.reshufflesUsed == 10 ? 18 : p.reshufflesUsed == 50 ? 19 : p.reshufflesUsed == 100 ? 20 : 0;
    if (trophy && !getTrophy(trophy)) showTrophyWindow(trophy);
    host->fPlaySound(SOUND_RESHUFFLE_USE);
}

void LEVEL_MODEL::redeal() {
    reshuffleDealing = true;
    closeHintIf({29});
    // The piles are merged back into the stock in the order they were dealt; no
    // card flies while this happens, the table is in the stock at this moment.
    while (!stock.exhausted()) stock.dealRound(nullptr);
    stock.gatherPiles();
    fLog("------");
    std::vector<int32_t> ids;
    for (const CARD& card : field.cards)
        if (card.onTable == 1 && card.id != -1) ids.push_back(card.id);
    const size_t onField = ids.size();
    for (int32_t i = 0; i < stock.stockCount; ++i)
        if (stock.stockIds[i] != -1) ids.push_back(stock.stockIds[i]);
    std::vector<int32_t> order(ids.size(), -1);
    std::vector<bool> taken(ids.size(), false);
    for (int32_t id : ids) {
        size_t position = static_cast<size_t>(std::rand()) % ids.size();
        while (taken[position]) position = static_cast<size_t>(std::rand()) % ids.size();
        taken[position] = true;
        order[position] = id;
    }
    size_t next = 0;
    for (CARD& card : field.cards)
        if (card.onTable == 1 && card.id != -1 && next < onField) card.setId(order[next++]);
    int32_t count = 0;
    for (; next < order.size() && count < STOCK_CAPACITY; ++next) stock.stockIds[count++] = order[next];
    stock.stockCount = count;
    stock.dealPosition = 0;
    for (int32_t i = 0; i < STOCK_CAPACITY; ++i) {
        if (i < count) {
            CARD& record = stock.stockRecords[i];
            record.setId(stock.stockIds[i]);
            record.state = 2;
            record.index = i;
            record.x = stock.stockX;
            record.y = stock.stockY;
            stock.stockCards[i] = &record;
        } else {
            stock.stockIds[i] = -1;
            stock.stockCards[i] = nullptr;
        }
    }
    stock.placeBonusCards(stock.bonusLeft, false);
    fLog("------");
    reshuffleDealing = false;
}

void LEVEL_MODEL::reshufflePhases() {
    if (reshufflePhase == 1 && !flights.anyFlying) {
        reshufflePhase = 3;
        redeal();
        for (CARD& place : stock.pilePlaces) {
            place.x = place.homeX;
            place.y = place.homeY;
            place.angle = 0;
        }
        stock.refreshPlaces();
        for (CARD& card : field.cards) {
            if (card.onTable != 1) continue;
            const float backX = card.prevX, backY = card.prevY;
            flights.startFlight(&card, 1, stock.stockX, stock.stockY, backX, backY, 0, card.savedAngle);
        }
        flights.anyFlying = true;
        reshufflePhase = 2;
    } else if (reshufflePhase == 2 && !flights.anyFlying) {
        reshufflePhase = 0;
    }
}

// ---- the shop ----------------------------------------------------------------------------------

void LEVEL_MODEL::computePrices() {
    for (int32_t n = 1; n <= 5; ++n) placePrice[n - 1] = getTextInt("shop_price_place_number" + std::to_string(n));
    reshufflePrice = getTextInt("shop_price_reshuffle");
    jokerPrice = getTextInt("shop_price_joker");
    // Kept in single precision: 0.95 is stored just below itself, so 1000 costs 949.
    discount = 1.0f;
    if (getTrophy(1)) discount = 0.95f;
    if (getTrophy(2)) discount = discount - 0.05f;
    const auto apply = [this](int32_t price) {
        return static_cast<int32_t>(static_cast<double>(discount) * static_cast<double>(price));
    };
    for (int32_t& price : placePrice) price = apply(price);
    reshufflePrice = apply(reshufflePrice);
    jokerPrice = apply(jokerPrice);
}

int32_t LEVEL_MODEL::priceOf(SHOP_ITEM item) const {
    switch (item) {
        case SHOP_PLACE:
            return placePrice[std::clamp(stock.pileCount, 1, 5) - 1];
        case SHOP_RESHUFFLE:
            return reshufflePrice;
        default:
            return jokerPrice;
    }
}

bool LEVEL_MODEL::canBuy(SHOP_ITEM item) const {
    const uint32_t money = static_cast<uint32_t>(player().money);
    if (money < static_cast<uint32_t>(priceOf(item))) return false;
    return item != SHOP_PLACE || stock.pileCount < 5;
}

void LEVEL_MODEL::openShop() {
    if (currentHint != 0 && !(tutorial && currentHint == 6)) return;
    windowState = 2;
    host->fPlaySound(SOUND_WINDOW_FLY);
    if (tutorial && currentHint == 6) closeHint();
}

std::string LEVEL_MODEL::askPurchase(SHOP_ITEM item) {
    host->fPlaySound(SOUND_BUY_CLICK);
    askedItem = item;
    confirmState = 2;
    if (tutorial) {
        if (item == SHOP_JOKER) closeHintIf({7});
        return getTextUtf8("hint_8");
    }
    if (currentHint != 0) closeHint();
    static const char* keys[3] = {"hint_place", "hint_reshuffle", "hint_joker"};
    return getTextUtf8(keys[item]) + "\n" + getTextUtf8("hint_16");
}

bool LEVEL_MODEL::purchase(SHOP_ITEM item) {
    PLAYER& p = player();
    const int32_t price = priceOf(item);
    if (static_cast<uint32_t>(p.money) < static_cast<uint32_t>(price)) return false;
    switch (item) {
        case SHOP_PLACE:
            if (!stock.addPile()) return false;
            p.money -= price;
            ++p.additionalCardPlaces;
            ++placesBought;
            break;
        case SHOP_RESHUFFLE:
            ++p.reshuffles;
            p.money -= price;
            ++reshufflesBought;
            break;
        case SHOP_JOKER:
            ++p.jokers;
            p.money -= price;
            ++jokersBought;
            break;
    }
    moneySpent += price;
    // The price and the goods reach the file in one write.
    saveMoneyAndBonuses(currentPlayer);
    fLog("bonus_cards->numberOfBonusCards: " + std::to_string(stock.pileCount));
    fLog("bonus_cards->numberOfBonusCards: " + std::to_string(stock.pileCount));
    host->fLabelsChanged();
    return true;
}

void LEVEL_MODEL::shopOpened() {
    windowState = 1;
    if (tutorial && !hintShown[7]) showHint(7);
}

void LEVEL_MODEL::shopHover(float x, float y) {
    if (tutorial || windowState != 1 || confirmState != 0) return;
    struct BUTTON {
        float x, y;
        int32_t hint;
    } buttons[3] = {{500, 313, 12}, {343, 313, 13}, {657, 313, 14}};
    for (const BUTTON& b : buttons) {
        if (std::fabs(x - b.x) > 81.0f || std::fabs(y - b.y) > 89.0f) continue;
        if (currentHint != b.hint && !hintShown[b.hint]) showHint(b.hint);
        return;
    }
    if (hintIs({12, 13, 14})) closeHint();
}

void LEVEL_MODEL::cheatStrike() {
    if (windowState >= 7 && windowState <= 9) return;
    field.specialCardsLeft = 0;
    turnoversLeft = turnoversAtStart;
    finishLevel();
}

void LEVEL_MODEL::closeShop() {
    // The shop's own hint goes with it.
    closeHintIf({7});
    windowState = 3;
    host->fPlaySound(SOUND_WINDOW_FLY);
}

void LEVEL_MODEL::shopClosed() {
    windowState = 0;
    if (stock.pileCount == 5 && !getTrophy(24)) showTrophyWindow(24);
    if (tutorial && !hintShown[9]) {
        // Hint 9 holds every other move until a joker is used: a player without a
        // joker (or without a face-up card to use it on) would be stuck, so he is
        // spared it.
        bool faceUp = false;
        for (const CARD& card : field.cards) faceUp = faceUp || (card.onTable == 1 && !card.faceDown);
        if (player().jokers > 0 && faceUp) showHint(9);
        else hintShown[9] = true;
    }
}

// ---- trophies -----------------------------------------------------------------------------------

void LEVEL_MODEL::showTrophyWindow(int32_t number) {
    fLog("START --- showTrophyWindow(int id)");
    PLAYER& p = player();
    if (number >= 1 && number <= TROPHY_COUNT) p.trophies[number - 1] = true;
    p.money += getTextInt("trophy_" + std::to_string(number) + "_prize");
    saveTrophies(currentPlayer);
    saveMoneyAndBonuses(currentPlayer);
    host->fLabelsChanged();
    if (number >= 1 && number <= 11) trophyOpensFinish = true;
    trophyOpenedInCheck = true;
    windowState = 14;
    host->fShowTrophyWindow(number);
}

void LEVEL_MODEL::fTrophyWindowClosed() {
    windowState = 0;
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
    const int32_t first = gameMode == 1 ? 15 : 12;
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
    trophyOpenedInCheck = false;
    const int32_t previous = currentLevel > 0 ? getLevelField(currentPlayer, currentLevel - 1, FIELD_RESULT) : 0;
    const int32_t beforeThat = currentLevel > 1 ? getLevelField(currentPlayer, currentLevel - 2, FIELD_RESULT) : 0;
    if (result == 4) {
        if (!getTrophy(9)) showTrophyWindow(9);
        bool twoInRow, threeInRow;
        if (!tenthFrameBonus) {
            twoInRow = currentLevel > 0 && previous == 4;
            threeInRow = currentLevel > 1 && previous == 4 && beforeThat == 4;
        } else {
            twoInRow = tenthFrameResult == 4;
            threeInRow = tenthFrameSecondBonus || (tenthFrameResult == 4 && previous == 4);
        }
        if (!getTrophy(10) && twoInRow) showTrophyWindow(10);
        if (!getTrophy(11) && threeInRow) showTrophyWindow(11);
    }
    const int32_t packs = packsWith300();
    const int32_t base = gameMode == 1 ? 6 : 3;
    const int32_t packTrophy = packs == 1 ? base : packs == 6 ? base + 1 : packs == 12 ? base + 2 : 0;
    if (packTrophy && !getTrophy(packTrophy)) showTrophyWindow(packTrophy);

    if (isTenthFrame()) {
        bool nextBall = false;
        if (!tenthFrameBonus && (result == 3 || result == 4)) {
            tenthFrameBonus = true;
            tenthFrameResult = result;
            nextBall = true;
        } else if (tenthFrameBonus && tenthFrameResult == 4 && !tenthFrameSecondBonus && result == 4) {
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
    if (number == 29 && p.isShowedHint29) return;
    fLog("showHint: " + std::to_string(number));
    currentHint = number;
    if (number >= 0 && number < HINT_KINDS) hintShown[number] = true;
    // The cards a hint names; an earlier hint's cards may have left the table.
    hintCards = {-1, -1};
    switch (number) {
        case 2:
            hintCards = {31, 49};
            break;
        case 3:
            hintCards = {34, 28};
            break;
        case 27:
            hintCards = {10, -1};
            break;
        case 9:
            for (int32_t s = 0; s < FIELD_SLOTS; ++s)
                if (field.cards[s].onTable == 1 && !field.cards[s].faceDown) {
                    hintCards[0] = s;
                    break;
                }
            break;
        case 29:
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
    if (currentLevel == 0) {
        switch (closing) {
            case 12:
            case 13:
            case 14:
                hintShown[12] = hintShown[13] = hintShown[14] = true;
                return;
            case 3:
                host->fCloseHint(closing);
                showHint(28);
                return;
            case 5:
                host->fCloseHint(closing);
                showHint(6);
                return;
            case 28:
                host->fCloseHint(closing);
                showHint(27);
                return;
            default:
                break;
        }
    }
    currentHint = 0;
    host->fCloseHint(closing);
}

// ---- report ------------------------------------------------------------------------------------

std::string LEVEL_MODEL::reportFolder() const { return userFolder + "/Statistics/" + std::to_string(launchNumber); }

std::string LEVEL_MODEL::reportFileName() const {
    const int32_t attempts = validLevelIndex(currentLevel) ? levelAttempts[currentLevel] : 0;
    return "level_number_" + std::to_string(currentLevel + 1) + "_" + std::to_string(attempts) + "_" +
           reportResultCode(result, ball1, ball2, ball3, isTenthFrame()) + ".txt";
}

void LEVEL_MODEL::writeReport() {
    const std::string folder = reportFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string path = folder + "/" + reportFileName();
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        fLog("results report cannot be written: " + path);
        return;
    }
    const std::string code = reportResultCode(result, ball1, ball2, ball3, isTenthFrame());
    std::fprintf(file, "Level pack number=%i\n", currentPack + 1);
    std::fprintf(file, "Level number=%i\n", currentLevel + 1);
    std::fprintf(file, "Results=%s\n", code.c_str());
    std::fprintf(file, "Reshuffle was used %i times. Cards left: \n", static_cast<int>(reshuffleUses.size()));
    for (size_t i = 0; i < reshuffleUses.size(); ++i)
        std::fprintf(file, "     %i) Cards left: %i\n", static_cast<int>(i + 1), reshuffleUses[i]);
    std::fprintf(file, "Joker was used %i times. Cards left: \n", static_cast<int>(jokerUses.size()));
    for (size_t i = 0; i < jokerUses.size(); ++i)
        std::fprintf(file, "     %i) Cards left: %i\n", static_cast<int>(i + 1), jokerUses[i]);
    std::fprintf(file, "Time=%02i:%02i\n", levelClock / 60000, (levelClock / 1000) % 60);
    std::fprintf(file, "Shop. Money spent: %i. Was purchased: \n\t1) Places: %i\n\t2) Reshuffles: %i\n\t3) Jokers: %i\n",
                 moneySpent, placesBought, reshufflesBought, jokersBought);
    std::fprintf(file, "Money=%i\n", moneyEarned);
    std::fclose(file);
}
