// The level scene with unusual level files and in the corners of its rules: cards
// far off the table or on layers nothing draws, every ending of the tenth frame
// and the report it names, the shop's hints, the reshuffle's re-deal, and the keys
// and buttons that pause.
#include <filesystem>

#include "framework/PLATFORM/TC_RENDER_BACKEND_RECORDING.h"
#include "framework/CORE/TC_KEYS.h"
#include "game/level/LEVEL_SCENE_PARTS.h"
#include "level_scene_fixture.h"

using namespace TVK;

namespace {
// One card of a level file; identity -1 deals a random card.
std::string cardXml(int32_t slot, const std::string& x, const std::string& y, int32_t identity, bool pin,
                    int32_t layer = 0) {
    return "<card id=\"" + std::to_string(slot) + "\" x=\"" + x + "\" y=\"" + y + "\" zLayer=\"" +
           std::to_string(layer) + "\" angle=\"0\" assignedValue=\"" + std::to_string(identity) + "\" isSpecial=\"" +
           (pin ? "true" : "false") + "\"/>";
}
std::string rowX(int32_t slot) { return std::to_string(80 + (slot % 10) * 90); }
std::string levelXml(const std::string& cards, int32_t count, int32_t stock = 20, int32_t bonus = 0) {
    return "<level countOfCards=\"" + std::to_string(count) + "\" numberOfCardsInStockPile=\"" +
           std::to_string(stock) + "\" numberOfReservePiles=\"2\" numberOfBonusCards=\"" + std::to_string(bonus) +
           "\">" + cards + "</level>";
}

class LevelLayoutsTest : public LevelSceneTest {
protected:
    int fTicksUntilPlay(int limit) {
        int ticks = 0;
        while (ticks < limit && fScene()->model.transition != 0) {
            fTick();
            ++ticks;
        }
        return ticks;
    }
    // Identities of the field slots below `below` and of the stock list, sorted.
    std::vector<int32_t> fDealtIdentities(int32_t below) {
        const LEVEL_MODEL& model = fScene()->model;
        std::vector<int32_t> ids;
        for (int32_t s = 0; s < below; ++s)
            if (model.field.cards[s].onTable == 1) ids.push_back(model.field.cards[s].id);
        for (int32_t i = 0; i < model.stock.stockCount; ++i) ids.push_back(model.stock.stockIds[i]);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Triangles (and other primitives) of the next frame drawn.
    int fPrimitivesDrawn() {
        fTick();
        int count = 0;
        for (const auto& draw : static_cast<TC_RENDER_BACKEND_RECORDING*>(render.fDevice())->lastFrame)
            count += draw.primitiveCount;
        return count;
    }
};

// A card a billion pixels off the table is skipped, naming the file and the card;
// one far off but within 10000 px is kept, and its flight in lasts no longer than
// any flight may, so play starts at once and the pause button answers.
TEST_F(LevelLayoutsTest, FarOffCardsNeverHoldTheFrame) {
    std::string cards;
    for (int32_t slot = 0; slot < 10; ++slot)
        cards += cardXml(slot, slot == 3 ? "1e9" : rowX(slot), "150", slot, true);
    cards += cardXml(10, "9000", "-9000", 20, false);
    levelFileOverride = writeLevelFile("far.xml", levelXml(cards, 11));
    SCENE_CARD_GAME_LEVEL* scene = fStartScene();
    const LEVEL_MODEL& model = scene->model;

    const float slide = 0.3f, landing = CARD_FLIGHTS::LONGEST_FLIGHT + 0.5f;
    const int limit = static_cast<int>((slide + landing) * 60);
    EXPECT_LE(fTicksUntilPlay(20 * 60), limit) << "the deal-in ends within the longest flight";
    ASSERT_EQ(model.transition, 0);
    EXPECT_TRUE(log.fContains(levelFileOverride + ": card 3 at x=1e+09")) << log.fText();
    EXPECT_EQ(model.field.cards[3].onTable, 0);
    EXPECT_EQ(model.field.specialCardsLeft, 9);
    EXPECT_EQ(model.field.cards[10].onTable, 1) << "within reach: kept";
    EXPECT_FLOAT_EQ(model.field.cards[10].x, 9000);

    fClick(64, 624);
    EXPECT_EQ(model.windowState, 5) << "the pause button works";
}

// A pin on layer 150 is neither drawn nor picked: it is no pin either, so taking
// the nine visible pins is a strike.
TEST_F(LevelLayoutsTest, PinOnALayerNothingDrawsIsNoPin) {
    // Pairs among the visible pins: identities 0/13 are both 2s, 1/14 both 3s...
    const int32_t identities[10] = {0, 13, 1, 14, 2, 15, 3, 16, 4, 30};
    std::string cards;
    for (int32_t slot = 0; slot < 9; ++slot) cards += cardXml(slot, rowX(slot), "150", identities[slot], true);
    cards += cardXml(10, "80", "350", 17, false);  // a 6, the partner of pin 8
    const std::string hidden = cardXml(9, rowX(9), "150", identities[9], true, 150);

    // The table looks the same with the pin on layer 150 as without it.
    levelFileOverride = writeLevelFile("nine.xml", levelXml(cards, 10));
    fStartScene();
    fUntilPlay();
    const int withoutIt = fPrimitivesDrawn();
    delete currentScene;
    levelFileOverride = writeLevelFile("layer.xml", levelXml(cards + hidden, 11));
    SCENE_CARD_GAME_LEVEL* scene = fStartScene();
    fUntilPlay();
    EXPECT_EQ(fPrimitivesDrawn(), withoutIt) << "nothing is drawn on layer 150";
    LEVEL_MODEL& model = scene->model;
    EXPECT_EQ(model.field.specialCardsLeft, 9);
    EXPECT_TRUE(log.fContains(levelFileOverride + ": pin card 9 lies on layer 150")) << log.fText();

    for (auto [a, b] : {std::pair{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 10}}) {
        fClickAt(model.field.cards[a].x, model.field.cards[a].y);
        fClickAt(model.field.cards[b].x, model.field.cards[b].y);
        fSeconds(0.2f);
    }
    fUntil([&] { return model.frameFinished; }, 4);
    EXPECT_TRUE(model.frameFinished);
    EXPECT_EQ(model.result, 4) << "a strike";
}

// Every way the tenth frame and its bonus balls can end, played through the scene:
// the report's name carries the result code of the results report's table.
TEST_F(LevelLayoutsTest, TenthFrameReportNamesFollowEveryEnding) {
    struct CASE {
        const char* what;
        bool bonus;
        int32_t firstPart;  // 3 spare, 4 strike: the tenth frame's first part
        bool secondBonus;
        int32_t firstBall;  // pins of the first part's first ball (after a spare)
        int32_t before;     // pins knocked down before the turnover
        bool turnover;
        int32_t after;      // pins knocked down after it
        const char* code;
    };
    const CASE cases[] = {
        {"open frame", false, 0, false, 0, 3, true, 2, "32"},
        {"strike", false, 0, false, 0, 10, false, 0, "X00"},
        {"spare", false, 0, false, 0, 3, true, 7, "Y00"},
        {"bonus ball after a spare", true, 3, false, 3, 4, false, 0, "Y04"},
        {"bonus ball after a spare, all ten", true, 3, false, 3, 10, false, 0, "Y010"},
        {"first bonus ball after a strike: a strike", true, 4, false, 0, 10, false, 0, "XX-1"},
        {"first bonus ball after a strike: a spare", true, 4, false, 0, 6, true, 4, "XY0"},
        {"first bonus ball after a strike: open", true, 4, false, 0, 6, true, 1, "X61"},
        {"second bonus ball: a strike", true, 4, true, 0, 10, false, 0, "XXX"},
        {"second bonus ball: seven", true, 4, true, 0, 7, false, 0, "XX7"},
    };
    players[0].trophies.fill(true);  // no trophy window in between
    const std::filesystem::path folder = temp.fPath() / "Statistics" / "5";
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        delete currentScene;
        currentScene = nullptr;
        std::filesystem::remove_all(folder);
        currentLevel = 9;
        levelsInfo[0][0][9] = {};
        levelsInfo[0][0][9][FIELD_RESULT] = 1;
        levelAttempts = {};
        resetTenthFrameState();
        if (c.bonus) {
            levelAttempts[9] = 1;  // the first part's attempt
            tenthFrameBonus = true;
            tenthFrameResult = c.firstPart;
            tenthFrameSecondBonus = c.secondBonus;
            tenthFrameFirstBall = c.firstBall;
        }
        SCENE_CARD_GAME_LEVEL* scene = fStartScene();
        fUntilPlay();
        int32_t pin = 0;
        for (int32_t i = 0; i < c.before; ++i) fKnockDown(pin++);
        if (c.turnover) fPlayOutTheStock();
        for (int32_t i = 0; i < c.after; ++i) fKnockDown(pin++);
        if (scene->model.field.specialCardsLeft > 0) fPlayOutTheStock();  // the frame ends with the stock
        fUntil([&] { return std::filesystem::exists(folder); }, 3);

        std::vector<std::string> written;
        if (std::filesystem::exists(folder))
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                written.push_back(entry.path().filename().string());
        EXPECT_EQ(written, std::vector<std::string>{std::string("level_number_10_1_") + c.code + ".txt"});
    }
}

// Outside the first frame's lesson the shop's buttons explain themselves each time
// the mouse comes to them, in frame 2 as everywhere (reading frame 2 marks only the
// lesson's hints as seen), and on a replay of frame 1 such a hint goes when the
// mouse leaves, so it never holds the pause button afterwards.
TEST_F(LevelLayoutsTest, ShopHintsShowEachTimeTheMouseComesToAButton) {
    for (int32_t level : {1, 0, 3}) {
        SCOPED_TRACE(level);
        delete currentScene;
        currentScene = nullptr;
        currentLevel = level;
        hintShown = {};
        pauseRequested = false;
        SCENE_CARD_GAME_LEVEL* scene = fStartScene();
        ASSERT_FALSE(scene->model.tutorial);
        fUntilPlay();
        fClick(960, 622);
        fSeconds(0.4f);
        ASSERT_EQ(scene->model.windowState, 1);
        struct MOVE {
            int x, y;
            int32_t hint;
        };
        for (MOVE m : {MOVE{500, 313, 12}, MOVE{510, 600, 0}, MOVE{500, 313, 12}, MOVE{343, 320, 13},
                       MOVE{657, 300, 14}, MOVE{657, 300, 14}, MOVE{510, 600, 0}}) {
            fMove(m.x, m.y);
            fTick();
            EXPECT_EQ(scene->model.currentHint, m.hint) << m.x << "," << m.y;
        }
        fClick(692, 495);  // close the shop
        fSeconds(0.4f);
        ASSERT_EQ(scene->model.windowState, 0);
        fClick(64, 624);
        EXPECT_EQ(scene->model.windowState, 5) << "no hint is left to hold the pause button";
    }
}

// A reshuffle deals anew the identities of the level's own slots (those below
// countOfCards) and of the stock: a card further up keeps its value, and no
// identity is lost or doubled.
TEST_F(LevelLayoutsTest, ReshuffleDealsTheLevelsSlotsAnew) {
    std::string cards;
    for (int32_t slot = 0; slot < 14; ++slot)
        cards += cardXml(slot, rowX(slot), slot < 10 ? "150" : "350", 30 + slot, slot < 10);
    levelFileOverride = writeLevelFile("count.xml", levelXml(cards, 12));
    players[0].reshuffles = 1;
    SCENE_CARD_GAME_LEVEL* scene = fStartScene();
    fUntilPlay();
    const LEVEL_MODEL& model = scene->model;
    const std::vector<int32_t> before = fDealtIdentities(12);
    std::srand(11);
    fClick(96, 713);  // the reshuffle button
    ASSERT_EQ(model.reshufflePhase, 1);
    fUntil([&] { return model.reshufflePhase == 0; });
    ASSERT_EQ(model.reshufflePhase, 0);
    EXPECT_EQ(model.field.cards[12].id, 42) << "above countOfCards: kept";
    EXPECT_EQ(model.field.cards[13].id, 43);
    EXPECT_EQ(fDealtIdentities(12), before) << "the same identities, dealt anew";
    bool changed = false;
    for (int32_t s = 0; s < 12; ++s) changed = changed || model.field.cards[s].id != 30 + s;
    EXPECT_TRUE(changed) << "the level's slots are dealt anew";
}

// In the first frame's lesson the bonus cards go back to the lesson's places after
// a reshuffle: one at a random place from 12 on, the next at place 5.
TEST_F(LevelLayoutsTest, TutorialBonusPlacesAfterAReshuffle) {
    currentLevel = 0;
    levelsInfo[0][0][1][FIELD_RESULT] = 0;  // level 1 still locked: the lesson
    levelFileOverride = writeLevelFile("lesson.xml", rowLevel("5,6,7,8,9,10,11,12,13,14,5,6,2,3", 30, 2, 2));
    players[0].reshuffles = 1;
    SCENE_CARD_GAME_LEVEL* scene = fStartScene();
    ASSERT_TRUE(scene->model.tutorial);
    fUntilPlay();
    scene->model.closeHint();  // the lesson's first hint holds the reshuffle button
    for (int seed : {3, 11, 29}) {
        SCOPED_TRACE(seed);
        players[0].reshuffles = 1;
        scene->fLabelsChanged();  // the button takes the reshuffle
        std::srand(seed);
        fClick(96, 713);
        ASSERT_EQ(scene->model.reshufflePhase, 1);
        fUntil([&] { return scene->model.reshufflePhase == 0; });
        const CARD_STOCK& stock = scene->model.stock;
        std::vector<int32_t> marked;
        for (int32_t i = 0; i < stock.stockCount; ++i)
            if (stock.stockBonus[i] == 1) marked.push_back(i);
        ASSERT_EQ(marked.size(), 2u);
        EXPECT_EQ(marked[0], 5);
        EXPECT_GE(marked[1], 12);
    }
}

// Escape pauses as the pause button does, and continues out of the pause window.
// While a hint asks the player to do something first, neither pauses.
TEST_F(LevelLayoutsTest, EscapeAndThePauseButtonPauseUnlessAHintShows) {
    struct CASE {
        bool lesson;
        bool escape;
        int32_t windowAfter;
    };
    for (CASE c : {CASE{false, true, 5}, CASE{false, false, 5}, CASE{true, true, 0}, CASE{true, false, 0}}) {
        SCOPED_TRACE(std::string(c.lesson ? "lesson hint, " : "no hint, ") + (c.escape ? "Escape" : "button"));
        delete currentScene;
        currentScene = nullptr;
        pauseRequested = false;
        hintShown = {};
        currentLevel = c.lesson ? 0 : 3;
        levelsInfo[0][0][1][FIELD_RESULT] = c.lesson ? 0 : 1;
        SCENE_CARD_GAME_LEVEL* scene = fStartScene();
        fUntilPlay();
        ASSERT_EQ(scene->model.tutorial, c.lesson);
        ASSERT_EQ(scene->model.currentHint != 0, c.lesson);
        if (c.escape) fKey(KEY::ESCAPE);
        else fClick(64, 624);
        EXPECT_EQ(scene->model.windowState, c.windowAfter);
        if (c.windowAfter == 0) continue;
        fSeconds(0.4f);
        ASSERT_EQ(scene->model.windowState, 4);
        EXPECT_FALSE(fShowsText(scene->pauseWindow->fGetRoot(), getText("level_not_loaded")))
            << "a playable frame says nothing of loading";
        fKey(KEY::ESCAPE);
        EXPECT_EQ(static_cast<int32_t>(scene->pendingAction), PENDING_CONTINUE);
        fSeconds(0.4f);
        EXPECT_EQ(scene->model.windowState, 0);
        EXPECT_FALSE(pauseRequested) << "play goes on";
    }
}

}  // namespace
