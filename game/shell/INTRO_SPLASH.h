#pragma once
// The intro that opens the game: up to three logos, then an office whose window
// looks onto a road trip (road markings rushing towards the viewer, trees passing
// on both sides, mountains drifting), which fades in, hands over to the main menu's
// background and slides away. It is not a scene: while introRunning is set the
// game's update and draw handlers call it instead of the current scene, and key
// and mouse events are dropped, but for those that skip it (the entry decides). All
// timing uses frameDelta.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace TVK {
class TC_SPRITE;
class TC_RESOURCE_LOADER;
struct TC_TEXTURE;
}  // namespace TVK

enum INTRO_PHASE : int32_t {
    INTRO_LOGOS = 0,
    INTRO_OFFICE = 1,           // the office fades in, then holds
    INTRO_LANDSCAPE = 2,        // the view through the window fades in, then holds
    INTRO_MENU_BACKGROUND = 3,  // the main menu exists; its background fades in behind the office
    INTRO_SLIDE_OUT = 5,        // the office leaves to the left, the window slides up
};

// What the intro calls when the landscape has faded in: it makes the main menu the
// current scene (which receives nothing until the intro has ended). The entry sets it.
using INTRO_ROUTE = void (*)();
extern INTRO_ROUTE introToMainMenu;

class INTRO_SPLASH {
public:
    // Builds every sprite from the "splash" and "main_menu" packs; a logo only when
    // its file is there.
    INTRO_SPLASH();
    ~INTRO_SPLASH();
    INTRO_SPLASH(const INTRO_SPLASH&) = delete;
    INTRO_SPLASH& operator=(const INTRO_SPLASH&) = delete;

    void fUpdate();
    void fDraw();
    // Ends the intro at once: the main menu is made if it was not yet, and receives
    // everything from the next update on, sliding in as after the whole intro.
    void fSkip();

    static constexpr float MAX_STEP = 0.13f;       // longer frames count as this long
    static constexpr float LOGO_SECONDS = 8.0f;    // all three logo windows together
    static constexpr float LOGO_SKIP = 2.6666667f; // one logo window
    static constexpr float FADE_SPEED = 400.0f;    // fade units per second, up to 255
    static constexpr float SLIDE_SPEED = 1300.0f;  // pixels per second in the slide-out
    static constexpr float OFFICE_OUT_X = -1300.0f;
    static constexpr float SLIDE_OUT = -700.0f;

    float elapsed = 0;  // seconds since the intro started, skips included
    std::unique_ptr<TVK::TC_SPRITE> background, office, road, sky, windowMask, windowFrame;
    std::array<std::unique_ptr<TVK::TC_SPRITE>, 4> mountains;
    // The first four are animated and drawn; the fifth is made but never drawn.
    std::array<std::unique_ptr<TVK::TC_SPRITE>, 5> roadLines;
    // 0-2 on the left of the road, 3-5 on the right.
    std::array<std::unique_ptr<TVK::TC_SPRITE>, 6> trees;
    std::array<std::unique_ptr<TVK::TC_SPRITE>, 3> logos;  // null when the file is missing
    std::array<TVK::TC_SPRITE*, 4> mountainOrder{};       // back to front
    float fade = 0;
    float hold = 0;
    float slide = 0;
    float leftTreeRestartX = 478, rightTreeRestartX = 558;
    uint8_t stencilCounter = 0;
    int32_t phase = INTRO_LOGOS;

private:
    TVK::TC_SPRITE* fMakeSprite(const char* image, float x, float y, int anchor = 0, float scale = 1.0f);
    void fSlideOut(float step);
    void fMoveRoadLines(float step);
    void fMoveTrees(float step, int first, bool toTheLeft);
    void fMoveMountains(float step);
    void fFadeLandscapeIn();
    void fDrawWindowView();
    void fDrawLogos();

    std::vector<TVK::TC_TEXTURE*> images;  // borrowed from the resource loader
    TVK::TC_RESOURCE_LOADER* loader = nullptr;
};
