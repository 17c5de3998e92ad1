// The 120 committed level files, read the way a frame reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "game/level/CARD_FIELD.h"
#include "game/level/LEVEL_FILE.h"
#include "test_support.h"
#include "tools/levelgen/FRAME_SIM.h"
#include "tools/levelgen/LAYOUTS.h"
#include "tools/levelgen/PLAY_AREA.h"

namespace {

std::string levelsFolder() {
    const char* source = std::getenv("PINVALE_SOURCE_DIR");
    return std::string(source ? source : ".") + "/Resources/Levels";
}

std::string levelPath(int index) { return levelsFolder() + "/Level_" + std::to_string(index) + ".xml"; }

// One level as the game holds it after reading: the field with the file's
// positions copied into x/y, where the overlap test looks.
struct READ_LEVEL {
    pugi::xml_document document;
    LEVEL_FILE_ROOT root;
    std::unique_ptr<CARD_FIELD> field = std::make_unique<CARD_FIELD>();
    std::vector<int32_t> slots;
};

std::unique_ptr<READ_LEVEL> readLevelFile(int index) {
    auto level = std::make_unique<READ_LEVEL>();
    loadLevelDocument(levelPath(index), level->document);
    level->root = readLevelRoot(level->document);
    placeLevelCards(level->document, *level->field);
    for (int32_t s = 0; s < FIELD_SLOTS; ++s) {
        CARD& card = level->field->cards[s];
        if (card.onTable != 1) continue;
        card.x = card.layoutX;
        card.y = card.layoutY;
        level->slots.push_back(s);
    }
    return level;
}

bool contains(const std::vector<int32_t>& list, int32_t slot) {
    return std::find(list.begin(), list.end(), slot) != list.end();
}

class LEVEL_FILES : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (int i = 0; i < levelgen::LEVEL_COUNT; ++i) levels[i] = readLevelFile(i);
    }
    static void TearDownTestSuite() {
        for (auto& level : levels) level.reset();
    }
    static std::array<std::unique_ptr<READ_LEVEL>, levelgen::LEVEL_COUNT> levels;
};
std::array<std::unique_ptr<READ_LEVEL>, levelgen::LEVEL_COUNT> LEVEL_FILES::levels;

TEST_F(LEVEL_FILES, EveryFileParsesWithItsOwnNumberAndCardCount) {
    for (int i = 0; i < levelgen::LEVEL_COUNT; ++i) {
        SCOPED_TRACE("Level_" + std::to_string(i));
        pugi::xml_document strict;
        ASSERT_TRUE(strict.load_file(levelPath(i).c_str())) << "not well-formed XML";
        const READ_LEVEL& level = *levels[i];
        EXPECT_EQ(level.root.levelNumber, i);
        EXPECT_EQ(level.root.countOfCards, static_cast<int32_t>(level.slots.size()));
        EXPECT_EQ(level.root.numberOfTurnovers, 1);
        // Values the reader would otherwise replace: a stock of 1-208, 1-5 piles.
        EXPECT_GE(level.root.numberOfCardsInStockPile, 13);
        EXPECT_LE(level.root.numberOfCardsInStockPile, STOCK_CAPACITY);
        EXPECT_GE(level.root.numberOfReservePiles, 1);
        EXPECT_LE(level.root.numberOfReservePiles, 5);
        EXPECT_GE(level.root.numberOfBonusCards, 0);
        EXPECT_LT(level.root.numberOfBonusCards, level.root.numberOfCardsInStockPile);
        EXPECT_GE(level.slots.size(), 12u);
    }
}

TEST_F(LEVEL_FILES, EveryLevelHasTenPinsSomeOpenAndSomeBuried) {
    for (int i = 0; i < levelgen::LEVEL_COUNT; ++i) {
        SCOPED_TRACE("Level_" + std::to_string(i));
        const READ_LEVEL& level = *levels[i];
        EXPECT_EQ(level.field->specialCardsLeft, 10);
        int open = 0, buried = 0;
        for (int32_t s : level.slots) {
            const CARD& card = level.field->cards[s];
            if (!card.isSpecial) continue;
            (card.over.empty() ? open : buried) += 1;
        }
        EXPECT_GE(open, 1);
        EXPECT_GE(buried, 1);
    }
}

