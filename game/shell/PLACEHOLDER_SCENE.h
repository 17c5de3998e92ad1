#pragma once
// Stands in for the main menu until the real scenes exist: it shows a few cards,
// the icon and a line of text from a bitmap font, so the way from an image in
// Resources to a pixel on screen is exercised, and it counts the events a scene
// receives, so the routing can be seen working.
#include <memory>
#include <vector>

#include "game/shell/BASE_SCENE.h"

namespace TVK {
class TC_SPRITE;
class TC_FONT;
struct TC_TEXTURE;
}  // namespace TVK

class SCENE_PLACEHOLDER : public BASE_SCENE {
public:
    SCENE_PLACEHOLDER();
    ~SCENE_PLACEHOLDER() override;
    void fInit() override;
    void fUpdate() override { ++updates; }
    void fDraw() override;
    void fOnKeyDown(int code) override;
    void fOnKeyUp(int code) override { ++keyUps; }
    void fOnMouseMove() override { ++mouseMoves; }

    int updates = 0, draws = 0, keyDowns = 0, keyUps = 0, mouseMoves = 0;

private:
    std::vector<std::unique_ptr<TVK::TC_SPRITE>> sprites;
    std::unique_ptr<TVK::TC_FONT> font;
    std::vector<TVK::TC_TEXTURE*> images;  // borrowed from the resource loader
};
