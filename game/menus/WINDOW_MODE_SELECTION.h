#pragma once
// The mode-selection window (state codes 13-15): junior or professional, each with
// the player's total score in that mode, leading on to the level packs.
// Professional mode stays locked (its button disabled; a press on it, of the mouse
// or of Enter or Space on the keyboard's focus, explains why) until junior pack 2
// has opened. On a first visit a hint strip runs along the bottom.
#include "game/menus/MAINMENU_WINDOW.h"

class WINDOW_MODE_SELECTION : public MAINMENU_WINDOW {
public:
    explicit WINDOW_MODE_SELECTION(MAINMENU_HOST& menu);
    ~WINDOW_MODE_SELECTION() override;
    void fBuild() override;
    int32_t fCloseId() const override { return ID_CLOSE; }
    void fBeforeOpen() override;
    void fOnEvent(const TVK::TS_GUI_EVENT& event) override;
    void fOnLeftButtonDown() override;
    void fDrawOverlay() override;

    // Professional mode opens with junior pack 2 (the junior state of level 10).
    static bool fProfessionalOpen();
    // A mode's total: the totals of the packs open for the player, from that mode's table.
    static int32_t fModeTotal(int32_t mode);
    // Enables or disables the professional button by that rule (the menu's play
    // button does this on every click).
    void fUpdateProfessionalButton();
    // The two mode texts: the total score and what the mode is.
    void fBuildModeTexts();
    // Another player became current: what the window shows of the player follows.
    void fPlayerChanged();
    // Whether the first-visit hint strip is drawn now.
    bool fHintShown() const;

    enum ID : int32_t {
        ID_CLOSE = 61, ID_JUNIOR = 62, ID_PROFESSIONAL = 63, ID_JUNIOR_TEXT = 64, ID_PROFESSIONAL_TEXT = 65,
        ID_TITLE = 66, ID_JUNIOR_CAPTION = 67, ID_PROFESSIONAL_CAPTION = 68,
    };

    TVK::TC_GUI_BUTTON5* professionalButton = nullptr;
    TVK::TC_GUI_WLABEL* juniorText = nullptr;
    TVK::TC_GUI_WLABEL* professionalText = nullptr;

private:
    void fChooseMode(int32_t mode);
    // The information dialog tells why professional mode is locked.
    void fExplainLock();
    std::unique_ptr<TVK::TC_GUI_MANAGER> hintGroup;
    TVK::TC_SPRITE* hintStrip = nullptr;

public:
    TVK::TC_SPRITE* hintArrow = nullptr;
};
