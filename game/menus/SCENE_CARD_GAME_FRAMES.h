#pragma once
// The ten frames of the current pack as a bowling score sheet: a button per frame
// with its marks, and below them the sheet with every frame's marks, the running
// totals and the pack's total. Any frame that is not locked can be played; the
// close button leads back to the packs. The upper half drops in from above and
// the lower half rises from below, and both leave the same way.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/shell/BASE_SCENE.h"
#include "game/shell/SLIDE_PANEL.h"

namespace TVK {
class TC_SPRITE;
class TC_GUI_MANAGER;
class TC_GUI_BUTTON5;
class TC_GUI_WLABEL;
}  // namespace TVK

class SCENE_CARD_GAME_FRAMES : public BASE_SCENE {
public:
    static constexpr float SLIDE_DISTANCE = 700.0f;
    static constexpr int32_t FRAMES = 10;

    enum SLIDE_STATE : int32_t { SLIDE_IDLE = 0, SLIDE_ENTERING = 1, SLIDE_LEAVING = 2 };
    enum NEXT_SCENE : int32_t { NEXT_NONE = -1, NEXT_LEVEL_PACKS = 0, NEXT_LEVEL = 1, NEXT_MAIN_MENU = 2 };
    enum WIDGET_ID : int32_t {
        ID_CLOSE = 0, ID_FIRST_FRAME = 1, ID_FIRST_NUMBER = 11, ID_FIRST_MARK1 = 21, ID_FIRST_MARK2 = 31,
        ID_MARK3 = 41, ID_PACK_NAME = 42, ID_FIRST_HEADING = 43, ID_FIRST_TOTAL = 54, ID_FIRST_SHEET_MARK1 = 65,
        ID_FIRST_SHEET_MARK2 = 75, ID_SHEET_MARK3 = 85,
    };

    SCENE_CARD_GAME_FRAMES();
    ~SCENE_CARD_GAME_FRAMES() override;

    void fInit() override;
    void fUpdate() override;
    void fDraw() override;
    void fOnKeyDown(int code) override;

    // Where frame i's button rests.
    static float fFrameX(int32_t frame);
    static float fFrameY(int32_t frame);

    // --- state (tests read it) ---
    int32_t slideState = SLIDE_ENTERING;
    SLIDE_PANEL slide{SLIDE_DISTANCE};
    float nextScene = NEXT_NONE;
    float frameStep = 0;
    std::vector<int32_t> soundsPlayed;

    std::array<TVK::TC_GUI_BUTTON5*, FRAMES> frameButtons{};
    // Marks on the buttons and on the sheet: [frame][ball]; only frame 10 has a third.
    std::array<std::array<TVK::TC_GUI_WLABEL*, 3>, FRAMES> buttonMarks{};
    std::array<std::array<TVK::TC_GUI_WLABEL*, 3>, FRAMES> sheetMarks{};
    // Running totals of frames 1-10, then the pack's total.
    std::array<TVK::TC_GUI_WLABEL*, FRAMES + 1> sheetTotals{};
    TVK::TC_GUI_WLABEL* packName = nullptr;

private:
    void fBuild();
    void fPlay(int32_t effectSlot);
    void fChooseFrame(int32_t frame);
    void fLeave(int32_t next);
    void fSwitchScene();
    float fVisibleOffset() const;
    TVK::TC_SPRITE* fSprite(const std::string& image);

    std::vector<std::unique_ptr<TVK::TC_SPRITE>> ownedSprites;
    TVK::TC_SPRITE* background = nullptr;
    TVK::TC_SPRITE* namePlate = nullptr;
    TVK::TC_SPRITE* scorePanel = nullptr;
    std::unique_ptr<TVK::TC_GUI_MANAGER> upperGroup, lowerGroup;
};
