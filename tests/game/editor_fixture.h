#pragma once
// The level editor driven as the engine drives it: mouse positions and buttons go
// into the input state, the scene gets its key events and one update per tick on a
// 60-per-second clock and draws into the recording render device. The current
// folder is a temporary installation with a Levels folder, so the editor and the
// level scene read and write real level files.
#include <cmath>
#include <filesystem>
#include <memory>
#include <tuple>

#include "framework/PLATFORM/TC_RENDER_BACKEND_RECORDING.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/CORE/TC_CALLBACK.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"
#include "game/shell/SCENE_ROUTES.h"
#include "game/editor/SCENE_CARD_GAME_EDITOR.h"
#include "game/level/SCENE_CARD_GAME_LEVEL.h"
#include "game/shell/SWITCHES.h"
#include "level_model_fixture.h"

class EditorSceneTest : public LevelModelTest {
protected:
    void SetUp() override {
        LevelModelTest::SetUp();
        saved = {TVK::tcGAME, TVK::tcINPUT, TVK::tcRENDER, TVK::tcRESOURCE_LOADER};
        savedHandlers = {TVK::callbackKeyDown, TVK::callbackKeyUp, TVK::callbackMouseMove};
        TVK::callbackKeyDown = TVK::callbackKeyUp = TVK::callbackMouseMove = nullptr;
        TVK::tcGAME = &game;
        TVK::tcINPUT = &input;
        TVK::tcRENDER = &render;
        TVK::tcRESOURCE_LOADER = &loader;
        render.fInit(nullptr, 0.1f, 1000.0f);
        game.measuredUpdateRate = 60;
        players[0].isFullscreen = false;
        debugMode = true;
        previousFolder = std::filesystem::current_path();
        std::filesystem::create_directories(temp.fPath() / "Levels");
        std::filesystem::current_path(temp.fPath());
    }
    void TearDown() override {
        delete currentScene;
        currentScene = nullptr;
        debugMode = false;
        std::filesystem::current_path(previousFolder);
        std::tie(TVK::tcGAME, TVK::tcINPUT, TVK::tcRENDER, TVK::tcRESOURCE_LOADER) = saved;
        std::tie(TVK::callbackKeyDown, TVK::callbackKeyUp, TVK::callbackMouseMove) = savedHandlers;
        LevelModelTest::TearDown();
    }

    SCENE_CARD_GAME_EDITOR* fStartEditor(int32_t level = 3) {
        currentLevel = level;
        currentPack = level / 10;
        BASE_SCENE* scene = newEditorScene();
        currentScene = scene;
        scene->fInit();
        fMove(1, 400);
        return fEditor();
    }
    SCENE_CARD_GAME_EDITOR* fEditor() { return dynamic_cast<SCENE_CARD_GAME_EDITOR*>(currentScene); }
    SCENE_CARD_GAME_LEVEL* fLevel() { return dynamic_cast<SCENE_CARD_GAME_LEVEL*>(currentScene); }
    EDITOR_FIELD& fField() { return fEditor()->field; }
    std::string fLevelPath(int32_t level) { return (temp.fPath() / levelFileName(level)).string(); }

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
    void fSeconds(float seconds) { fTick(static_cast<int>(std::lround(seconds * 60))); }
    void fMove(int x, int y) {
        input.fMouseMoved(x, y);
        if (currentScene) currentScene->fOnMouseMove();
    }
    void fDown(int code) {
        input.fKeyDown(code);
        if (currentScene) currentScene->fOnKeyDown(code);
    }
    void fUp(int code) {
        input.fKeyUp(code);
        if (currentScene) currentScene->fOnKeyUp(code);
    }
    // Whether the last frame drew a quad centred on (x, y): the images are the
    // loader's placeholders here, so every card is a small square at its centre.
    bool fDrewAt(float x, float y) {
        auto* recording = static_cast<TVK::TC_RENDER_BACKEND_RECORDING*>(render.fDevice());
        for (const auto& draw : recording->lastFrame) {
            for (size_t q = 0; q + 3 < draw.vertices.size(); q += 4) {
                float cx = 0, cy = 0;
                for (size_t k = 0; k < 4; ++k) {
                    cx += draw.vertices[q + k].x / 4;
                    cy += draw.vertices[q + k].y / 4;
                }
                if (std::fabs(cx - x) < 0.5f && std::fabs(cy - y) < 0.5f) return true;
            }
        }
        return false;
    }

    // A key pressed and released with an update in between.
    void fKey(int code) {
        fDown(code);
        fTick();
        fUp(code);
        fTick();
    }
    // A key pressed with the mouse at (x, y).
    void fKeyAt(int code, int x, int y) {
        fMove(x, y);
        fKey(code);
    }
    // A click as a hand makes it: over, down, up, one update each.
    void fClick(int x, int y) {
        fMove(x, y);
        fTick();
        fDown(1);
        fTick();
        fUp(1);
        fTick();
        fMove(1, 400);
        fTick();
    }
    // A click on one of the editor's widgets, wherever it stands now.
    void fClickWidget(int32_t id) {
        fClick(static_cast<int>(fEditor()->panels.widgetX(id)), static_cast<int>(fEditor()->panels.widgetY(id)));
    }
    // Left button pressed at one point, dragged to another and released there.
    void fDrag(int fromX, int fromY, int toX, int toY, int steps = 6) {
        fMove(fromX, fromY);
        fTick();
        fDown(1);
        fTick();
        for (int i = 1; i <= steps; ++i) {
            fMove(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
            fTick();
        }
        fUp(1);
        fTick();
    }

    TVK::TC_GAME game;
    TVK::TC_INPUT input;
    TVK::TC_RENDER render;
    TVK::TC_RESOURCE_LOADER loader;
    std::filesystem::path previousFolder;
    std::tuple<TVK::TC_GAME*, TVK::TC_INPUT*, TVK::TC_RENDER*, TVK::TC_RESOURCE_LOADER*> saved;
    std::tuple<TVK::TC_CALLBACK*, TVK::TC_CALLBACK*, TVK::TC_CALLBACK*> savedHandlers;
};
