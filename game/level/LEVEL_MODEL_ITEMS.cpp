// The level model's bought and won help: bonus cards, jokers, reshuffles and the shop.
#include "game/level/LEVEL_MODEL.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/CORE/TC_LOG.h"
#include "game/level/LEVEL_MODEL_PARTS.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/TEXTS.h"

using TVK::fLog;
using namespace level_model;

// ---- bonus cards -----------------------------------------------------------------------------

void LEVEL_MODEL::bonusDraw() {
    // r runs from 0 to 99, and the bands below are checked from the top. 60–99 (40 values) gives
    // the XX money, 30–59 the XXX money, 16–29 a reshuffle, 3–15 a joker and 0–2 an instant
    // strike, which matches the percentages logged with each.
    const int32_t r = std::rand() % 100;
    PLAYER& p = player();
    int32_t outcome;
    if (r >= 60) {
        // lastBonusMoney is kept so that showBonusMessage can put the amount into its text. The
        // sum also counts in moneyEarned, which the history and the results report record.
        lastBonusMoney = getTextInt("bonus_card_XX_money_bonus_value");
        p.money = saturatingAdd(p.money, lastBonusMoney);
        moneyEarned = saturatingAdd(moneyEarned, lastBonusMoney);
        fLog("1.   40% - gives XX points to player. Added money: " + std::to_string(lastBonusMoney));
        outcome = 1;
    } else if (r >= 30) {
        lastBonusMoney = getTextInt("bonus_card_XXX_money_bonus_value");
        p.money = saturatingAdd(p.money, lastBonusMoney);
        moneyEarned = saturatingAdd(moneyEarned, lastBonusMoney);
        fLog("2.  30% - gives XXX points to player. Added money: " + std::to_string(lastBonusMoney));
        outcome = 2;
    } else if (r >= 16) {
        p.reshuffles = saturatingAdd(p.reshuffles, 1);
        fLog("3.  14% - gives bonus <Reshuffle> to player");
        outcome = 3;
    } else if (r >= 3) {
        p.jokers = saturatingAdd(p.jokers, 1);
        fLog("4.  13% - gives bonus <Joker> to player");
        outcome = 4;
    } else {
        fLog("5.  3% - gives instant win - <Strike!>");
        // instantStrike is set before finishLevel for two reasons: computeFrameResult then scores
        // a strike with balls 10 and 0, and finishLevel leaves out its result message, so the
        // bonus message shown below takes its place.
        instantStrike = true;
        finishLevel();
        outcome = 5;
    }
    // Outcomes 1 and 2 show the money text. Outcomes 3 to 5 show bonus name number outcome − 2, so
    // a joker (4) shows bonus name 2.
    host->fLabelsChanged();
    showBonusMessage(outcome);
}

// ---- jokers -------------------------------------------------------------------------------------

void LEVEL_MODEL::armJoker() {
    // Only allowed while no hint is up, except the tutorial's joker hint, which asks for exactly
    // this.
    if (currentHint != NO_HINT && !(tutorial && currentHint == HINT_USE_JOKER)) return;
    if (player().jokers < 1) return;
    host->fPlaySound(SOUND_JOKER_CLICK);
    // This only marks the joker as ready; the joker is spent in applyJoker, not here.
    jokerArmed = true;
}

// kind picks the target: KIND_FIELD means target is a slot in field.cards, and anything else means
// a pile number whose top becomes the joker.
void LEVEL_MODEL::applyJoker(int32_t kind, int32_t target) {
    if (kind == KIND_FIELD) {
        field.cards[target].setId(JOKER_ID);
    } else {
        stock.setPileTop(target, JOKER_ID);
        // Pile places are refreshed so that the pile's new top is shown.
        stock.refreshPlaces();
    }
    host->fPlaySound(SOUND_JOKER_USE);
    PLAYER& p = player();
    // Guarded so that a count already at zero does not go negative.
    if (p.jokers > 0) --p.jokers;
    // The cards left at each use are kept for the results report's list.
    jokerUses.push_back(field.cardsLeft);
    host->fLabelsChanged();
    if (tutorial) {
        closeHintIf({HINT_USE_JOKER});
        if (!hintShown[HINT_JOKER_MATCH]) showHint(HINT_JOKER_MATCH);
    }
    countJokerUse();
}

