#pragma once
// Stands in for the main menu until the real scenes exist: it receives the events
// a scene receives and counts them, so the routing can be seen working.
#include "game/shell/BASE_SCENE.h"

class SCENE_PLACEHOLDER : public BASE_SCENE {
public:
    void fInit() override;
    void fUpdate() override { ++updates; }
    void fDraw() override { ++draws; }
    void fOnKeyDown(int code) override;
    void fOnKeyUp(int code) override { ++keyUps; }
    void fOnMouseMove() override { ++mouseMoves; }

    int updates = 0, draws = 0, keyDowns = 0, keyUps = 0, mouseMoves = 0;
};
