/*
 * Runs a frame's play rules: set-up from a level file, mouse input, stock deals and turnovers, and
 * removing matched cards until their flights land. Set-up goes fStartWithFile, then readLevelFile.
 * readLevelFile loads the document, places the cards, drops pins that cannot be reached, deals
 * values, clears play state and fills the stock. dealIn then flies the field in. Clicks pass
 * through onLeftClick, which either deals the stock through stockClicked or selects and matches
 * cards and pile tops, ending in removePair or applyJoker. A removed card is flagged and flown
 * off, and leaveTable takes it away once it has landed. The tenth-frame globals outlive the model
 * and decide how many turnovers a bonus ball gets.
 */
#include "game/level/LEVEL_MODEL.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/CORE/TC_LOG.h"
#include "game/level/BOWLING.h"
#include "game/level/LEVEL_MODEL_PARTS.h"
#include "game/shell/PACK_RULES.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/TEXTS.h"

using TVK::fLog;

// While true, a fresh start counts no new attempt, and readLevelFile sets the turnover count from
// tenthFrameResult and tenthFrameSecondBonus instead of always giving one.
bool tenthFrameBonus = false;
// Cleared to RESULT_LOCKED; readLevelFile and stockClicked compare it with RESULT_SPARE and
// RESULT_STRIKE.
int32_t tenthFrameResult = RESULT_LOCKED;
// With it set after a strike, the ball gets no turnover and stockClicked writes no score box.
bool tenthFrameSecondBonus = false;
int32_t tenthFrameFirstBall = 0;

// Within this file nothing else writes these four, so without this call a finished bonus state
// would carry into the next start.
void resetTenthFrameState() {
    tenthFrameBonus = false;
    tenthFrameResult = RESULT_LOCKED;
    tenthFrameSecondBonus = false;
    tenthFrameFirstBall = 0;
}

using namespace level_model;

namespace {
// Where a removed pin flies to; every other removed card flies off past a screen edge instead.
constexpr float PIN_CORNER_X = 48, PIN_CORNER_Y = 45;

// Without a player the frame still plays; nothing it earns is kept.
PLAYER& fallbackPlayer() {
    // A single static record, created on first use and shared by every model that has no player.
    static PLAYER nobody;
    return nobody;
}
}  // namespace

LEVEL_MODEL::LEVEL_MODEL(LEVEL_HOST* owner) : host(owner) {
    // A null owner is replaced by a LEVEL_HOST whose calls all do nothing, so the model can call
    // host-> anywhere without checking it.
    static LEVEL_HOST silent;
    if (!host) host = &silent;
}

PLAYER& LEVEL_MODEL::player() const {
    // Never yields a null reference: the current player's record when there is one, otherwise the
    // fallback.
    PLAYER* record = currentPlayerRecord();
    return record ? *record : fallbackPlayer();
}

// Example: currentLevel 19 gives 19 % 10 = 9, a tenth frame; currentLevel 10 gives 0, which is
// not.
bool LEVEL_MODEL::isTenthFrame() const { return currentLevel % 10 == 9; }

bool LEVEL_MODEL::hintIs(std::initializer_list<int32_t> numbers) const {
    // False whenever no hint shows, even if NO_HINT is in the list; otherwise true when the
    // current hint is any listed number.
    return currentHint != NO_HINT && std::find(numbers.begin(), numbers.end(), currentHint) != numbers.end();
}

void LEVEL_MODEL::closeHintIf(std::initializer_list<int32_t> numbers) {
    if (hintIs(numbers)) closeHint();
}

void LEVEL_MODEL::save(bool playersFile) {
    // Only the players file is ever written; false does nothing.
    if (playersFile) savePlayers();
}

// ---- set-up ---------------------------------------------------------------------

void LEVEL_MODEL::fStart() { fStartWithFile(levelFileName(currentLevel)); }

void LEVEL_MODEL::fStartWithFile(const std::string& path) {
    // A tenth-frame bonus ball does not add an attempt, so only the frame's first ball is counted.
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
    // The tutorial runs only on level 0 in game mode 0, and only while the player's level 1 result
    // is still RESULT_LOCKED; readLevelFile clears it again for any level above 0.
    tutorial = currentLevel == 0 && gameMode == 0 &&
               getLevelField(currentPlayer, 1, FIELD_RESULT, 0) == RESULT_LOCKED;
    // Prices are computed before the level is read, so they are ready before the first click.
    computePrices();
    readLevelFile(currentLevel, path);
}

