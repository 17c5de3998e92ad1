#pragma once
// The level packs of the chosen mode: twelve packs on two pages of six, each with
// its name and the player's score against the pack's goal. Locked packs stay
// disabled and answer a click (or Enter or Space on the keyboard's focus) with an
// information panel. In junior mode a pack
// leads to its frames; in professional mode a small Start / Continue / Cancel
// panel leads straight into a level. The back button returns to the main menu.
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

// The new-player hint goes once the player has clicked anything on this screen,
// for the rest of the program's run (it is not saved).
extern bool levelPacksHintSeen;

class SCENE_CARD_GAME_LEVELPACKS : public BASE_SCENE {
public:
    static constexpr float SLIDE_DISTANCE = 500.0f;
    static constexpr float PAGE_WIDTH = 1024.0f;
    static constexpr float PANEL_DISTANCE = 750.0f;
    static constexpr int32_t PACKS = 12;

    enum SLIDE_STATE : int32_t { SLIDE_IDLE = 0, SLIDE_ENTERING = 1, SLIDE_LEAVING = 2, SLIDE_PAGE_SCROLL = 3 };
    enum PANEL_KIND : int32_t { PANEL_NONE = 0, PANEL_INFORMATION = 1, PANEL_PROFESSIONAL = 2 };
    enum NEXT_SCENE : int32_t { NEXT_NONE = 0, NEXT_MAIN_MENU = 1, NEXT_FRAMES = 2, NEXT_LEVEL = 3 };
    enum WIDGET_ID : int32_t {
        ID_BACK = 0, ID_PAGE_LEFT = 1, ID_PAGE_RIGHT = 2, ID_FIRST_PACK = 3,
        ID_FIRST_NAME = 15, ID_FIRST_SCORE = 27, ID_MODE_TITLE = 39,
        ID_INFO_CONFIRM = 40, ID_INFO_MESSAGE = 41, ID_INFO_TITLE = 42,
        ID_START = 44, ID_CONTINUE = 45, ID_CANCEL = 46, ID_PROFESSIONAL_TITLE = 47,
    };

    SCENE_CARD_GAME_LEVELPACKS();
    ~SCENE_CARD_GAME_LEVELPACKS() override;

    void fInit() override;
    void fUpdate() override;
    void fDraw() override;
    void fOnKeyDown(int code) override;

    // Where pack p rests on the page now shown (x runs one screen further right on
    // the second page), and where it is this update (page scroll and slide included).
    static float fGridX(int32_t pack);
    static float fGridY(int32_t pack);
    float fPackX(int32_t pack) const;
    float fPackY(int32_t pack) const;

    // --- state (tests read it) ---
    int32_t slideState = SLIDE_ENTERING;
    SLIDE_PANEL slide{SLIDE_DISTANCE};
    // Runs from the page width to 0 while the packs scroll to the other page.
    SLIDE_PANEL pageSlide{PAGE_WIDTH, PAGE_WIDTH / SLIDE_DISTANCE * SLIDE_PANEL::SLIDE_SECONDS};
    SLIDE_PANEL panel{PANEL_DISTANCE};
    int32_t page = 0;
    int32_t panelKind = PANEL_NONE;
    int32_t panelPack = -1;  // the pack whose click opened the panel
    float nextScene = NEXT_NONE;
    float highlightAlpha = 200.0f;
    bool pulseDown = true;
    bool newPlayerHint = false;
    float frameStep = 0;
    std::vector<int32_t> soundsPlayed;

    std::array<TVK::TC_GUI_BUTTON5*, PACKS> packButtons{};
    std::array<TVK::TC_GUI_WLABEL*, PACKS> packNames{};
    std::array<TVK::TC_GUI_WLABEL*, PACKS> packScores{};
    TVK::TC_GUI_BUTTON5* pageLeft = nullptr;
    TVK::TC_GUI_BUTTON5* pageRight = nullptr;
    TVK::TC_GUI_BUTTON5* backButton = nullptr;
    TVK::TC_GUI_WLABEL* modeTitle = nullptr;
    TVK::TC_GUI_WLABEL* professionalTitle = nullptr;  // owned by the professional panel's group

private:
    void fBuild();
    void fPlay(int32_t effectSlot);
    void fParkPageButtons();
    void fPlacePageButtons();
    void fPlaceWidgets();
    void fHandleButtonsEvent(int32_t id);
    // A press on a pack, ahead of any click: a locked pack explains its lock, and a
    // disabled button whose pack has opened meanwhile is enabled.
    void fPressOnPack(int32_t pack);
    void fHandlePanelEvent(int32_t id);
    void fOpenPanel(int32_t kind, int32_t pack);
    void fLeave(int32_t next);
    // Builds the scene of nextScene and hands over; this scene is deleted.
    void fSwitchScene();
    float fVisibleOffset() const;
    TVK::TC_SPRITE* fSprite(const std::string& image, int32_t anchor = 1);

    std::vector<std::unique_ptr<TVK::TC_SPRITE>> ownedSprites;
    TVK::TC_SPRITE* background = nullptr;
    TVK::TC_SPRITE* highlight = nullptr;
    TVK::TC_SPRITE* modePlate = nullptr;
    TVK::TC_SPRITE* hintStrip = nullptr;
    TVK::TC_SPRITE* hintArrow = nullptr;
    TVK::TC_SPRITE* shade = nullptr;
    TVK::TC_SPRITE* infoBackground = nullptr;
    TVK::TC_SPRITE* professionalBackground = nullptr;
    std::unique_ptr<TVK::TC_GUI_MANAGER> buttonsGroup, titleGroup, infoGroup, professionalGroup;
    std::u16string hintText;
};