void LEVEL_MODEL::countJokerUse() {
    PLAYER& p = player();
    p.jokersUsed = saturatingAdd(p.jokersUsed, 1);
    saveStatistics(currentPlayer);
    // This is an equality test, not a range: each trophy is offered only on the use that reaches
    // 10, 50 or 100, and getTrophy keeps an owned one from being shown again.
    const int32_t trophy = p.jokersUsed == 10 ? 21 : p.jokersUsed == 50 ? 22 : p.jokersUsed == 100 ? 23 : 0;
    if (trophy && !getTrophy(trophy)) showTrophyWindow(trophy);
}

// ---- reshuffles ---------------------------------------------------------------------------------

void LEVEL_MODEL::startReshuffle() {
    // Allowed with no hint up, or with the empty-stock hint, which points to this button.
    if (currentHint != NO_HINT && currentHint != HINT_STOCK_EMPTY) return;
    PLAYER& p = player();
    // Needs a reshuffle to spend, no reshuffle already running, and cards still on the table.
    if (p.reshuffles < 1 || reshufflePhase != 0 || field.cardsLeft <= 0) return;
    // Cards still flying would be gathered twice and land in the wrong place.
    if (flights.anyFlying || removalPending() || frameFinished) return;
    host->fPlaySound(SOUND_BUTTON_CLICK);
    // The reshuffle is spent only after every check, so each early return above leaves the count
    // untouched.
    --p.reshuffles;
    jokerArmed = false;
    // Marked busy at once, so that reshufflePhases does not take phase 1 as done before the
    // flights just started are counted. Phase 1 lasts until all cards reach the stock.
    flights.anyFlying = true;
    reshufflePhase = 1;
    stock.refreshPlaces();
    for (int32_t k = 0; k < stock.pileCount; ++k) {
        CARD& place = stock.pilePlaces[k];
        // Only piles with a top card fly; an empty place stays where it is.
        if (stock.pileTop(k) != -1) flights.startFlight(&place, 1, place.x, place.y, stock.stockX, stock.stockY, 0, 0);
    }
    for (CARD& card : field.cards) {
        if (card.onTable != 1) continue;
        // The angle is kept so that reshufflePhases can turn the card back to it when it returns.
        card.savedAngle = card.angle;
        flights.startFlight(&card, 1, card.x, card.y, stock.stockX, stock.stockY, card.angle, 0);
    }
    // A selection would point at a card whose value is about to change, so it is dropped on both
    // the field and the piles.
    if (field.selectedCard != -1) field.cards[field.selectedCard].unhighlight();
    field.selectedCard = -1;
    selectedPile = -1;
    reshuffleUses.push_back(field.cardsLeft);
    host->fLabelsChanged();
    p.reshufflesUsed = saturatingAdd(p.reshufflesUsed, 1);
    saveStatistics(currentPlayer);
    // Same rule as for jokers: trophies 18, 19 and 20 come only on the 10th, 50th and 100th
    // reshuffle.
    const int32_t trophy = p.reshufflesUsed == 10 ? 18 : p.reshufflesUsed == 50 ? 19 : p.reshufflesUsed == 100 ? 20 : 0;
    if (trophy && !getTrophy(trophy)) showTrophyWindow(trophy);
    host->fPlaySound(SOUND_RESHUFFLE_USE);
}

void LEVEL_MODEL::redeal() {
    reshuffleDealing = true;
    closeHintIf({HINT_STOCK_EMPTY});
    // The piles are merged back into the stock in the order they were dealt; no
    // card flies while this happens, the table is in the stock at this moment.
    while (!stock.exhausted()) stock.dealRound(nullptr);
    stock.gatherPiles();
    fLog("------");
    // The level's own slots (those below countOfCards) take part; a card any
    // further up keeps its value.
    std::vector<CARD*> dealt;
    std::vector<int32_t> ids;
    // Clamped so that countOfCards cannot index past the field's slots.
    const int32_t slots = std::clamp(field.countOfCards, 0, FIELD_SLOTS);
    for (int32_t s = 0; s < slots; ++s) {
        CARD& card = field.cards[s];
        // Only cards on the table that have a value are reshuffled; empty or vacated slots keep
        // theirs.
        if (card.onTable != 1 || card.id == -1) continue;
        dealt.push_back(&card);
        ids.push_back(card.id);
    }
    for (int32_t i = 0; i < stock.stockCount; ++i)
        if (stock.stockIds[i] != -1) ids.push_back(stock.stockIds[i]);
    std::vector<int32_t> order(ids.size(), -1);
    std::vector<bool> taken(ids.size(), false);
    // Each id is put at a random free position, drawing again while the position is taken, which
    // gives a random order of all the ids. With three ids, the last one keeps redrawing until it
    // hits the one position left.
    for (int32_t id : ids) {
        size_t position = static_cast<size_t>(std::rand()) % ids.size();
        while (taken[position]) position = static_cast<size_t>(std::rand()) % ids.size();
        taken[position] = true;
        order[position] = id;
    }
    size_t next = 0;
    // The first values in the order go back to the field cards, each onto a slot that held a card,
    // so the table keeps its layout and only the values change.
    for (CARD* card : dealt) card->setId(order[next++]);
    int32_t count = 0;
    // The remaining values refill the stock from index 0, and dealing restarts at position 0.
    for (; next < order.size() && count < STOCK_CAPACITY; ++next) stock.stockIds[count++] = order[next];
    stock.stockCount = count;
    stock.dealPosition = 0;
    // Each stock record in use is reset to sit on the stock with its new value and index. Slots
    // past count are emptied so that no old card pointer remains.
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
    // The bonus cards still to come are placed again in the new stock.
    stock.placeBonusCards(stock.bonusLeft, tutorial);
    fLog("------");
    reshuffleDealing = false;
}