TEST_F(LEVEL_FILES, EveryCardLiesInsideThePlayAreaOnAVisibleLayer) {
    for (int i = 0; i < levelgen::LEVEL_COUNT; ++i) {
        const READ_LEVEL& level = *levels[i];
        for (int32_t s : level.slots) {
            const CARD& card = level.field->cards[s];
            EXPECT_TRUE(levelgen::insidePlayArea(card.x, card.y, card.angle))
                << "Level_" << i << " card " << s << " at (" << card.x << ", " << card.y << ")";
            EXPECT_GE(card.zLayer, LAYER_BOTTOM) << "Level_" << i << " card " << s;
            EXPECT_LE(card.zLayer, LAYER_TOP) << "Level_" << i << " card " << s;
        }
    }
}

// The covering lists are what play relies on to decide which cards are free:
// they must say exactly what the overlap test and the layers say, in both directions.
TEST_F(LEVEL_FILES, CoveringListsAreMutualAndMatchTheOverlapsAndLayers) {
    for (int i = 0; i < levelgen::LEVEL_COUNT; ++i) {
        const READ_LEVEL& level = *levels[i];
        const auto& cards = level.field->cards;
        for (int32_t a : level.slots) {
            for (int32_t b : level.slots) {
                if (a == b) continue;
                const bool overlap = cardsOverlap(cards[a], cards[b]);
                const std::string pair = "Level_" + std::to_string(i) + " cards " + std::to_string(a) + " and " +
                                         std::to_string(b);
                if (overlap) {
                    EXPECT_NE(cards[a].zLayer, cards[b].zLayer) << pair << " overlap on one layer";
                }
                EXPECT_EQ(contains(cards[a].over, b), overlap && cards[b].zLayer > cards[a].zLayer) << pair;
                EXPECT_EQ(contains(cards[a].under, b), overlap && cards[b].zLayer < cards[a].zLayer) << pair;
                EXPECT_EQ(contains(cards[a].over, b), contains(cards[b].under, a)) << pair << " not mutual";
            }
        }
    }
}

TEST_F(LEVEL_FILES, LevelsHaveRealCoveringAndNoCardIsHiddenAway) {
    for (int i = 0; i < levelgen::LEVEL_COUNT; ++i) {
        SCOPED_TRACE("Level_" + std::to_string(i));
        const READ_LEVEL& level = *levels[i];
        std::set<int32_t> layers;
        int covered = 0;
        for (int32_t s : level.slots) {
            const CARD& card = level.field->cards[s];
            layers.insert(card.zLayer);
            covered += !card.over.empty();
            EXPECT_GE(levelgen::visibleShare(level.field->cards, s), 0.2f) << "card " << s << " hardly shows";
        }
        EXPECT_GE(layers.size(), 2u);
        EXPECT_GE(covered * 3, static_cast<int>(level.slots.size())) << "fewer than a third of the cards covered";
    }
}

// With the whole layout on the table, every card still has a spot where the
// table's own hit test gives the mouse to it rather than to a card over or beside it.
TEST_F(LEVEL_FILES, EveryCardCanBePointedAt) {
    for (int i = 0; i < levelgen::LEVEL_COUNT; ++i) {
        const READ_LEVEL& level = *levels[i];
        for (int32_t s : level.slots) {
            const CARD& card = level.field->cards[s];
            const float c = std::cos(card.angle), sn = std::sin(card.angle);
            bool found = false;
            for (int a = -4; a <= 4 && !found; ++a)
                for (int b = -6; b <= 6 && !found; ++b) {
                    const float u = a * 8.0f, v = b * 8.0f;
                    found = level.field->cardAt(card.x + u * c - v * sn, card.y + u * sn + v * c) == s;
                }
            EXPECT_TRUE(found) << "Level_" << i << " card " << s << " cannot be pointed at";
        }
    }
}

// The tutorial's hints point at fixed slots; the level must make each of them possible.
TEST_F(LEVEL_FILES, TutorialServesItsHints) {
    const READ_LEVEL& level = *levels[0];
    const auto& cards = level.field->cards;
    for (int32_t s : {10, 28, 31, 34, 49}) ASSERT_EQ(cards[s].onTable, 1) << "slot " << s;
    // Hint 2: the first face-up pair, free from the start.
    EXPECT_TRUE(cards[31].over.empty());
    EXPECT_TRUE(cards[49].over.empty());
    EXPECT_FALSE(cards[31].faceDown);
    EXPECT_FALSE(cards[49].faceDown);
    EXPECT_EQ(cards[31].value, cards[49].value);
    // Removing that pair turns pin 34 face up (hint 3), and its partner 28 is free.
    EXPECT_TRUE(cards[34].isSpecial);
    EXPECT_TRUE(cards[34].faceDown);
    ASSERT_FALSE(cards[34].over.empty());
    for (int32_t o : cards[34].over) EXPECT_TRUE(o == 31 || o == 49) << "34 also covered by " << o;
    EXPECT_TRUE(cards[28].over.empty());
    EXPECT_EQ(cards[28].value, cards[34].value);
    // Hint 27: slot 10 is free and matches a pile top the tutorial deals (identity 32 or 11).
    EXPECT_TRUE(cards[10].over.empty());
    EXPECT_TRUE(cards[10].value == cardValueOf(32) || cards[10].value == cardValueOf(11));
    // The bonus placement needs more than 12 stock cards and at most two bonus cards;
    // the first two stock cards go onto two piles.
    EXPECT_GT(level.root.numberOfCardsInStockPile, 12);
    EXPECT_LE(level.root.numberOfBonusCards, 2);
    EXPECT_GE(level.root.numberOfReservePiles, 2);
}