// Clears selection, hover, windows, messages, balls, score boxes, money and shop counts.
// Turnovers, the tutorial flag, currentHint and the multiplier are left alone, so values set
// earlier in set-up survive it.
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
    windowState = NO_WINDOW;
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
    // Any level above 0 ends the tutorial and closes a hint that is showing; level 0 keeps its
    // hint state.
    if (levelIndex > 0) {
        tutorial = false;
        if (currentHint != NO_HINT) closeHint();
        currentHint = NO_HINT;
    }
    if (levelIndex == 1)
        for (int32_t h = 0; h <= 28 && h < HINT_KINDS; ++h) hintShown[h] = true;

    // A failed read is only recorded in levelReadable; the set-up below still runs.
    levelReadable = loadLevelDocument(path, levelDocument);
    field.clearField();
    const LEVEL_FILE_ROOT root = readLevelRoot(levelDocument);
    const int32_t countOfCards = cardCountFor(root.countOfCards);
    const int32_t stockSize = stockSizeFor(root.numberOfCardsInStockPile);
    // The number of reserve piles also depends on the card places the player has bought.
    const int32_t piles = pileCountFor(root.numberOfReservePiles, player().additionalCardPlaces);
    const int32_t bonusCards = bonusCountFor(root.numberOfBonusCards, stockSize);

    // The file's turnover count is not used: the ball being played decides.
    if (!tenthFrameBonus)
        turnoversAtStart = 1;
    else if (tenthFrameResult == RESULT_SPARE)
        turnoversAtStart = 0;
    else
        turnoversAtStart = tenthFrameSecondBonus ? 0 : 1;
    // Worked cases: an ordinary ball gets 1 turnover. The bonus ball after a tenth-frame spare
    // gets 0. After a strike, the first bonus ball gets 1 and the second gets 0.
    turnoversLeft = turnoversAtStart;

    stock.cardWidth = 75;
    stock.fillStock(piles, stockSize);
    placeLevelCards(levelDocument, field, path);
    // Runs after the cards are placed and before the field counts are set, so pin flags and
    // specialCardsLeft already match the file.
    dropHiddenPins(path);
    // The covering lists are kept as the file gives them; a loop among them is
    // only reported, since no card of it can ever be freed.
    if (const std::vector<int32_t> loop = field.coveringLoop(); !loop.empty()) {
        std::string slots;
        for (int32_t slot : loop) slots += (slots.empty() ? "" : ", ") + std::to_string(slot);
        fLog("Level file " + path + ": cards " + slots + " cover each other in a loop; none of them can be freed, so "
             "the frame cannot be cleared");
    }
    // The counts come from the root's card count, not from how many cards placeLevelCards actually
    // put down.
    field.countOfCards = countOfCards;
    field.cardsLeft = countOfCards;
    field.dealFieldValues(tutorial);

    // Play state is cleared only once the field is built, and flights are cleared after it, so no
    // earlier flight keeps moving cards of the new level.
    resetPlayState();
    flights.clear();
    stock.fillStock(piles, stockSize);
    stock.placeBonusCards(bonusCards, tutorial);
    stock.refreshPlaces();

    // The stored best is read only for a valid index; otherwise the previous best values stay.
    if (validLevelIndex(levelIndex)) {
        bestResult = getLevelField(currentPlayer, levelIndex, FIELD_RESULT);
        bestBall1 = getLevelField(currentPlayer, levelIndex, FIELD_BALL1);
        bestBall2 = getLevelField(currentPlayer, levelIndex, FIELD_BALL2);
        bestBall3 = getLevelField(currentPlayer, levelIndex, FIELD_BALL3);
    }
    // dealIn sets it to 1; while it is not 0, onLeftClick ignores every click.
    transition = 0;
    host->fLabelsChanged();
}

void LEVEL_MODEL::dropHiddenPins(const std::string& path) {
    // Cards on a layer outside -100..100 are neither drawn nor picked, so a pin
    // there could never be knocked down and no frame of the level could end in a
    // strike or a spare. It stays on the table as a plain card.
    for (CARD& card : field.cards) {
        if (card.onTable != 1 || !card.isSpecial) continue;
        if (card.zLayer >= LAYER_BOTTOM && card.zLayer <= LAYER_TOP) continue;
        fLog("Level file " + path + ": pin card " + std::to_string(card.slot) + " lies on layer " +
             std::to_string(card.zLayer) + ", outside -100 to 100, where nothing is drawn; it does not count as a pin");
        card.isSpecial = false;
        // Example: if specialCardsLeft counted ten pins and one lies on layer 150, it drops to 9.
        // Knocking down the nine reachable pins then gives ball1 = 10 - 0 = 10.
        --field.specialCardsLeft;
    }
}

