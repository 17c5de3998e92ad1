/*
 * Checks the parts of the card level. CARD turns an id into a suit and value. CARD_FIELD handles
 * covering links, hit tests and dealing. CARD_STOCK fills the stock, deals onto piles, gathers
 * them and marks bonus cards. CARD_FLIGHTS moves cards over time. Field cards refer to each other
 * by slot through their over and under lists. Stock and pile tables hold ids with CARD pointers
 * beside them, and flights change the CARD objects they are given. Tests that draw at random seed
 * std::rand first so the draws repeat.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "game/level/CARD_FIELD.h"

namespace {
// Puts a face-up card on the table at a position and layer.
CARD& lay(CARD_FIELD& field, int32_t slot, float x, float y, int32_t layer = 0, float angle = 0) {
    // The fields are set after placeOnTable, so the position, layer, angle and face-up state are
    // the ones given here.
    CARD& card = field.cards[slot];
    card.placeOnTable();
    card.zLayer = layer;
    card.x = x;
    card.y = y;
    card.angle = angle;
    card.faceDown = false;
    return card;
}
}  // namespace

TEST(CardRecord, IdentityGivesSuitAndValueAndOtherIdsKeepThem) {
    struct CASE {
        int32_t id, suit, value;
    } cases[] = {{0, 1, 2}, {12, 1, 14}, {13, 2, 2}, {51, 4, 14}, {777, -1, 777}};
    for (const CASE& c : cases) {
        CARD card(0);
        card.setId(c.id);
        EXPECT_EQ(card.suit, c.suit) << c.id;
        EXPECT_EQ(card.value, c.value) << c.id;
    }
    CARD card(0);
    // Card 22 has value 22 % 13 + 2 = 11, and setting -1 afterwards leaves the value at 11.
    card.setId(22);
    card.setId(-1);
    EXPECT_EQ(card.id, -1);
    EXPECT_EQ(card.value, 11) << "no card keeps the old value";
    // 5 and 18 both have value 7. The value of 777 matches another card's value, while the empty
    // place -1 matches nothing, not even 777.
    EXPECT_TRUE(valuesMatch(cardValueOf(5), cardValueOf(18))) << "suits do not matter";
    EXPECT_FALSE(valuesMatch(cardValueOf(5), cardValueOf(6)));
    EXPECT_TRUE(valuesMatch(cardValueOf(777), cardValueOf(6)));
    EXPECT_FALSE(valuesMatch(cardValueOf(-1), cardValueOf(777))) << "an empty place matches nothing";
}

TEST(CardField, CoveringAndUncoverTurnCardsFaceUp) {
    CARD_FIELD field;
    lay(field, 0, 100, 100).faceDown = true;
    lay(field, 1, 110, 110);
    lay(field, 2, 120, 120);
    // over lists the slots lying on a card and under the slots it lies on; card 0 lies under both
    // 1 and 2.
    field.cards[0].over = {1, 2};
    field.cards[1].under = {0};
    field.cards[2].under = {0};
    EXPECT_EQ(field.coveringCount(0), 2);

    // uncover takes the card out of the over lists of the cards it covered and returns the slots
    // that became free; here there are none.
    EXPECT_TRUE(field.uncover(1).empty()) << "card 2 still covers card 0";
    EXPECT_TRUE(field.cards[0].faceDown);
    EXPECT_EQ(field.cards[0].over, std::vector<int32_t>{2});

    // A card whose only cover has already left the table is free, even face down.
    field.cards[2].onTable = 0;
    EXPECT_TRUE(field.isFree(0));
    field.cards[2].onTable = 1;
    // Removing card 2 empties card 0's over list, so 0 is returned and turned face up.
    EXPECT_EQ(field.uncover(2), std::vector<int32_t>{0});
    EXPECT_FALSE(field.cards[0].faceDown);
}

TEST(CardField, CardAtPicksTopLayerThenLowerSlotAndRespectsBorders) {
    CARD_FIELD field;
    lay(field, 5, 200, 200, 0);
    lay(field, 3, 200, 200, 0);
    EXPECT_EQ(field.cardAt(200, 200), 3) << "same layer: the lower slot";
    lay(field, 7, 210, 210, 1);
    EXPECT_EQ(field.cardAt(200, 200), 7) << "higher layer wins";
    lay(field, 8, 205, 205, 101);
    EXPECT_EQ(field.cardAt(205, 205), 7) << "layers above 100 are never picked";

    CARD_FIELD plain;
    lay(plain, 0, 500, 400);
    struct CASE {
        float x, y;
        int32_t expected;
    } cases[] = {{500 + 37.5f, 400, -1}, {500 - 37.5f, 400, -1}, {500, 400 + 58, -1}, {500 + 37.4f, 400 + 57.9f, 0}};
    for (const CASE& c : cases) EXPECT_EQ(plain.cardAt(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(CardField, TurnedCardIsHitInsideItsTurnedRectangle) {
    CARD_FIELD field;
    lay(field, 0, 500, 400, 0, 1.5707964f);  // a quarter turn: 116 wide, 75 high
    struct CASE {
        float x, y;
        int32_t expected;
    } cases[] = {{550, 400, 0}, {500, 430, 0}, {500, 450, -1}, {570, 400, -1}, {500, 400, 0}};
    for (const CASE& c : cases) EXPECT_EQ(field.cardAt(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(CardField, CardsOverlapUsesTheSmallerTurnedRectangles) {
    CARD a(0), b(1);
    a.x = b.x = 300;
    a.y = b.y = 300;
    // Overlap rectangles are 66 wide, narrower than the 75 of the hit test. Centres 70 apart leave
    // a gap of 70 - 66 = 4, while centres 60 apart overlap.
    EXPECT_TRUE(cardsOverlap(a, b));
    EXPECT_FALSE(cardsOverlap(a, a)) << "a card does not overlap itself";
    b.x = 370;  // 70 apart: the 66-wide rectangles leave a gap
    EXPECT_FALSE(cardsOverlap(a, b));
    b.x = 360;
    EXPECT_TRUE(cardsOverlap(a, b));
    b.x = 370;
    b.angle = 0.7853982f;  // turned by 45 degrees its corner reaches back over a
    EXPECT_TRUE(cardsOverlap(a, b));
}

TEST(CardField, TutorialFixUpSwapsAHiddenValueOntoTheNextHigherFaceUpCard) {
    // Face up: 3, 5, 9 (slots 0-2). Hidden under them: a 12 and a 5 of another suit.
    // The lowest face-up value with a hidden twin is 5; the 9 takes the hidden 5.
    const int32_t ids[5] = {1, 3, 7, 10, 16};  // values 3, 5, 9, 12, 5
    CARD_FIELD field;
    for (int32_t s = 0; s < 5; ++s) {
        lay(field, s, 100.0f + s * 80, 100).faceDown = true;
        field.cards[s].setId(ids[s]);
    }
    // Slot 3 lies under slot 0 and slot 4 under slot 1, so slots 0 to 2 are the face-up ones;
    // maximumCardID is the last slot used.
    field.cards[3].over = {0};
    field.cards[4].over = {1};
    field.maximumCardID = 4;
    // With the argument true, slot 2's 9 and slot 4's hidden 5 swap ids, and slot 4 stays face
    // down.
    field.dealFieldValues(true);
    EXPECT_EQ(field.cards[2].id, 16);
    EXPECT_EQ(field.cards[4].id, 7);
    EXPECT_EQ(field.cards[2].value, field.cards[1].value) << "a face-up pair of fives";
    EXPECT_TRUE(field.cards[4].faceDown);

    // With a face-up pair already there nothing is exchanged.
    CARD_FIELD paired;
    // Ids 3 and 16 are both fives (3 % 13 + 2 and 16 % 13 + 2), face up in slots 0 and 1, and slot
    // 2's 12 lies under slot 0.
    const int32_t pairIds[3] = {3, 16, 10};
    for (int32_t s = 0; s < 3; ++s) {
        lay(paired, s, 100, 100).faceDown = true;
        paired.cards[s].setId(pairIds[s]);
    }
    paired.cards[2].over = {0};
    paired.maximumCardID = 2;
    paired.dealFieldValues(true);
    for (int32_t s = 0; s < 3; ++s) EXPECT_EQ(paired.cards[s].id, pairIds[s]);
}

TEST(CardField, DealFieldValuesKeepsFixedIdentitiesAndDrawsDistinctOnes) {
    // A fixed seed makes the draws repeat. Slot 7 holds 777 before the deal and keeps it, while
    // the other 51 slots get distinct ids.
    std::srand(11);
    CARD_FIELD field;
    for (int32_t s = 0; s < 52; ++s) lay(field, s, 100, 100).faceDown = true;
    field.cards[7].setId(777);
    field.maximumCardID = 51;
    field.dealFieldValues(false);
    std::set<int32_t> ids;
    for (int32_t s = 0; s < 52; ++s)
        if (s != 7) ids.insert(field.cards[s].id);
    EXPECT_EQ(field.cards[7].id, 777);
    EXPECT_EQ(ids.size(), 51u) << "the first 52 draws never repeat";
}

// ---- stock and piles ----------------------------------------------------------

TEST(CardStock, FirstFiftyTwoEntriesAreADeckThenRepeatsAreAllowed) {
    // For each seed, fillStock(2, 60) gives 60 entries. The first 52 hold each of 0 to 51 once,
    // and the rest fall in that range with repeats allowed. Each entry's CARD carries the matching
    // id, state 2 and its index.
    for (unsigned seed : {1u, 77u, 1234u}) {
        std::srand(seed);
        CARD_STOCK stock;
        stock.fillStock(2, 60);
        ASSERT_EQ(stock.stockCount, 60);
        std::set<int32_t> first(stock.stockIds.begin(), stock.stockIds.begin() + 52);
        EXPECT_EQ(first.size(), 52u);
        EXPECT_EQ(*first.begin(), 0);
        EXPECT_EQ(*first.rbegin(), 51);
        for (int32_t i = 52; i < 60; ++i) EXPECT_TRUE(stock.stockIds[i] >= 0 && stock.stockIds[i] <= 51);
        EXPECT_EQ(stock.stockCards[59]->id, stock.stockIds[59]);
        EXPECT_EQ(stock.stockCards[59]->state, 2);
        EXPECT_EQ(stock.stockCards[59]->index, 59);
    }
}

TEST(CardStock, OversizedRequestsAreClampedToTheTables) {
    CARD_STOCK stock;
    // 500 entries and 9 piles are cut to STOCK_CAPACITY and PILE_LIMIT, and asking for 1000 bonus
    // cards stops at the capacity.
    stock.fillStock(9, 500);
    EXPECT_EQ(stock.stockCount, STOCK_CAPACITY);
    EXPECT_EQ(stock.pileCount, PILE_LIMIT);
    stock.placeBonusCards(1000, false);
    EXPECT_EQ(stock.bonusTotal, STOCK_CAPACITY) << "no endless search for free positions";
}

TEST(CardStock, RowLayoutCentresStockAndPiles) {
    struct CASE {
        int32_t piles;
        float stockX;
    } cases[] = {{2, 587.0f - (245.0f + 90.0f) * 0.5f}, {5, 587.0f - (500.0f + 90.0f) * 0.5f}};
    for (const CASE& c : cases) {
        CARD_STOCK stock;
        stock.fillStock(c.piles, 52);
        EXPECT_FLOAT_EQ(stock.stockX, c.stockX);
        EXPECT_FLOAT_EQ(stock.pilePlaces[1].homeX, stock.stockX + 100 + 85);
        EXPECT_EQ(stock.stockOrPileAt(stock.stockX, 698), 0);
        EXPECT_EQ(stock.stockOrPileAt(stock.stockX + 100 + 85, 700), 2);
        EXPECT_EQ(stock.stockOrPileAt(stock.stockX + 100 + 85 * c.piles, 700), -1) << "beyond the last pile";
        EXPECT_EQ(stock.stockOrPileAt(stock.stockX + 37.5f, 698), -1) << "borders are outside";
    }
}

TEST(CardStock, DealRoundPushesOntoEachPileAndRemoveTopRestores) {
    CARD_STOCK stock;
    stock.fillStock(3, 5);
    CARD_FLIGHTS flights;
    // A copy of the dealing order, taken before any deal.
    const auto ids = stock.stockIds;
    // One round deals a card onto each of the three piles, so pile i's top is ids[i], and starts
    // one flight for each.
    EXPECT_TRUE(stock.dealRound(&flights));
    EXPECT_EQ(stock.pileTop(0), ids[0]);
    EXPECT_EQ(stock.pileTop(2), ids[2]);
    EXPECT_EQ(flights.busyCount(), 3);
    EXPECT_EQ(stock.pileCards[1][0]->pile, 1);
    // With five cards, the second round deals ids[3] and ids[4] onto piles 0 and 1 only, and
    // returns false.
    EXPECT_FALSE(stock.dealRound(&flights)) << "two cards were left: the stock is exhausted";
    EXPECT_EQ(stock.pileSizes[0], 2);
    EXPECT_EQ(stock.pileSizes[2], 1) << "dealing stops when the stock runs out";
    EXPECT_EQ(stock.pileTop(0), ids[3]);
    // Removing pile 0's top brings back ids[0] beneath it, and pileSizes and pileBonusSizes for
    // that pile both read 1 afterwards.
    stock.removePileTop(0);
    EXPECT_EQ(stock.pileTop(0), ids[0]);
    EXPECT_EQ(stock.pileSizes[0], 1);
    EXPECT_EQ(stock.pileBonusSizes[0], 1);
    // refreshPlaces carries the new top id into pilePlaces.
    stock.refreshPlaces();
    EXPECT_EQ(stock.pilePlaces[0].id, ids[0]);
}

TEST(CardStock, GatherRestoresTheDealingOrder) {
    // Piles [E, C, A] and [B], top first, gather into A, B, C, E.
    CARD_STOCK stock;
    // fillStock(2, 0) sets up two empty piles, which are then written directly with index 0 as the
    // top.
    stock.fillStock(2, 0);
    stock.pileIds[0][0] = 4;  // E
    stock.pileIds[0][1] = 2;  // C
    stock.pileIds[0][2] = 0;  // A
    stock.pileSizes[0] = stock.pileBonusSizes[0] = 3;
    stock.pileIds[1][0] = 1;  // B
    stock.pileBonus[1][0] = 1;
    stock.pileSizes[1] = stock.pileBonusSizes[1] = 1;
    // Gathering takes the cards back in dealing order, the bottom of each pile across the piles
    // first and then upward. The stock then holds four entries, the piles are empty and dealing
    // starts again at 0.
    stock.gatherPiles();
    ASSERT_EQ(stock.stockCount, 4);
    EXPECT_EQ((std::vector<int32_t>(stock.stockIds.begin(), stock.stockIds.begin() + 4)),
              (std::vector<int32_t>{0, 1, 2, 4}));
    EXPECT_EQ(stock.stockBonus[1], 1) << "the bonus flag travels with B";
    EXPECT_EQ(stock.pileSizes[0] + stock.pileSizes[1], 0);
    EXPECT_EQ(stock.dealPosition, 0);
}

TEST(CardStock, PlaceHoldersKeepTheDealingOrderAcrossAnAddedPile) {
    std::srand(5);
    CARD_STOCK stock;
    stock.fillStock(3, 7);
    const auto ids = stock.stockIds;
    CARD_FLIGHTS flights;
    stock.dealRound(&flights);
    // After the first round, addPile gives the new pile one place holder (id -1) for the round
    // already dealt.
    ASSERT_TRUE(stock.addPile());
    EXPECT_EQ(stock.pileSizes[3], 1);
    EXPECT_EQ(stock.pileTop(3), -1) << "a place holder is no card";
    // Four cards remain for four piles, so the second round empties the stock.
    EXPECT_FALSE(stock.dealRound(&flights));
    stock.gatherPiles();
    // Without the place holder the card dealt onto the new pile would come back
    // ahead of the second round.
    EXPECT_EQ((std::vector<int32_t>(stock.stockIds.begin(), stock.stockIds.begin() + stock.stockCount)),
              (std::vector<int32_t>(ids.begin(), ids.begin() + 7)));
}

TEST(CardStock, AddedPileCopiesTheLargestSizeWithPlaceHolders) {
    CARD_STOCK stock;
    stock.fillStock(3, 0);
    // The new pile takes the largest size, 3, made of place holders with id -1 and no CARD.
    stock.pileSizes = {3, 1, 0, 0, 0};
    ASSERT_TRUE(stock.addPile());
    EXPECT_EQ(stock.pileCount, 4);
    EXPECT_EQ(stock.pileSizes[3], 3);
    for (int32_t j = 0; j < 3; ++j) {
        EXPECT_EQ(stock.pileIds[3][j], -1);
        EXPECT_EQ(stock.pileCards[3][j], nullptr);
    }
    // A fifth pile is allowed, but a sixth is refused.
    EXPECT_TRUE(stock.addPile());
    EXPECT_FALSE(stock.addPile()) << "never a sixth pile";
}

TEST(CardStock, TutorialBonusPositions) {
    for (unsigned seed : {3u, 9u, 27u}) {
        std::srand(seed);
        CARD_STOCK stock;
        stock.fillStock(2, 52);
        // For each seed tried with two tutorial bonus cards, entry 5 is always one of them and the
        // other lies at 12 or later.
        stock.placeBonusCards(2, true);
        EXPECT_EQ(stock.stockBonus[5], 1);
        int32_t marked = 0, late = 0;
        for (int32_t i = 0; i < 52; ++i) {
            marked += stock.stockBonus[i];
            if (i >= 12) late += stock.stockBonus[i];
        }
        EXPECT_EQ(marked, 2);
        EXPECT_EQ(late, 1);
    }
    CARD_STOCK small;
    small.fillStock(2, 6);
    // Three marks fit in a six-entry stock, and bonusTotal counts them.
    small.placeBonusCards(3, true);  // a tiny tutorial stock still terminates
    EXPECT_EQ(small.bonusTotal, 3);
}

// ---- flights -------------------------------------------------------------------

TEST(CardFlights, RemovalFlightSpinsArrivesAndFrees) {
    CARD card(0);
    card.x = 0;
    card.y = 0;
    CARD_FLIGHTS flights;
    // Kind 2 from (0, 0) to (1100, 0): half a second covers 550, so the flight lasts one second,
    // and the 0.6 s step ends it at the target.
    ASSERT_TRUE(flights.startFlight(&card, 2, 0, 0, 1100, 0, 0, 0));
    // anyFlying is set by hand here. The update after the arrival clears it once nothing is left
    // in flight.
    flights.anyFlying = true;
    EXPECT_TRUE(card.flying);
    flights.updateFlights(0.5f);
    EXPECT_FLOAT_EQ(card.x, 550);
    EXPECT_NEAR(card.angle, 3.14159f, 1e-3) << "half a second at a turn per second, clockwise to the right";
    flights.updateFlights(0.6f);
    EXPECT_FLOAT_EQ(card.x, 1100);
    EXPECT_TRUE(card.arrived);
    EXPECT_FALSE(card.flying);
    EXPECT_FLOAT_EQ(card.backShown, 0.0f) << "the face shows at the end";
    EXPECT_TRUE(flights.anyFlying);
    flights.updateFlights(0.1f);
    EXPECT_FALSE(flights.anyFlying);
}

TEST(CardFlights, DealFlightShowsBackThenFaceAndDealInKeepsFinalAngle) {
    CARD card(0);
    card.pile = 1;
    CARD_FLIGHTS flights;
    flights.startFlight(&card, 5, 0, 0, 1000, 0, 0, 0);  // 1000 / (200 + 800) = 1 s
    EXPECT_FLOAT_EQ(card.backShown, 1.0f);
    // The back shows at the start and still at 0.25 s, the face shows by 0.75 s, and the flight
    // ends by 1.25 s.
    flights.updateFlights(0.25f);
    EXPECT_FLOAT_EQ(card.backShown, 1.0f);
    flights.updateFlights(0.5f);
    EXPECT_FLOAT_EQ(card.backShown, 0.0f);
    flights.updateFlights(0.5f);
    EXPECT_TRUE(card.arrived);

    CARD dealt(1);
    dealt.angle = 0.5f;
    // Kind 3 from (1100, 0) to (0, 0): after 2 s the angle is as it was, and arrived is never set.
    flights.startFlight(&dealt, 3, 1100, 0, 0, 0, 0, 0);
    flights.updateFlights(2.0f);
    EXPECT_FLOAT_EQ(dealt.angle, 0.5f);
    EXPECT_FALSE(dealt.arrived) << "deal-in flights need no handling";
}

TEST(CardFlights, AFullListDropsFurtherFlights) {
    std::vector<CARD> cards(301);
    CARD_FLIGHTS flights;
    // 300 flights fill the list. The 301st returns false, and its card neither moves nor flies.
    for (int32_t i = 0; i < 300; ++i) ASSERT_TRUE(flights.startFlight(&cards[i], 1, 0, 0, 100, 100, 0, 0));
    cards[300].x = 42;
    EXPECT_FALSE(flights.startFlight(&cards[300], 1, 0, 0, 100, 100, 0, 0));
    flights.updateFlights(1.0f);
    EXPECT_FLOAT_EQ(cards[300].x, 42);
    EXPECT_FALSE(cards[300].flying);
}