TEST(TUTORIAL_DEAL, DealingKeepsTheFirstPairAndItsPinUnderIt) {
    for (unsigned seed : {1u, 2u, 3u, 99u, 12345u}) {
        SCOPED_TRACE(seed);
        auto level = readLevelFile(0);
        std::srand(seed);
        level->field->dealFieldValues(true);
        const auto& cards = level->field->cards;
        EXPECT_EQ(cards[31].value, cards[49].value);
        EXPECT_FALSE(cards[31].faceDown);
        EXPECT_TRUE(cards[34].faceDown);
        // Lifting the pair turns exactly the pin face up.
        level->field->uncover(31);
        level->field->cards[31].onTable = 0;
        const std::vector<int32_t> turned = level->field->uncover(49);
        EXPECT_TRUE(contains(turned, 34));
        EXPECT_FALSE(level->field->cards[34].faceDown);
    }
}

// The careful player finishes every level with a result in every seed it tries:
// nothing in a layout can leave the rules without a way on.
TEST_F(LEVEL_FILES, CarefulPlayerFinishesEveryLevelInEverySeed) {
    for (int i = 0; i < levelgen::LEVEL_COUNT; ++i) {
        for (uint32_t seed : {3u, 17u, 2024u, 65537u}) {
            const levelgen::FRAME_PLAY play = levelgen::playFrame(levels[i]->document, seed, 1, 0, i == 0);
            EXPECT_FALSE(play.stuck) << "Level_" << i << " seed " << seed;
            EXPECT_TRUE(play.result >= 2 && play.result <= 4) << "Level_" << i << " seed " << seed;
            EXPECT_EQ(play.pins, 10);
            if (play.result == 2) {
                EXPECT_GT(play.pinsLeft, 0);
            } else if (!play.instantStrike) {
                EXPECT_EQ(play.pinsLeft, 0);
            }
            EXPECT_EQ(play.ball1 + play.ball2 + play.pinsLeft, play.instantStrike ? 10 + play.pinsLeft : 10);
        }
    }
}

// The files are generated: the generator must give the committed bytes back.
// Pins are tuned with the careful player, which draws from rand() in the order
// the game's level reader does; a change there changes the levels, and then the
// generator must be run again and its output committed with the new calibration.
TEST(LEVEL_GENERATOR, ReproducesCommittedFilesByteForByte) {
    test_support::TEMP_FOLDER folder;
    for (int32_t index : {0, 58, 119}) {
        SCOPED_TRACE("Level_" + std::to_string(index));
        const levelgen::TUNING tuning = levelgen::tuneLevel(index, folder.fString() + "/scratch.xml", nullptr);
        ASSERT_EQ(levelgen::writeBuiltLevel(levelgen::buildLevel(index, tuning), index, folder.fString()), 1);
        const std::string name = "/Level_" + std::to_string(index) + ".xml";
        EXPECT_EQ(test_support::fReadFile(folder.fString() + name), test_support::fReadFile(levelPath(index)));
    }
}

}  // namespace

// ---- the game's own rules, through the click API ----------------------------------------

#include "framework/CORE/TC_LOG.h"
#include "game/level/PLAY_BOT.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/TEXTS.h"
#include "game/shell/USER_FOLDER.h"

