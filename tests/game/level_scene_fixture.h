#pragma once
// The level scene driven as the engine drives it: mouse positions and buttons go
// into the input state, the scene gets its key events and one update per tick on
// a 60-per-second clock, and draws into the recording render device.
#include <algorithm>
#include <memory>
#include <tuple>

#include "framework/GUI/TC_GUI_MANAGER.h"
#include "framework/GUI/TC_GUI_WLABEL.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/CORE/TC_CALLBACK.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"
#include "game/level/SCENE_CARD_GAME_LEVEL.h"
#include "level_model_fixture.h"

using namespace TVK;

class LevelSceneTest : public LevelModelTest {
protected:
    void SetUp() override {
        LevelModelTest::SetUp();
        saved = {tcGAME, tcINPUT, tcRENDER, tcRESOURCE_LOADER};
        // The test hands the scene its key and mouse events itself; handlers an
        // earlier test registered must not deliver them a second time.
        savedHandlers = {callbackKeyDown, callbackKeyUp, callbackMouseMove};
        callbackKeyDown = callbackKeyUp = callbackMouseMove = nullptr;
        savedRoutes = {levelExitToFrames, levelExitToMainMenu};
        tcGAME = &game;
        tcINPUT = &input;
        tcRENDER = &render;
        tcRESOURCE_LOADER = &loader;
        render.fInit(nullptr, 0.1f, 1000.0f);
        game.measuredUpdateRate = 60;
        players[0].isFullscreen = true;  // no display-mode change in these tests
        levelFileOverride = writeLevelFile("row.xml", rowLevel("5,6,7,8,9,10,11,12,13,14,5,6,2,3"));
    }
    void TearDown() override {
        delete currentScene;
        currentScene = nullptr;
        levelFileOverride.clear();
        std::tie(tcGAME, tcINPUT, tcRENDER, tcRESOURCE_LOADER) = saved;
        std::tie(callbackKeyDown, callbackKeyUp, callbackMouseMove) = savedHandlers;
        std::tie(levelExitToFrames, levelExitToMainMenu) = savedRoutes;
        cheatMode = false;
        LevelModelTest::TearDown();
    }

    SCENE_CARD_GAME_LEVEL* fStartScene() {
        auto* scene = new SCENE_CARD_GAME_LEVEL;
        currentScene = scene;
        scene->fInit();
        return scene;
    }
    SCENE_CARD_GAME_LEVEL* fScene() { return static_cast<SCENE_CARD_GAME_LEVEL*>(currentScene); }

    // One engine update: the scene's update, a draw, then the input ages.
    void fTick(int count = 1) {
        for (int i = 0; i < count && currentScene; ++i) {
            currentScene->fUpdate();
            if (!currentScene) break;
            render.fBeginFrame();
            currentScene->fDraw();
            render.fEndFrame();
            input.fAge();
        }
    }
    void fSeconds(float seconds) { fTick(static_cast<int>(seconds * 60 + 0.5f)); }

    void fMove(int x, int y) {
        input.fMouseMoved(x, y);
        if (currentScene) currentScene->fOnMouseMove();
    }
    // A click as the engine delivers it: over, down, up, one update each.
    void fClick(int x, int y) {
        fMove(x, y);
        fTick();
        input.fKeyDown(1);
        if (currentScene) currentScene->fOnKeyDown(1);
        fTick();
        input.fKeyUp(1);
        if (currentScene) currentScene->fOnKeyUp(1);
        fTick();
        fMove(1, 1);  // away, so the next click enters its button afresh
        fTick();
    }
    // Until play is live (the field has been dealt in and landed).
    void fUntilPlay() {
        for (int i = 0; i < 600 && fScene()->model.transition != 0; ++i) fTick();
        ASSERT_EQ(fScene()->model.transition, 0);
    }
    void fClickAt(float x, float y) { fClick(static_cast<int>(x), static_cast<int>(y)); }
    void fClickStock() {
        const CARD_STOCK& stock = fScene()->model.stock;
        fClickAt(stock.stockX, stock.stockY);
    }
    // Selects a pin with the mouse and takes it off with the cheat key, as a match would.
    void fKnockDown(int32_t slot) {
        const CARD& card = fScene()->model.field.cards[slot];
        fClickAt(card.x, card.y);
        cheatMode = true;
        fScene()->fOnKeyDown('D');
        cheatMode = false;
        fSeconds(1.0f);
    }
    // Deals the whole stock, then clicks it once more (a turnover, or the end of
    // the frame when no turnover is left), and waits for the message to fade.
    void fPlayOutTheStock() {
        LEVEL_MODEL& model = fScene()->model;
        for (int i = 0; i < 40 && !model.stock.exhausted(); ++i) {
            fClickStock();
            fSeconds(0.6f);
        }
        ASSERT_TRUE(model.stock.exhausted());
        fClickStock();
        fSeconds(2.0f);
    }
    // Ticks until the scene changes or the condition holds.
    template <class CONDITION>
    void fUntil(CONDITION condition, float seconds = 10) {
        for (int i = 0; i < seconds * 60 && !condition(); ++i) fTick();
    }
    // A key as the engine delivers it, then one update.
    void fKey(int code) {
        input.fKeyDown(code);
        if (currentScene) currentScene->fOnKeyDown(code);
        fTick();
        input.fKeyUp(code);
        if (currentScene) currentScene->fOnKeyUp(code);
    }
    // A visible label with that text in the widget's visible subtree.
    static bool fShowsText(TC_GUI_OBJECT* widget, const std::u16string& text) {
        if (!widget || !widget->visible) return false;
        if (auto* label = dynamic_cast<TC_GUI_WLABEL*>(widget))
            if (label->fGetText() == text) return true;
        for (TC_GUI_OBJECT* child : widget->fChildren())
            if (fShowsText(child, text)) return true;
        return false;
    }
    int fCount(LEVEL_SOUND sound) {
        auto& played = fScene()->soundsPlayed;
        return static_cast<int>(std::count(played.begin(), played.end(), sound));
    }

    TC_GAME game;
    TC_INPUT input;
    TC_RENDER render;
    TC_RESOURCE_LOADER loader;
    std::tuple<TC_GAME*, TC_INPUT*, TC_RENDER*, TC_RESOURCE_LOADER*> saved;
    std::tuple<TC_CALLBACK*, TC_CALLBACK*, TC_CALLBACK*> savedHandlers;
    std::tuple<LEVEL_EXIT_ROUTE, LEVEL_EXIT_ROUTE> savedRoutes;
};

