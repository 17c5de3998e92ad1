/*
 * Checks how level documents become a card field and a root record, and how a written level reads
 * back. The load helper parses text with pugixml, reads the root attributes and then places cards
 * into a fresh CARD_FIELD, so every case starts from an empty table. The cases show which cards
 * and list entries are dropped with a log line, how face-down state depends on file order, which
 * spellings pin a card, and how pile, stock, card and bonus counts are clamped. They also show
 * that writing keeps positions, angles, ids and pins, while covering is rebuilt from overlap and
 * layer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/level/LEVEL_FILE.h"
#include "test_support.h"

namespace {
// Reads a level document from text into a fresh field.
struct LOADED {
    // Cards land in the slot named by their id attribute, so the tests index cards[] by that id.
    CARD_FIELD field;
    LEVEL_FILE_ROOT root;
};

// Root and cards are read from the same parsed document, the root first; each case hands over
// complete text.
void load(const std::string& xml, LOADED& out) {
    pugi::xml_document document;
    document.load_string(xml.c_str());
    out.root = readLevelRoot(document);
    placeLevelCards(document, out.field);
}
}  // namespace

// Cards 0 and 1 carry nan and inf coordinates and stay off the table with one log line each, while
// card 2 is placed with every attribute applied.
TEST(LevelFile, NonFiniteCardsAreSkippedAndLogged) {
    test_support::LOG_CAPTURE log;
    LOADED level;
    load(R"(<level countOfCards="3">
        <card id="0" x="nan" y="10"/>
        <card id="1" x="100" y="inf"/>
        <card id="2" x="100" y="200" zLayer="3" angle="90" assignedValue="5"/>
    </level>)",
         level);
    EXPECT_TRUE(log.fContains("ignore cardID: 0"));
    EXPECT_TRUE(log.fContains("ignore cardID: 1"));
    EXPECT_EQ(level.field.cards[0].onTable, 0);
    EXPECT_EQ(level.field.cards[1].onTable, 0);
    const CARD& card = level.field.cards[2];
    EXPECT_EQ(card.onTable, 1);
    EXPECT_EQ(card.zLayer, 3);
    EXPECT_FLOAT_EQ(card.layoutX, 100);
    EXPECT_FLOAT_EQ(card.layoutY, 200);
    // The angle attribute is in degrees: 90 becomes 90 × π / 180 ≈ 1.5707964 radians.
    EXPECT_NEAR(card.angle, 1.5707964f, 1e-6);
    // assignedValue is the card id; id 5 gives value 5 % 13 + 2 = 7, by the id rule the model
    // tests state.
    EXPECT_EQ(card.value, 7);
    EXPECT_FALSE(card.faceDown);
    EXPECT_EQ(level.field.maximumCardID, 2);
    // countOfCards is taken from the root attribute, 3, although only one card was placed.
    EXPECT_EQ(level.root.countOfCards, 3);
}

TEST(LevelFile, FaceDownFollowsFileOrder) {
    // Card 1 has a fixed value; card 0 names it in `under` before it is read, so
    // card 1's own setting wins and it stays face up. Card 3 is named after it
    // was read and turns face down.
    LOADED level;
    load(R"(<level>
        <card id="0" x="1" y="1" assignedValue="4"><under>1</under><under>3</under></card>
        <card id="1" x="1" y="1" assignedValue="9"><over>0</over></card>
        <card id="2" x="1" y="1" assignedValue="-1"/>
        <card id="3" x="1" y="1" assignedValue="11"/>
        <card id="4" x="1" y="1" assignedValue="12"><under>3</under></card>
    </level>)",
         level);
    const CARD_FIELD& f = level.field;
    EXPECT_FALSE(f.cards[1].faceDown);
    EXPECT_TRUE(f.cards[2].faceDown) << "a random card waits for the deal";
    EXPECT_TRUE(f.cards[3].faceDown);
    // under keeps its ids in file order, 1 then 3, even though only card 3 is turned face down by
    // it.
    EXPECT_EQ(f.cards[0].under, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(f.cards[1].over, std::vector<int32_t>{0});
}

// Pins a lone card in slot 4 with each spelling of isSpecial: true, yes, 1 and Y pin it, while
// false, 0, no and a missing attribute do not. specialCardsLeft counts the pin.
TEST(LevelFile, PinsAndBoolForms) {
    struct CASE {
        const char* attribute;
        bool pin;
    } cases[] = {{R"(isSpecial="true")", true}, {R"(isSpecial="yes")", true}, {R"(isSpecial="1")", true},
                 {R"(isSpecial="Y")", true},    {R"(isSpecial="false")", false}, {R"(isSpecial="0")", false},
                 {R"(isSpecial="no")", false},  {"", false}};
    for (const CASE& c : cases) {
        LOADED level;
        load(std::string("<level><card id=\"4\" x=\"1\" y=\"1\" ") + c.attribute + "/></level>", level);
        EXPECT_EQ(level.field.cards[4].isSpecial, c.pin) << c.attribute;
        EXPECT_EQ(level.field.specialCardsLeft, c.pin ? 1 : 0) << c.attribute;
    }
}

// Pile counts of 0, 7 or -1 in the file fall back to 2 before bought piles are added, and the sum
// stops at 5. A stock size of zero or less becomes 52, and one above 208 becomes 208 with a log
// line.
TEST(LevelFile, StockAndPileRules) {
    struct CASE {
        int32_t fileValue, bought, expected;
    } piles[] = {{0, 0, 2}, {7, 0, 2}, {-1, 1, 3}, {1, 0, 1}, {4, 3, 5}, {5, 0, 5}, {3, 1, 4}};
    // For example, 4 from the file plus 3 bought is 7, which stops at 5; -1 plus 1 bought is 2 + 1
    // = 3.
    for (const CASE& c : piles) EXPECT_EQ(pileCountFor(c.fileValue, c.bought), c.expected) << c.fileValue;
    struct STOCK_CASE {
        int32_t fileValue, expected;
    } stocks[] = {{0, 52}, {30, 30}, {208, 208}, {209, 208}, {-4, 52}};
    test_support::LOG_CAPTURE log;
    for (const STOCK_CASE& c : stocks) EXPECT_EQ(stockSizeFor(c.fileValue), c.expected) << c.fileValue;
    EXPECT_TRUE(log.fContains("numberOfCardsInStockPile 209 above 208; 208 used"));
    // A negative card count gives 0; a bonus count below zero gives 0, and one above the stock of
    // 52 gives 52.
    EXPECT_EQ(cardCountFor(-3), 0);
    EXPECT_EQ(bonusCountFor(-1, 52), 0);
    EXPECT_EQ(bonusCountFor(60, 52), 52);
}

// Each kind of bad entry is dropped with its own log line, while the rest of the same card is
// still read.
TEST(LevelFile, OutOfRangeEntriesNeverReachTheTables) {
    test_support::LOG_CAPTURE log;
    LOADED level;
    std::string many;
    // 310 over entries naming slots 0-299 and then 0-9 again; only the first 300 are kept.
    for (int i = 0; i < 310; ++i) many += "<over>" + std::to_string(i % 300) + "</over>";
    load(R"(<level>
        <card id="300" x="1" y="1" isSpecial="true"/>
        <card id="-1" x="1" y="1"/>
        <card id="2" x="1" y="1" assignedValue="60"><over>500</over><under>-3</under><over>1</over></card>
        <card id="5" x="1" y="1" isSpecial="true"/>
        <card id="5" x="2" y="2" isSpecial="true"/>
        <card id="6" x="1" y="1">)" + many + R"(</card>
    </level>)",
         level);
    const CARD_FIELD& f = level.field;
    EXPECT_TRUE(log.fContains("card id 300 outside 0-299; card skipped"));
    EXPECT_TRUE(log.fContains("card id -1 outside 0-299; card skipped"));
    EXPECT_TRUE(log.fContains("card 2 names over slot 500 outside 0-299; entry skipped"));
    EXPECT_TRUE(log.fContains("card 2 names under slot -3 outside 0-299; entry skipped"));
    EXPECT_TRUE(log.fContains("card 2 assignedValue 60 is no card"));
    EXPECT_TRUE(log.fContains("card id 5 appears twice"));
    EXPECT_TRUE(log.fContains("card 6 has more than 300 over entries"));
    EXPECT_EQ(f.cards[2].over, std::vector<int32_t>{1});
    EXPECT_TRUE(f.cards[2].under.empty());
    // assignedValue 60 is logged, and the card stays in play with id -1.
    EXPECT_EQ(f.cards[2].id, -1) << "an identity outside the deck is dealt at random instead";
    EXPECT_EQ(f.cards[6].over.size(), 300u);
    // Card 300 is dropped before its pin is counted, and the second card 5 replaces the first, as
    // its x of 2 shows.
    EXPECT_EQ(f.specialCardsLeft, 1) << "the repeated pin counts once, the skipped one not at all";
    EXPECT_FLOAT_EQ(f.cards[5].layoutX, 2);
}

// An unreadable path leaves the document empty, so the root reads as zeros and the clamp helpers
// supply the defaults of 52 stock cards and 2 piles.
TEST(LevelFile, MissingFileGivesAnEmptyLevel) {
    pugi::xml_document document;
    loadLevelDocument("/nonexistent/Levels/Level_7.xml", document);
    const LEVEL_FILE_ROOT root = readLevelRoot(document);
    EXPECT_EQ(root.countOfCards, 0);
    EXPECT_EQ(stockSizeFor(root.numberOfCardsInStockPile), 52);
    EXPECT_EQ(pileCountFor(root.numberOfReservePiles, 0), 2);
    EXPECT_EQ(levelFileName(17), "Levels/Level_17.xml");
}

TEST(LevelFile, WrittenLevelReadsBackTheSame) {
    test_support::TEMP_FOLDER temp;
    CARD_FIELD source;
    struct PLACED_CARD {
        int32_t slot, layer;
        float x, y, degrees;
        int32_t id;
        bool pin;
    } placed[] = {{0, 0, 300.123456f, 200.5f, 0, -1, true},
                 {1, 1, 330, 220, 15.5f, 12, false},
                 {7, -1, 600, 200, 0, 777, true},
                 {9, 2, 340, 200, -30, -1, false}};
    for (const PLACED_CARD& s : placed) {
        CARD& card = source.cards[s.slot];
        card.placeOnTable();
        card.zLayer = s.layer;
        card.x = s.x;
        card.y = s.y;
        // Degrees to radians with π / 180 ≈ 0.017453292.
        card.angle = s.degrees * 0.017453292f;
        card.setId(s.id);
        card.isSpecial = s.pin;
    }
    LEVEL_FILE_ROOT root;
    root.numberOfTurnovers = 1;
    root.numberOfCardsInStockPile = 40;
    root.numberOfReservePiles = 3;
    root.numberOfBonusCards = 2;
    const std::string path = (temp.fPath() / "Level_3.xml").string();
    // writeLevel returns 1 on success; the level number 3 passed here comes back as
    // root.levelNumber.
    ASSERT_EQ(writeLevel(path, 3, source.cards, root), 1);
    const std::string text = test_support::fReadFile(path);
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\"?>", 0), 0u);
    // x is written with six significant digits, so 300.123456 appears as 300.123.
    EXPECT_NE(text.find("\n\t<card id=\"0\" zLayer=\"0\" x=\"300.123\" y=\"200.5\" angle=\"0\" assignedValue=\"-1\" "
                        "isSpecial=\"true\">"),
              std::string::npos)
        << text;

    LOADED back;
    load(text, back);
    EXPECT_EQ(back.root.levelNumber, 3);
    EXPECT_EQ(back.root.countOfCards, 4);
    EXPECT_EQ(back.root.numberOfCardsInStockPile, 40);
    EXPECT_EQ(back.root.numberOfReservePiles, 3);
    EXPECT_EQ(back.root.numberOfBonusCards, 2);
    for (const PLACED_CARD& s : placed) {
        const CARD& card = back.field.cards[s.slot];
        EXPECT_EQ(card.onTable, 1);
        EXPECT_EQ(card.zLayer, s.layer);
        // The relative tolerance covers that rounding: 300.123456 and 300.123 differ by about
        // 0.0005, which is under 300 × 1e-5 = 0.003.
        EXPECT_NEAR(card.layoutX, s.x, std::fabs(s.x) * 1e-5);
        EXPECT_NEAR(card.angle, s.degrees * 0.017453292f, 1e-4);
        EXPECT_EQ(card.id, s.id);
        EXPECT_EQ(card.isSpecial, s.pin);
    }
    // Covering follows overlap and layer: 0 and 1 and 9 overlap each other; 7 is apart.
    EXPECT_EQ(back.field.cards[0].over, (std::vector<int32_t>{1, 9}));
    // over lists the overlapping slots with a higher zLayer and under those with a lower one.
    // Layers 0, 1 and 2 put slot 0 under 1 and 9, and slot 1 under 9.
    EXPECT_EQ(back.field.cards[1].under, std::vector<int32_t>{0});
    EXPECT_EQ(back.field.cards[1].over, std::vector<int32_t>{9});
    EXPECT_EQ(back.field.cards[9].under, (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(back.field.cards[7].over.empty() && back.field.cards[7].under.empty());
}