namespace {

// One player with no aids, junior mode, saves and reports in a temporary folder.
class LEVELS_IN_PLAY : public ::testing::Test {
protected:
    void SetUp() override {
        const char* source = std::getenv("PINVALE_SOURCE_DIR");
        const std::string texts = std::string(source ? source : ".") + "/Resources/texts/texts.xml";
        ASSERT_TRUE(textsDocument.load_file(texts.c_str())) << texts;
        userFolder = temp.fString();
        std::filesystem::create_directories(temp.fPath() / "Saves");
        players = {};
        numberOfPlayers = 1;
        currentPlayer = 0;
        players[0].name = u"Tester";
        levelsInfo = {};
        gameMode = 0;
        currentPack = 0;
        levelAttempts = {};
        hintShown = {};
        pauseRequested = false;
        sandboxMode = true;
        resetTenthFrameState();
    }
    void TearDown() override {
        resetTenthFrameState();
        textsDocument.reset();
    }
    test_support::TEMP_FOLDER temp;
};

// Every level ends with a result under the game's rules, played by the model's
// bot: no layout leaves the player in a state the rules cannot get out of.
TEST_F(LEVELS_IN_PLAY, ModelBotFinishesEveryLevel) {
    TVK::fSetLogToStdout(false);
    for (int i = 0; i < levelgen::LEVEL_COUNT; ++i) {
        // Played as frame 4 of pack 1, so that neither the tutorial's hints nor the
        // tenth frame's bonus balls take part; the layout is what is tested.
        currentLevel = 3;
        levelsInfo[0][0][3] = {1, 0, 0, 0, 0};
        players[0].jokers = 0;
        players[0].reshuffles = 0;
        BOT_OPTIONS options;
        options.seed = 1000u + static_cast<unsigned>(i);
        options.step = 1.0f / 30.0f;
        options.maxUpdates = 40000;
        const BOT_OUTCOME outcome = playFrame(levelPath(i), options);
        EXPECT_GE(outcome.result, 2) << "Level_" << i << " ended without a result";
        EXPECT_LE(outcome.result, 4) << "Level_" << i;
        EXPECT_GE(levelsInfo[0][0][3][FIELD_RESULT], 2) << "Level_" << i << " stored no result";
    }
    TVK::fSetLogToStdout(true);
}

}  // namespace

namespace {

struct HINT_LOG : LEVEL_HOST {
    std::vector<int32_t> shown;
    void fShowHint(int32_t number, const std::string&) override { shown.push_back(number); }
};

// A new player in the tutorial: clicks only what the hints ask for, as a person would.
class TUTORIAL_PLAY : public LEVELS_IN_PLAY {
protected:
    void SetUp() override {
        LEVELS_IN_PLAY::SetUp();
        currentLevel = 0;
        players[0].money = 500;
        model = std::make_unique<LEVEL_MODEL>(&hints);
        std::srand(7);
        model->fStartWithFile(levelPath(0));
        model->dealIn();
        settle();
    }
    // Lets flights and removals run out.
    void settle() {
        for (int i = 0; i < 2000 && (model->transition != 0 || model->flights.anyFlying || model->removalPending());
             ++i)
            model->fUpdate(1.0f / 30.0f);
    }
    // Clicks a point of the card that the table's own hit test gives to it.
    bool clickCard(int32_t slot) {
        const CARD& card = model->field.cards[slot];
        const float c = std::cos(card.angle), s = std::sin(card.angle);
        for (int i = 0; i < 9; ++i)
            for (int j = 0; j < 13; ++j) {
                const float u = (i - 4) * 8.0f, v = (j - 6) * 8.0f;
                const float x = card.x + u * c - v * s, y = card.y + u * s + v * c;
                if (model->field.cardAt(x, y) != slot) continue;
                model->fMouseMove(x, y);
                model->onLeftClick();
                return true;
            }
        return false;
    }
    void clickStockOrPile(int32_t which) {  // 0 the stock, k pile k (1-based)
        const float x = which == 0 ? model->stock.stockX : model->stock.pilePlaces[which - 1].homeX;
        model->fMouseMove(x, model->stock.stockY);
        model->onLeftClick();
    }
    HINT_LOG hints;
    std::unique_ptr<LEVEL_MODEL> model;
};

TEST_F(TUTORIAL_PLAY, FirstHintsLeadThroughTheLayout) {
    ASSERT_TRUE(model->tutorial);
    // Hint 2: the two pulsing cards are a pair.
    ASSERT_EQ(model->currentHint, 2);
    ASSERT_TRUE(clickCard(31));
    ASSERT_TRUE(clickCard(49));
    settle();
    EXPECT_EQ(model->field.cards[31].onTable, 0);
    EXPECT_EQ(model->field.cards[49].onTable, 0);
    // Hint 3: the pin that pair uncovered, with its partner.
    ASSERT_EQ(model->currentHint, 3);
    EXPECT_FALSE(model->field.cards[34].faceDown);
    ASSERT_TRUE(clickCard(34));
    ASSERT_TRUE(clickCard(28));
    settle();
    EXPECT_EQ(model->field.specialCardsLeft, 8);
    // Hint 28 asks for the stock; hint 27 then points at slot 10 and a pile top of its value.
    ASSERT_EQ(model->currentHint, 28);
    clickStockOrPile(0);
    settle();
    ASSERT_EQ(model->currentHint, 27);
    int32_t pile = -1;
    for (int32_t k = 0; k < model->stock.pileCount; ++k)
        if (valuesMatch(cardValueOf(model->stock.pileTop(k)), model->field.cards[10].value)) pile = k;
    ASSERT_NE(pile, -1) << "no pile top matches slot 10";
    ASSERT_TRUE(clickCard(10));
    clickStockOrPile(pile + 1);
    settle();
    EXPECT_EQ(model->field.cards[10].onTable, 0);
    EXPECT_EQ(std::vector<int32_t>(hints.shown.begin(), hints.shown.begin() + 4), (std::vector<int32_t>{2, 3, 28, 27}));
}

}  // namespace