void LEVEL_MODEL::reshufflePhases() {
    // Phase 1 waits for the gathering flights, phase 3 covers the redeal and the return flights,
    // and phase 2 waits for them to land. Phase 0 means no reshuffle is running, which
    // startReshuffle and endOfFrameCheck both require.
    if (reshufflePhase == 1 && !flights.anyFlying) {
        reshufflePhase = 3;
        redeal();
        // Pile places go back home, upright, before refreshPlaces shows their new tops.
        for (CARD& place : stock.pilePlaces) {
            place.x = place.homeX;
            place.y = place.homeY;
            place.angle = 0;
        }
        stock.refreshPlaces();
        for (CARD& card : field.cards) {
            if (card.onTable != 1) continue;
            const float backX = card.prevX, backY = card.prevY;
            // Each card flies from the stock back to prevX and prevY, turning from 0 to the angle
            // saved when it left.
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
    // Place prices are kept per place number, 1 to 5; priceOf picks one by the current pile count.
    for (int32_t n = 1; n <= 5; ++n) placePrice[n - 1] = getTextInt("shop_price_place_number" + std::to_string(n));
    reshufflePrice = getTextInt("shop_price_reshuffle");
    jokerPrice = getTextInt("shop_price_joker");
    // Kept in single precision: 0.95 is stored just below itself, so 1000 costs 949.
    discount = 1.0f;
    // Trophy 1 gives 5% off and trophy 2 takes a further 0.05 off, so both together give about
    // 0.9.
    if (getTrophy(1)) discount = 0.95f;
    if (getTrophy(2)) discount = discount - 0.05f;
    const auto apply = [this](int32_t price) {
        // The cast truncates the product, so a price is never rounded up.
        return static_cast<int32_t>(static_cast<double>(discount) * static_cast<double>(price));
    };
    for (int32_t& price : placePrice) price = apply(price);
    reshufflePrice = apply(reshufflePrice);
    jokerPrice = apply(jokerPrice);
}

int32_t LEVEL_MODEL::priceOf(SHOP_ITEM item) const {
    switch (item) {
        case SHOP_PLACE:
            // The index is the current pile count, clamped to 1–5: with 2 piles, the price is that
            // of place number 2.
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
    // A place can be bought only while there are fewer than 5 piles.
    return item != SHOP_PLACE || stock.pileCount < 5;
}

void LEVEL_MODEL::openShop() {
    // Same rule as armJoker: no other hint may be up, except the tutorial's shop hint, which this
    // closes.
    if (currentHint != NO_HINT && !(tutorial && currentHint == HINT_OPEN_SHOP)) return;
    // shopOpened is expected once the window has slid in; it is what sets SHOP_OPEN.
    windowState = SHOP_SLIDING_IN;
    host->fPlaySound(SOUND_WINDOW_FLY);
    if (tutorial && currentHint == HINT_OPEN_SHOP) closeHint();
}

std::string LEVEL_MODEL::askPurchase(SHOP_ITEM item) {
    host->fPlaySound(SOUND_BUY_CLICK);
    askedItem = item;
    // Any confirmState other than 0 stops shopHover from showing button hints while the question
    // is up.
    confirmState = 2;
    if (tutorial) {
        if (item == SHOP_JOKER) closeHintIf({HINT_BUY_JOKER});
        return getTextUtf8("hint_8");
    }
    if (currentHint != NO_HINT) closeHint();
    // keys is indexed by the item's value, so the order place, reshuffle, joker must follow
    // SHOP_ITEM's.
    static const char* keys[3] = {"hint_place", "hint_reshuffle", "hint_joker"};
    return getTextUtf8(keys[item]) + "\n" + getTextUtf8("hint_16");
}

bool LEVEL_MODEL::purchase(SHOP_ITEM item) {
    PLAYER& p = player();
    const int32_t price = priceOf(item);
    // Checked again here, so that money is taken only after this check and the item's own check
    // have passed.
    if (static_cast<uint32_t>(p.money) < static_cast<uint32_t>(price)) return false;
    switch (item) {
        case SHOP_PLACE:
            // If addPile refuses, nothing is charged.
            if (!stock.addPile()) return false;
            p.money -= price;
            ++p.additionalCardPlaces;
            ++placesBought;
            break;
        case SHOP_RESHUFFLE:
            // A stock at its limit takes no more: the money is not spent for nothing.
            if (p.reshuffles >= PLAYER_COUNT_LIMIT) return false;
            p.reshuffles = saturatingAdd(p.reshuffles, 1);
            p.money -= price;
            ++reshufflesBought;
            break;
        case SHOP_JOKER:
            if (p.jokers >= PLAYER_COUNT_LIMIT) return false;
            p.jokers = saturatingAdd(p.jokers, 1);
            p.money -= price;
            ++jokersBought;
            break;
    }
    // moneySpent and the bought counts feed the results report.
    moneySpent = saturatingAdd(moneySpent, price);
    // The price and the goods reach the file in one write.
    saveMoneyAndBonuses(currentPlayer);
    fLog("bonus_cards->numberOfBonusCards: " + std::to_string(stock.pileCount));
    fLog("bonus_cards->numberOfBonusCards: " + std::to_string(stock.pileCount));
    host->fLabelsChanged();
    return true;
}

void LEVEL_MODEL::shopOpened() {
    windowState = SHOP_OPEN;
    if (tutorial && !hintShown[HINT_BUY_JOKER]) showHint(HINT_BUY_JOKER);
}

void LEVEL_MODEL::shopHover(float x, float y) {
    if (tutorial || windowState != SHOP_OPEN || confirmState != 0) return;
    struct BUTTON {
        float x, y;
        int32_t hint;
    } buttons[3] = {{500, 313, HINT_SHOP_RESHUFFLE}, {343, 313, HINT_SHOP_PLACE}, {657, 313, HINT_SHOP_JOKER}};
    for (const BUTTON& b : buttons) {
        // Each button is a box 162 by 178 around its centre. The mouse at (420, 313) is 80 from
        // the reshuffle button's 500, so it is over that button.
        if (std::fabs(x - b.x) > 81.0f || std::fabs(y - b.y) > 89.0f) continue;
        // Each time the mouse comes to a button, not only the first time.
        if (currentHint != b.hint) showHint(b.hint);
        return;
    }
    // When the mouse is off every button, only a shop button's hint is closed; other hints stay.
    if (hintIs({HINT_SHOP_RESHUFFLE, HINT_SHOP_PLACE, HINT_SHOP_JOKER})) closeHint();
}

void LEVEL_MODEL::cheatStrike() {
    // Ignored while a finish window is on its way in, shown, or sliding out.
    if (windowState >= FINISH_OPEN && windowState <= FINISH_SLIDING_OUT) return;
    // No special cards left and no turnovers used is exactly the strike case in
    // computeFrameResult.
    field.specialCardsLeft = 0;
    turnoversLeft = turnoversAtStart;
    finishLevel();
}

void LEVEL_MODEL::closeShop() {
    // The shop's own hints go with it.
    closeHintIf({HINT_BUY_JOKER, HINT_SHOP_RESHUFFLE, HINT_SHOP_PLACE, HINT_SHOP_JOKER});
    windowState = SHOP_SLIDING_OUT;
    host->fPlaySound(SOUND_WINDOW_FLY);
}

void LEVEL_MODEL::shopClosed() {
    windowState = NO_WINDOW;
    // Trophy 24 is offered when the shop closes with 5 piles.
    if (stock.pileCount == 5 && !getTrophy(24)) showTrophyWindow(24);
    if (tutorial && !hintShown[HINT_USE_JOKER]) {
        // Hint 9 holds every other move until a joker is used: a player without a
        // joker (or without a face-up card to use it on) would be stuck, so he is
        // spared it.
        bool faceUp = false;
        for (const CARD& card : field.cards) faceUp = faceUp || (card.onTable == 1 && !card.faceDown);
        if (player().jokers > 0 && faceUp) showHint(HINT_USE_JOKER);
        else hintShown[HINT_USE_JOKER] = true;
    }
}
