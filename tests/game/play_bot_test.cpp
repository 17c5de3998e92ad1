#include <gtest/gtest.h>

#include "game/level/BOWLING.h"
#include "game/level/PLAY_BOT.h"
#include "level_model_fixture.h"

namespace {
// Two rows: ten pins at the back, each half covered by a plain card in front, so
// pins open up as the front row is played. Random values; a 30-card stock.
std::string coveredLevel() {
    std::string xml = "<level countOfCards=\"20\" numberOfCardsInStockPile=\"30\" numberOfReservePiles=\"3\" "
                      "numberOfBonusCards=\"2\">";
    for (int32_t i = 0; i < 10; ++i) {
        const std::string x = std::to_string(80 + i * 90);
        xml += "<card id=\"" + std::to_string(i) + "\" x=\"" + x +
               "\" y=\"200\" zLayer=\"0\" angle=\"0\" assignedValue=\"-1\" isSpecial=\"true\"><over>" +
               std::to_string(10 + i) + "</over></card>";
        xml += "<card id=\"" + std::to_string(10 + i) + "\" x=\"" + x +
               "\" y=\"260\" zLayer=\"1\" angle=\"5\" assignedValue=\"-1\" isSpecial=\"false\"><under>" +
               std::to_string(i) + "</under></card>";
    }
    return xml + "</level>";
}

// Six layers of 50 cards, each half covering the one below; ten pins; a full
// stock. Covering lists come from the editor's writer.
std::string fullLevel(const std::string& path) {
    std::array<CARD, FIELD_SLOTS> cards;
    for (int32_t s = 0; s < FIELD_SLOTS; ++s) {
        CARD& card = cards[s];
        const int32_t layer = s / 50, index = s % 50;
        card.placeOnTable();
        card.zLayer = layer;
        card.x = 70.0f + (index % 10) * 88.0f + layer * 14.0f;
        card.y = 80.0f + (index / 10) * 100.0f + layer * 12.0f;
        card.isSpecial = s % 30 == 7;
    }
    LEVEL_FILE_ROOT root;
    root.numberOfCardsInStockPile = 208;
    root.numberOfReservePiles = 3;
    root.numberOfBonusCards = 4;
    writeLevel(path, 0, cards, root);
    return path;
}

class PlayBot : public LevelModelTest {};
}  // namespace

TEST_F(PlayBot, PlaysAFrameToTheEndAndLeavesItsRecordAndReport) {
    const std::string path = writeLevelFile("bot_level.xml", coveredLevel());
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        levelsInfo[0][0][3] = {1, 0, 0, 0, 0};
        levelAttempts = {};
        currentLevel = 3;
        host = RECORDING_HOST{};
        BOT_OPTIONS options;
        options.seed = seed;
        const BOT_OUTCOME outcome = playFrame(path, options, &host);
        ASSERT_TRUE(outcome.finished) << "seed " << seed;
        EXPECT_GE(outcome.result, 2) << "seed " << seed;
        EXPECT_GT(outcome.pairs, 0);
        EXPECT_EQ(host.finishWindows, 1);
        // The frame is open, spare or strike, and its balls add up.
        const FRAME_RECORD record = levelsInfo[0][0][3];
        EXPECT_EQ(record[FIELD_RESULT], outcome.result);
        EXPECT_EQ(record[FIELD_BALL1], outcome.ball1);
        EXPECT_EQ(record[FIELD_BALL2], outcome.ball2);
        EXPECT_EQ(outcome.ball1 + outcome.ball2, 10 - outcome.pinsLeft) << "seed " << seed;
        if (outcome.result == 4) {
            EXPECT_EQ(outcome.ball1, 10);
        }
        const std::string code = reportResultCode(outcome.result, outcome.ball1, outcome.ball2, outcome.ball3, false);
        const auto report = temp.fPath() / "Statistics" / "5" / ("level_number_4_1_" + code + ".txt");
        ASSERT_TRUE(std::filesystem::exists(report)) << report;
        const std::string text = test_support::fReadFile(report);
        EXPECT_NE(text.find("Results=" + code + "\n"), std::string::npos);
        EXPECT_NE(text.find("Money=" + std::to_string(outcome.moneyEarned) + "\n"), std::string::npos);
        std::filesystem::remove(report);
    }
}

TEST_F(PlayBot, TheSameSeedPlaysTheSameFrame) {
    const std::string path = writeLevelFile("bot_level.xml", coveredLevel());
    BOT_OPTIONS options;
    options.seed = 42;
    const BOT_OUTCOME first = playFrame(path, options);
    levelsInfo[0][0][3] = {1, 0, 0, 0, 0};
    const BOT_OUTCOME second = playFrame(path, options);
    EXPECT_EQ(first.clicks, second.clicks);
    EXPECT_EQ(first.score, second.score);
    EXPECT_EQ(first.levelClock, second.levelClock);
}

TEST_F(PlayBot, TenthFramePlaysItsBonusBalls) {
    // An easy tenth frame: every pin free and the stock long, so strikes and
    // spares come often and bring their bonus balls.
    const std::string path = writeLevelFile("easy.xml", rowLevel("-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1", 60, 5));
    int32_t withBonus = 0;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        for (int32_t f = 0; f < 10; ++f) levelsInfo[0][0][f] = {f < 9 ? 2 : 1, 0, 0, 0, 0};
        currentLevel = 9;
        BOT_OPTIONS options;
        options.seed = seed;
        const BOT_OUTCOME outcome = playFrame(path, options);
        ASSERT_TRUE(outcome.finished);
        EXPECT_FALSE(tenthFrameBonus) << "the frame's state is cleared afterwards";
        const FRAME_RECORD record = levelsInfo[0][0][9];
        if (record[FIELD_RESULT] >= 3) {
            ++withBonus;
            EXPECT_GE(outcome.balls, 2) << "seed " << seed;
            EXPECT_GE(record[FIELD_BALL3], 0);
        } else {
            EXPECT_EQ(outcome.balls, 1);
        }
        // The tenth frame's total is the pack total here (frames 1-9 scored 0).
        EXPECT_EQ(record[FIELD_SCORE], record[FIELD_BALL1] + record[FIELD_BALL2] +
                                           (record[FIELD_RESULT] >= 3 ? record[FIELD_BALL3] : 0))
            << "seed " << seed;
    }
    EXPECT_GT(withBonus, 0) << "no seed reached a bonus ball; the fixture is too hard";
}

TEST_F(PlayBot, FinishesEveryFrameOfAFullLevel) {
    const std::string path = fullLevel((temp.fPath() / "full.xml").string());
    // Seeds 15, 16 and 20 once ended a strike with cards still landing after the
    // result message had started; the frame then never reached its finish window.
    for (unsigned seed = 10; seed <= 21; ++seed) {
        levelsInfo[0][0][3] = {1, 0, 0, 0, 0};
        players[0].jokers = 2;
        players[0].reshuffles = 2;
        BOT_OPTIONS options;
        options.seed = seed;
        const BOT_OUTCOME outcome = playFrame(path, options);
        EXPECT_TRUE(outcome.finished) << "seed " << seed << ": " << outcome.clicks << " clicks, pins left "
                                      << outcome.pinsLeft << ", updates " << outcome.updates;
        EXPECT_GE(levelsInfo[0][0][3][FIELD_RESULT], 2) << "seed " << seed;
    }
}
