#pragma once
// A window of the main menu: a set of sprites and one widget group that slide
// down from above over the menu, 750 pixels in 0.3 s, with the shade beneath.
// The menu owns the machinery (which window is active, its state code, routing by
// the next view when it has closed); a window only builds its content, reacts to
// its group's events while open, and draws itself at the offset it is given.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/shell/SLIDE_PANEL.h"

namespace TVK {
class TC_SPRITE;
class TC_FONT;
class TC_GUI_MANAGER;
class TC_GUI_BUTTON5;
class TC_GUI_WLABEL;
struct TS_GUI_EVENT;
}  // namespace TVK

class MAINMENU_HOST;

// Next-view codes: what the menu does once the menu or a window has slid away.
enum MAINMENU_VIEW : int32_t {
    VIEW_MENU = 0,
    VIEW_OPTIONS = 1,
    VIEW_CHANGE_PLAYER = 2,
    VIEW_LEVEL_PACKS = 3,
    VIEW_HELP = 4,
    VIEW_TROPHIES = 5,
    VIEW_MODE_SELECTION = 6,
    VIEW_CREDITS = 7,
    VIEW_STATISTICS = 8,
};

// The menu's window state: 0 when no window is shown, else a window's open code,
// + 1 while it slides in, + 2 while it slides out.
enum MAINMENU_WINDOW_CODE : int32_t {
    MENU_NO_WINDOW = 0,
    MENU_CHANGE_PLAYER_OPEN = 1,
    MENU_OPTIONS_OPEN = 4,
    MENU_HELP_OPEN = 7,
    MENU_TROPHIES_OPEN = 10,
    MENU_MODE_SELECTION_OPEN = 13,
    MENU_CREDITS_OPEN = 16,
    MENU_STATISTICS_OPEN = 19,
};
constexpr int32_t MENU_SLIDING_IN = 1, MENU_SLIDING_OUT = 2;  // added to an open code

class MAINMENU_WINDOW {
public:
    static constexpr float SLIDE_DISTANCE = 750.0f;

    // openCode: the window state code while this window is open (a
    // MAINMENU_WINDOW_CODE); opening and closing add MENU_SLIDING_IN and _OUT.
    MAINMENU_WINDOW(MAINMENU_HOST& menu, int32_t openCode);
    virtual ~MAINMENU_WINDOW();
    MAINMENU_WINDOW(const MAINMENU_WINDOW&) = delete;
    MAINMENU_WINDOW& operator=(const MAINMENU_WINDOW&) = delete;

    // Builds the sprites and the group; called once by the menu's fInit.
    virtual void fBuild() = 0;
    // The button that closes the window (Escape answers as it does); -1 for none.
    virtual int32_t fCloseId() const { return -1; }
    // Runs right before the window starts to slide in.
    virtual void fBeforeOpen() {}
    // One event of the group, while the window is open and no dialog is active.
    virtual void fOnEvent(const TVK::TS_GUI_EVENT& event) {}
    // Raw input while the window is shown and no dialog is active.
    virtual void fOnLeftButtonDown() {}
    virtual void fOnMouseMove() {}
    virtual void fOnKeyUp(int code) {}
    // Draws the sprites at their y minus offset, then the group at y = -offset.
    // offset is 0 in place and SLIDE_DISTANCE out of sight.
    virtual void fDraw(float offset);
    // Drawn last, over everything, whether or not the window is active.
    virtual void fDrawOverlay() {}

    // The window's code in the menu's window state (see the constructor).
    int32_t fStateCode() const;
    bool fIsOpen() const { return slide.state == SLIDE_PANEL::OPEN; }
    TVK::TC_GUI_MANAGER* fGroup() { return group.get(); }

    const int32_t openCode;
    SLIDE_PANEL slide{SLIDE_DISTANCE};

protected:
    // Closing with the next view: the window slides out (with the fly sound), and
    // the menu acts on the view once it is out of sight.
    void fCloseTo(int32_t nextView);
    void fClickSound();

    // A sprite by resource name, placed by its top-left corner at (x, y); drawn by
    // fDraw in the order added.
    TVK::TC_SPRITE* fAddSprite(const std::string& image, float x, float y);
    // A button centred on (x, y) in the group, and a label; a caption hangs from
    // its button (pass the button as parent) and is placed relative to it.
    TVK::TC_GUI_BUTTON5* fAddButton(int32_t id, const std::string& image, float x, float y);
    TVK::TC_GUI_WLABEL* fAddLabel(int32_t id, TVK::TC_FONT* font, float x, float y, const std::u16string& text,
                                  int32_t alignment = 0, TVK::TC_GUI_BUTTON5* parent = nullptr);
    // Draws one sprite at its resting place moved up by offset.
    void fDrawSprite(TVK::TC_SPRITE* sprite, float offset);

    MAINMENU_HOST& menu;
    std::unique_ptr<TVK::TC_GUI_MANAGER> group;

    struct PLACED_SPRITE {
        std::unique_ptr<TVK::TC_SPRITE> sprite;
        float x, y;
    };
    std::vector<PLACED_SPRITE> sprites;
};
