/*
 * Plays one frame of a level. It rebuilds the table with the same calls a frame starts with, then
 * loops. Each pass takes the best-scored pair among free field cards and pile tops, or deals a
 * round from the stock, or turns the piles over. The loop ends when all pins are down, when a
 * bonus roll gives an instant strike, or when stock and turnovers are spent. The pins down at the
 * turnover split the result into two balls.
 */
#include "tools/levelgen/FRAME_SIM.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "game/level/CARD_FIELD.h"
#include "game/level/LEVEL_FILE.h"

namespace levelgen {

namespace {

struct TABLE {
    CARD_FIELD field;
    CARD_STOCK stock;
};

// Cards that become free once the given cards have left the table.
int32_t cardsFreedBy(const CARD_FIELD& field, int32_t a, int32_t b) {
    // For each removed card a or b (-1 stands for none), counts each on-table card under it that
    // no other on-table card, apart from a and b, still lies over.
    int32_t freed = 0;
    for (int32_t self : {a, b}) {
        if (self < 0) continue;
        for (int32_t u : field.cards[self].under) {
            if (field.cards[u].onTable != 1) continue;
            bool stillCovered = false;
            for (int32_t o : field.cards[u].over)
                if (o != a && o != b && field.cards[o].onTable == 1) stillCovered = true;
            if (!stillCovered) ++freed;
        }
    }
    return freed;
}

struct CHOICE {
    int32_t kindA = 0, a = -1, kindB = 0, b = -1;  // kind 1 field slot, 2 pile
    int32_t score = -1;
};

}  // namespace

FRAME_PLAY playFrame(const pugi::xml_document& level, uint32_t seed, int32_t turnovers, int32_t boughtPlaces,
                     bool tutorial) {
    auto table = std::make_unique<TABLE>();
    CARD_FIELD& field = table->field;
    CARD_STOCK& stock = table->stock;
    // Seeding here makes the game depend only on seed and level. The calls below must keep their
    // order, since the order fixes which draws each call gets.
    std::srand(seed);

    // The same order of draws as a frame's start.
    const LEVEL_FILE_ROOT root = readLevelRoot(level);
    const int32_t stockSize = stockSizeFor(root.numberOfCardsInStockPile);
    const int32_t piles = pileCountFor(root.numberOfReservePiles, boughtPlaces);
    field.clearField();
    stock.fillStock(piles, stockSize);
    placeLevelCards(level, field);
    field.countOfCards = cardCountFor(root.countOfCards);
    field.cardsLeft = field.countOfCards;
    field.dealFieldValues(tutorial);
    stock.fillStock(piles, stockSize);
    stock.placeBonusCards(bonusCountFor(root.numberOfBonusCards, stockSize), tutorial);

    FRAME_PLAY play;
    play.pins = field.specialCardsLeft;
    int32_t turnoversLeft = turnovers;
    int32_t ball1 = -1;
    const int32_t last = field.maximumCardID;

    // Guards against a loop that never ends; reaching the limit leaves result 0, which sets stuck
    // below.
    for (int32_t guard = 0; guard < 100000; ++guard) {
        if (field.specialCardsLeft == 0) {
            // The frame is a strike when no turnover was used and a spare when one was.
            play.result = turnoversLeft == turnovers ? 4 : 3;
            break;
        }
        // What the player can see and click.
        std::vector<int32_t> free;
        for (int32_t s = 0; s <= last; ++s) {
            const CARD& c = field.cards[s];
            // A card is free when it is on the table, face up and covered by no other card.
            if (c.onTable == 1 && !c.faceDown && field.coveringCount(s) == 0) free.push_back(s);
        }
        CHOICE best;
        auto consider = [&](int32_t kindA, int32_t a, int32_t kindB, int32_t b) {
            const int32_t fieldA = kindA == 1 ? a : -1, fieldB = kindB == 1 ? b : -1;
            int32_t pins = 0;
            for (int32_t s : {fieldA, fieldB})
                if (s >= 0 && field.cards[s].isSpecial) ++pins;
            const int32_t fieldCards = (fieldA >= 0) + (fieldB >= 0);
            // Pins weigh most, then cards freed, then field cards over pile tops; the +1 lets any
            // match beat the starting score of -1. Two field pins that free one card score
            // 2000+40+10+1 = 2051, and a pair of pile tops scores 1. Only a higher score replaces
            // the best, so on a tie the first pair found stays.
            const int32_t score = pins * 1000 + cardsFreedBy(field, fieldA, fieldB) * 40 + fieldCards * 5 + 1;
            if (score > best.score) best = CHOICE{kindA, a, kindB, b, score};
        };
        for (size_t i = 0; i < free.size(); ++i) {
            const int32_t vi = field.cards[free[i]].value;
            for (size_t j = i + 1; j < free.size(); ++j)
                if (valuesMatch(vi, field.cards[free[j]].value)) consider(1, free[i], 1, free[j]);
            for (int32_t p = 0; p < stock.pileCount; ++p)
                if (stock.pileTop(p) != -1 && valuesMatch(vi, cardValueOf(stock.pileTop(p)))) consider(1, free[i], 2, p);
        }
        for (int32_t p = 0; p < stock.pileCount; ++p)
            for (int32_t q = p + 1; q < stock.pileCount; ++q)
                if (stock.pileTop(p) != -1 && stock.pileTop(q) != -1 &&
                    valuesMatch(cardValueOf(stock.pileTop(p)), cardValueOf(stock.pileTop(q))))
                    consider(2, p, 2, q);

        if (best.score >= 0) {
            ++play.pairs;
            int32_t bonusTops = 0;
            for (auto [kind, x] : {std::pair{best.kindA, best.a}, std::pair{best.kindB, best.b}}) {
                if (kind == 1) {
                    field.uncover(x);
                    if (field.cards[x].isSpecial) --field.specialCardsLeft;
                    field.cards[x].reset();
                } else {
                    // Only bonus tops are counted here; the piles lose their tops after this loop.
                    if (stock.pileTopIsBonus(x)) ++bonusTops;
                }
            }
            // Pile tops leave after the field cards, the higher pile first so the
            // lower pile's index still names the same pile.
            if (best.kindB == 2) stock.removePileTop(best.b);
            if (best.kindA == 2) stock.removePileTop(best.a);
            field.recountCardsLeft();
            // One draw per pair that took a bonus card; 3 in 100 are an instant strike.
            if (bonusTops > 0) {
                stock.bonusLeft -= bonusTops;
                if (std::rand() % 100 < 3) {
                    play.instantStrike = true;
                    play.result = 4;
                    break;
                }
            }
            continue;
        }
        // No pair: the stock.
        if (!stock.exhausted()) {
            stock.dealRound(nullptr);
            ++play.deals;
            continue;
        }
        if (turnoversLeft < 1) {
            play.result = 2;
            break;
        }
        --turnoversLeft;
        // The pins down so far become the first ball; for example, 4 pins left at the turnover
        // gives ball1 6.
        ball1 = 10 - field.specialCardsLeft;
        stock.gatherPiles();
    }
    if (play.result == 0) play.stuck = true;

    play.pinsLeft = field.specialCardsLeft;
    if (play.result == 4) {
        play.ball1 = 10;
        play.ball2 = 0;
    } else if (play.result == 3) {
        play.ball1 = ball1;
        play.ball2 = 10 - ball1;
    } else {
        // Without a turnover (ball1 still -1), every pin down counts for the first ball. Otherwise
        // the second ball gets what fell after the turnover: ball1 6 with 1 pin left gives ball2
        // 3.
        play.ball1 = ball1 < 0 ? 10 - play.pinsLeft : ball1;
        play.ball2 = ball1 < 0 ? 0 : 10 - ball1 - play.pinsLeft;
    }
    return play;
}

}  // namespace levelgen
