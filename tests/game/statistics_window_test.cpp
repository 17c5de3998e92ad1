// The statistics window as a player reaches it: from the main menu to the trophies
// and on to the statistics, before and after frames played in the level scene, in
// the game started in-process from the built installation.
#include <numeric>

#include "framework/GUI/TC_GUI_WLABEL.h"
#include "game/shell/PACK_RULES.h"
#include "game/level/SCENE_CARD_GAME_LEVEL.h"
#include "game/menus/SCENE_CARD_GAME_FRAMES.h"
#include "game/menus/SCENE_CARD_GAME_MAINMENU.h"
#include "game/menus/WINDOW_STATISTICS.h"
#include "game/menus/WINDOW_TROPHIES.h"
#include "game/shell/SCORE_HISTORY.h"
#include "level_model_fixture.h"
#include "running_game_fixture.h"

using namespace TVK;

namespace {

using FRAMES = SCENE_CARD_GAME_FRAMES;

class StatisticsWindowTest : public RunningGameTest {
protected:
    void TearDown() override {
        levelFileOverride.clear();
        cheatMode = false;
        currentPack = 0;
        currentLevel = 0;
        RunningGameTest::TearDown();
    }
    void fStart() {
        fWriteSave("players.xml", "<players numberOfPlayers=\"1\" currentPlayer=\"0\"><player id=\"0\" name=\"Ann\" "
                                  "isFullscreen=\"false\"/></players>");
        // Ten pins in a row, free to take: the frames are played with the pins' cheat key.
        const auto level = temp.fPath() / "row.xml";
        test_support::fWriteFile(level, rowLevel("5,6,7,8,9,10,11,12,13,14,5,6,2,3"));
        levelFileOverride = level.string();
        fStartGame();
        fSeconds(1.0f);
        fSettle();
    }
    // Trophies from the menu, then statistics from the trophies: the window settled.
    WINDOW_STATISTICS* fOpenStatistics() {
        fClick(325, 676);
        fSettle();
        EXPECT_EQ(fMenu()->fActiveWindow(), fMenu()->trophiesWindow.get());
        fClick(300, 633);
        fSettle();
        EXPECT_EQ(fMenu()->fActiveWindow(), fMenu()->statisticsWindow.get());
        return fMenu()->statisticsWindow.get();
    }
    // Until the scene of this kind is current, then a second for it to come in.
    void fUntilScene(int32_t kind) {
        for (int i = 0; i < 600 && currentSceneKind != kind; ++i) fTick();
        ASSERT_EQ(currentSceneKind, kind);
        fSeconds(1.0f);
        fSettle();
    }
    SCENE_CARD_GAME_LEVEL* fLevel() {
        return currentSceneKind == SCENE_KIND_LEVEL ? static_cast<SCENE_CARD_GAME_LEVEL*>(currentScene) : nullptr;
    }
    // A pin picked with the mouse and taken off with the cheat key.
    void fKnockDown(int32_t slot) {
        const CARD& card = fLevel()->model.field.cards[slot];
        fClick(static_cast<int>(card.x), static_cast<int>(card.y));
        cheatMode = true;
        fKey('D');
        cheatMode = false;
        fSeconds(1.0f);
    }
    // The whole stock dealt, then one more click: the next ball, or the frame's end.
    void fPlayOutTheStock() {
        LEVEL_MODEL& model = fLevel()->model;
        for (int i = 0; i < 40 && !model.stock.exhausted(); ++i) {
            fClick(static_cast<int>(model.stock.stockX), static_cast<int>(model.stock.stockY));
            fSeconds(0.6f);
        }
        ASSERT_TRUE(model.stock.exhausted());
        fClick(static_cast<int>(model.stock.stockX), static_cast<int>(model.stock.stockY));
        fSeconds(2.0f);
    }
    // Frame f of the frames scene played as given, then back to the frames.
    template <class PLAY>
    void fPlayFrame(int32_t frame, PLAY play) {
        fClick(static_cast<int>(FRAMES::fFrameX(frame)), static_cast<int>(FRAMES::fFrameY(frame)));
        fUntilScene(SCENE_KIND_LEVEL);
        SCENE_CARD_GAME_LEVEL* level = fLevel();
        for (int i = 0; i < 600 && level->model.transition != 0; ++i) fTick();
        ASSERT_EQ(level->model.transition, 0);
        play();
        for (int i = 0; i < 900 && level->model.windowState != 7; ++i) {
            // A first strike earns a trophy: its window comes first and is closed.
            if (level->model.windowState == 13) fClick(716, 545);
            fTick();
        }
        ASSERT_EQ(level->model.windowState, 7) << "the finish window is up";
        fClick(513, 514);  // frames
        fUntilScene(SCENE_KIND_FRAMES);
    }
    static std::u16string fWide(const std::string& text) { return std::u16string(text.begin(), text.end()); }
};

TEST_F(StatisticsWindowTest, FramesPlayedInTheLevelShowInTheWindowReachedFromTheTrophies) {
    fStart();

    // A new player: a friendly line instead of charts, figures at nothing.
    WINDOW_STATISTICS* window = fOpenStatistics();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->emptyLine->fGetText(), lineBreaks(getText("stat_empty")));
    EXPECT_FALSE(window->barsCaption->visible);
    EXPECT_EQ(window->figureValues[0]->fGetText(), u"0");
    EXPECT_EQ(window->modeCaption->fGetText(), getText("junior"));
    // Its close button goes back to the trophies, and theirs to the menu.
    fClick(900, 655);
    fSettle();
    EXPECT_EQ(fMenu()->fActiveWindow(), fMenu()->trophiesWindow.get());
    fClick(883, 628);
    fSettle();
    EXPECT_EQ(fMenu()->fActiveWindow(), nullptr);