namespace {

// After the scripted start the player keeps doing what each hint asks (the
// scene's part of the shop is done by hand here) and otherwise plays pairs and
// the stock; every hint of the chain must appear and the frame must end.
TEST_F(TUTORIAL_PLAY, EveryHintOfTheChainAppearsAndTheFrameEnds) {
    for (int action = 0; action < 600 && !model->frameFinished; ++action) {
        settle();
        if (model->frameFinished) break;
        const int32_t hint = model->currentHint;
        if (hint == 2 || hint == 3) {
            clickCard(model->hintCards[0]);
            clickCard(model->hintCards[1]);
            continue;
        }
        if (hint == 28) {  // "click the stock"
            clickStockOrPile(0);
            continue;
        }
        if (hint == 27 && model->field.cards[10].onTable == 0) {
            // Slot 10 has been matched: the hint must have closed, since it keeps the
            // table limited to slot 10 and the stock shut, leaving no move.
            FAIL() << "hint 27 stays on screen after its pair was removed: the tutorial has no move left";
        }
        if (hint == 27 && model->field.cards[10].onTable == 1) {  // slot 10 with the pile top of its value
            for (int32_t k = 0; k < model->stock.pileCount; ++k)
                if (valuesMatch(cardValueOf(model->stock.pileTop(k)), model->field.cards[10].value)) {
                    clickCard(10);
                    clickStockOrPile(k + 1);
                    break;
                }
            continue;
        }
        if (hint == 6) {  // the shop opens, a joker is bought, the shop closes
            model->openShop();
            model->shopOpened();
            model->askPurchase(SHOP_JOKER);
            EXPECT_TRUE(model->purchase(SHOP_JOKER));
            model->confirmState = 0;
            model->closeShop();
            model->shopClosed();
            continue;
        }
        if (hint == 9) {  // the joker goes on the card the hint names
            model->armJoker();
            ASSERT_TRUE(clickCard(model->hintCards[0]));
            continue;
        }
        // A pair the rules let the player click: field cards and pile tops.
        std::vector<std::pair<int32_t, int32_t>> open;  // (kind 1 card / 2 pile, index)
        for (int32_t s = 0; s <= model->field.maximumCardID; ++s)
            if (model->clickableCard(s) && !model->field.cards[s].faceDown) open.push_back({1, s});
        if (hint != 9)
            for (int32_t p = 1; p <= model->stock.pileCount; ++p)
                if (model->clickablePile(p)) open.push_back({2, p});
        auto valueOf = [&](std::pair<int32_t, int32_t> c) {
            return c.first == 1 ? model->field.cards[c.second].value : cardValueOf(model->stock.pileTop(c.second - 1));
        };
        bool played = false;
        for (size_t i = 0; i < open.size() && !played; ++i)
            for (size_t j = i + 1; j < open.size() && !played; ++j) {
                if (!valuesMatch(valueOf(open[i]), valueOf(open[j]))) continue;
                for (auto c : {open[i], open[j]}) {
                    if (c.first == 1)
                        clickCard(c.second);
                    else
                        clickStockOrPile(c.second);
                }
                played = true;
            }
        if (!played) clickStockOrPile(0);
    }
    EXPECT_TRUE(model->frameFinished) << "the tutorial did not end; hint on screen: " << model->currentHint
                                      << ", pins left " << model->field.specialCardsLeft;
    for (int32_t n : {2, 3, 28, 27, 4, 5, 6, 7, 9, 10})
        EXPECT_NE(std::find(hints.shown.begin(), hints.shown.end(), n), hints.shown.end()) << "hint " << n << " never shown";
}

}  // namespace