void LEVEL_MODEL::dealIn() {
    for (int32_t s = 0; s < FIELD_SLOTS; ++s) {
        CARD& card = field.cards[s];
        if (card.onTable != 1) continue;
        // Each card starts just outside a random edge of the 1024 by 768 table. With a left or
        // right start, x is 1124 or -100 and y is random in 0..767; with a top or bottom start, y
        // is 868 or -100 and x is random.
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
    // Together with reshufflePhase 4, this makes onLeftClick return at once until both are changed
    // back.
    transition = 1;
    reshufflePhase = 4;
}

// ---- input ---------------------------------------------------------------------------

void LEVEL_MODEL::fMouseMove(float x, float y) {
    // The position is stored even while a window is open, since onLeftClick reads mouseX later.
    mouseX = x;
    mouseY = y;
    if (windowOpen()) return;
    if (tutorial && hintIs({HINT_OPEN_SHOP})) return;
    hoveredCard = field.cardAt(x, y);
    // 0 means the stock, 1 to pileCount a reserve pile, and -1 neither.
    hoveredPile = stock.stockOrPileAt(x, y);
}

bool LEVEL_MODEL::tutorialAllowsCard(int32_t slot) const {
    // Outside the tutorial, or with no hint showing, any card may be picked; the pair hints allow
    // only the two hinted slots, the joker hint only the first.
    if (!tutorial || currentHint == NO_HINT) return true;
    switch (currentHint) {
        case HINT_MATCH_PAIR:
        case HINT_PIN_UNCOVERED:
            return slot == hintCards[0] || slot == hintCards[1];
        case HINT_MATCH_PILE:
            return slot == 10;
        case HINT_USE_JOKER:
            return slot == hintCards[0];
        default:
            return true;
    }
}

bool LEVEL_MODEL::clickableCard(int32_t slot) const {
    // Refuses -1 (no card) and any other slot out of range before indexing.
    if (slot < 0 || slot >= FIELD_SLOTS) return false;
    const CARD& card = field.cards[slot];
    // A card already flying off the table cannot be taken twice.
    return card.onTable == 1 && card.state == 0 && card.zLayer >= LAYER_BOTTOM && card.zLayer <= LAYER_TOP &&
           field.coveringCount(slot) == 0 && tutorialAllowsCard(slot);
}

bool LEVEL_MODEL::clickablePile(int32_t pile) const {
    // Piles are numbered from 1, but pilePlaces from 0. A pile is refused when it is empty, or
    // when its top is flying or has landed and not yet been removed.
    if (pile < 1 || pile > stock.pileCount) return false;
    const CARD& place = stock.pilePlaces[pile - 1];
    return stock.pileTop(pile - 1) != -1 && !place.flying && !place.arrived;
}

void LEVEL_MODEL::pileCentre(int32_t pile, float& x, float& y) const {
    // Piles sit 85 apart; for example, pile 3's centre is at stockX + pileSpacing + 170.
    x = stock.stockX + stock.pileSpacing + (pile - 1) * 85.0f;
    y = stock.stockY;
}

bool LEVEL_MODEL::cardClickPoint(int32_t slot, float& x, float& y) const {
    if (slot < 0 || slot >= FIELD_SLOTS) return false;
    const CARD& card = field.cards[slot];
    // Each offset is rotated by the card's angle around its centre, with the centre tried first.
    // Example: at angle pi/2, c is 0 and s is 1, so offset (0, -45) becomes (x + 45, y). The first
    // point where this card is the top hit and no stock or pile lies under it is returned.
    const float c = std::cos(card.angle), s = std::sin(card.angle);
    static const float offsets[][2] = {{0, 0},    {0, -45},  {0, 45},   {-28, 0},  {28, 0},   {-28, -45},
                                       {28, -45}, {-28, 45}, {28, 45},  {0, -25},  {0, 25},   {-15, -50},
                                       {15, -50}, {-15, 50}, {15, 50},  {-32, -20}, {32, 20}, {-32, 20}, {32, -20}};
    for (const auto& o : offsets) {
        const float px = card.x + o[0] * c - o[1] * s;
        const float py = card.y + o[0] * s + o[1] * c;
        if (field.cardAt(px, py) == slot && stock.stockOrPileAt(px, py) == -1) {
            x = px;
            y = py;
            return true;
        }
    }
    return false;
}

bool LEVEL_MODEL::removalPending() const {
    // True while a pile top is flying or has landed, or any field card is still flying off (state
    // 1).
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
    // Its destructor clears jokerArmed on every return path, so an armed joker lasts for one click
    // only.
    struct DISARM {
        bool& armed;
        ~DISARM() { armed = false; }
    } disarm{jokerArmed};

    if (transition != 0 || reshufflePhase == 4 || reshufflePhase == 5) return;
    if (tutorial && hintIs({HINT_OPEN_SHOP})) return;
    if (windowState >= OPTIONS_OPEN && windowState <= OPTIONS_SLIDING_OUT) return;  // the options window takes it
    if (windowOpen() || confirmState != 0) return;
    if (messageOnScreen() && !bonusMessageShown) return;
    if (field.selectedCard != -1 && mouseX > 987) return;
    // The frame's result is settled; further clicks must not change it.
    if (frameFinished) return;

    // hoveredPile 0 is the stock; it cannot be clicked during a reshuffle or while a tutorial hint
    // asks for a match.
    if (hoveredPile == 0 && reshufflePhase == 0 && !(tutorial && hintIs({HINT_MATCH_PAIR, HINT_PIN_UNCOVERED, HINT_USE_JOKER, HINT_MATCH_FIRST, HINT_MATCH_PILE}))) {
        if (stockMustWait()) return;
        host->fPlaySound(SOUND_BUTTON_CLICK);
        // The no-pair hint sets the first two stock cards to fixed ids before the deal, so that
        // deal is the same every time.
        if (hintIs({HINT_NO_PAIR})) {
            for (int32_t i = 0; i < 2 && i < stock.stockCount; ++i) {
                stock.stockIds[i] = i == 0 ? 32 : 11;
                if (stock.stockCards[i]) stock.stockCards[i]->setId(stock.stockIds[i]);
            }
        }
        if (hintIs({HINT_STOCK_EMPTY}))
            closeHint();
        else if (tutorial)
            closeHintIf({HINT_PIN_UNCOVERED, HINT_BONUS_CARD, HINT_MULTIPLIER, HINT_JOKER_MATCH, HINT_DEAL_STOCK, HINT_NO_PAIR, HINT_STOCK_EMPTY});
        stockClicked();
        selectedPile = -1;
        if (field.selectedCard != -1) field.cards[field.selectedCard].unhighlight();
        field.selectedCard = -1;
        jokerArmed = false;
        // In the tutorial, the first pile that now shows a bonus top gets the bonus hint once, and
        // hintPile remembers which pile.
        if (tutorial && !hintShown[HINT_BONUS_CARD]) {
            for (int32_t k = 0; k < stock.pileCount; ++k)
                if (stock.pileTopIsBonus(k) && stock.pileTop(k) != -1) {
                    hintPile = k;
                    showHint(HINT_BONUS_CARD);
                    break;
                }
        }
        return;
    }

    const bool cardHovered = hoveredCard != -1;
    // An armed joker plays its own sounds; otherwise selecting plays only over a lone pile or a
    // face-up card.
    if (!jokerArmed) {
        if ((hoveredPile >= 1 && !cardHovered) ||
            (cardHovered && !field.cards[hoveredCard].faceDown))
            host->fPlaySound(SOUND_CARD_SELECT);
    }

    const bool pilesBlocked = tutorial && hintIs({HINT_USE_JOKER});
    // Clicking the pile already selected is not handled here; only an armed joker acts on it,
    // further down.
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
                // On a mismatch, the field card is dropped and the clicked pile becomes the
                // selection.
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
                // A pile that does not match the selected pile takes its place as the selection.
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
    // The selected pile was chosen on an earlier click, so it is checked again before it is
    // matched with the card.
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
    // While the stock has cards, each click deals a round. Once that empties it, HINT_STOCK_EMPTY
    // is shown once, unless a reshuffle is dealing.
    if (!stock.exhausted()) {
        stock.dealRound(&flights);
        flights.anyFlying = true;
        if (stock.exhausted() && !reshuffleDealing && !hintShown[HINT_STOCK_EMPTY]) showHint(HINT_STOCK_EMPTY);
        return;
    }
    if (reshuffleDealing) return;
    stock.dealRound(nullptr);  // brings the places home; nothing is left to deal
    // With the stock empty and no turnover left, the click ends the frame.
    if (turnoversLeft < 1) {
        finishLevel();
        return;
    }
    --turnoversLeft;
    // Example: with 3 pins standing, ball1 is 7 and the box reads "7"; with none standing, it is
    // 10 and reads "X". The first bonus ball after a tenth-frame strike writes box 1, an ordinary
    // ball box 0.
    ball1 = 10 - field.specialCardsLeft;
    if (tenthFrameBonus && tenthFrameResult == RESULT_STRIKE && !tenthFrameSecondBonus) {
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
    // One off-screen target serves both non-pin field cards: either a random x at y 884 or -116,
    // or a random y at x 1099 or -75.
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
    closeHintIf({HINT_PIN_UNCOVERED, HINT_BONUS_CARD, HINT_MULTIPLIER, HINT_JOKER_MATCH, HINT_DEAL_STOCK});
    // The match-pair hint closes only for a pair of two field cards.
    if (kindA == KIND_FIELD && kindB == KIND_FIELD) closeHintIf({HINT_MATCH_PAIR});
    // Hint 27 asks for slot 10 and the pile top of its value. While it shows, the
    // table accepts only slot 10 and the stock is locked, so unless removing that
    // pair closes it the tutorial has no move left.
    if ((kindA == KIND_FIELD && a == 10) || (kindB == KIND_FIELD && b == 10)) closeHintIf({HINT_MATCH_PILE});

    const int32_t kinds[2] = {kindA, kindB};
    const int32_t which[2] = {a, b};
    int32_t pins = 0;
    int32_t bonusTops = 0;
    float scoreX = 0, scoreY = 0;
    // Field cards go first: each is marked as flying off (state 1), pins are counted, newly
    // uncovered pins can raise the tutorial hint, and pins fly to the pin corner.
    for (int32_t i = 0; i < 2; ++i) {
        if (kinds[i] != KIND_FIELD) continue;
        CARD& card = field.cards[which[i]];
        card.state = 1;
        if (card.isSpecial) ++pins;
        for (int32_t turned : field.uncover(which[i]))
            if (tutorial && field.cards[turned].isSpecial && !hintShown[HINT_PIN_UNCOVERED]) showHint(HINT_PIN_UNCOVERED);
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
        // The bonus top is counted before refreshPlaces updates the place.
        if (stock.pileTopIsBonus(pile)) ++bonusTops;
        stock.refreshPlaces();
        CARD& place = stock.pilePlaces[pile];
        const bool withField = kinds[1 - i] == KIND_FIELD;
        // Paired with a field card, a pile top drops straight down from its x; in a pile pair,
        // each drops to a random x.
        const float endX = withField ? place.x : static_cast<float>(std::rand() % 1024);
        flights.startFlight(&place, 2, place.x, place.y, endX, 884.0f, 0, 0);
        // The floating score sits on the field card of a mixed pair, with scoreX 0 taken as having
        // none; a pile pair uses the second pile.
        if (kinds[1 - i] == KIND_PILE || scoreX == 0) {
            scoreX = place.x;
            scoreY = place.y;
        }
    }
    flights.anyFlying = true;
    scorePair(pins, scoreX, scoreY);
    if (bonusTops > 0) {
        // bonusLeft never goes below 0 before the bonus draw.
        stock.bonusLeft = std::max(0, stock.bonusLeft - bonusTops);
        bonusDraw();
    }
    host->fLabelsChanged();
    checkMoneyTrophies();
}

void LEVEL_MODEL::removeSingle(int32_t kind, int32_t a) {
    host->fPlaySound(SOUND_CARD_FLY);
    // Takes one card with no scoring, no hint changes and no bonus count. A field card still
    // uncovers what it covered and goes to the pin corner if it is a pin; a pile top drops
    // straight down.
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
    // Handles a card whose flight has ended. A state 1 field card leaves the table and the cards
    // left are recounted; a state 2 card pops the top of pile card.index.
    if (card.state == 1) {
        card.onTable = 0;
        card.reset();
        card.state = 0;
        field.recountCardsLeft();
    } else if (card.state == 2) {
        stock.removePileTop(card.index);
        stock.refreshPlaces();
    }
    // Clearing arrived in every case releases clickablePile, removalPending and stockMustWait,
    // which wait on it.
    card.arrived = false;
}