    // Three frames of pack 1 in junior mode: a strike, an open frame of three
    // pins, and a spare.
    fClick(515, 418);  // play
    fSettle();
    fClick(340, 600);  // junior
    fUntilScene(SCENE_KIND_LEVELPACKS);
    fClick(300, 285);  // pack 1
    fUntilScene(SCENE_KIND_FRAMES);
    fPlayFrame(0, [&] {
        cheatMode = true;
        fKey('W');
        cheatMode = false;
    });
    fPlayFrame(1, [&] {
        for (int32_t slot : {0, 1, 2}) fKnockDown(slot);
        fPlayOutTheStock();
        fPlayOutTheStock();
    });
    fPlayFrame(2, [&] {
        for (int32_t slot : {0, 1, 2}) fKnockDown(slot);
        fPlayOutTheStock();
        for (int32_t slot = 3; slot < 10; ++slot) fKnockDown(slot);
    });
    fClick(957, 696);  // frames closed: the packs
    fUntilScene(SCENE_KIND_LEVELPACKS);
    fClick(957, 704);  // packs closed: the menu
    fUntilScene(SCENE_KIND_MAINMENU);

    std::vector<HISTORY_RECORD> records;
    ASSERT_EQ(loadHistory(0, 0, records), SAVE_LOADED);
    ASSERT_EQ(records.size(), 3u);
    const int32_t results[3] = {4, 2, 3}, pins[3] = {10, 3, 10};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(records[i].frame, static_cast<int32_t>(i + 1));
        EXPECT_EQ(records[i].result, results[i]);
        EXPECT_EQ(records[i].pins, pins[i]);
    }

    window = fOpenStatistics();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->emptyLine->fGetText(), u"");
    EXPECT_TRUE(window->barsCaption->visible);
    const int64_t seconds = std::accumulate(records.begin(), records.end(), int64_t{0},
                                            [](int64_t sum, const HISTORY_RECORD& r) { return sum + r.seconds; });
    // Ten, three and ten pins with one, two and two balls.
    const std::string shown[WINDOW_STATISTICS::FIGURES] = {
        "3", "1 (33%)", "1 (33%)", "1 (33%)", "4.6", "-", "1", durationText(seconds)};
    for (int32_t row = 0; row < WINDOW_STATISTICS::FIGURES; ++row)
        EXPECT_EQ(window->figureValues[row]->fGetText(), fWide(shown[row])) << "figure " << row;
    // The sheet: a strike with 3 after it, 3, then a spare still waiting: 13, 16, 26.
    EXPECT_EQ(window->packTotals[0]->fGetText(), u"26");
    EXPECT_EQ(getPackTotal(0), 26);
    EXPECT_EQ(window->packTotals[1]->fGetText(), u"");
    EXPECT_EQ(window->lineCaption->fGetText(), getText("stat_last_frames"));
    ASSERT_EQ(window->figures.line.size(), 3u);
    const int32_t line[3] = {10, 16, 26}, pace[3] = {9, 19, 28};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(window->figures.line[i].value, line[i]);
        EXPECT_EQ(window->figures.line[i].goal, pace[i]);
    }

    // The mode button shows the other mode: nothing played there yet.
    fClick(512, 655);
    EXPECT_EQ(window->modeCaption->fGetText(), getText("professional"));
    EXPECT_EQ(window->emptyLine->fGetText(), lineBreaks(getText("stat_empty")));
    // Escape closes it as its close button does: back to the trophies.
    fKey(27);
    fSettle();
    EXPECT_EQ(fMenu()->fActiveWindow(), fMenu()->trophiesWindow.get());
}

}  // namespace
