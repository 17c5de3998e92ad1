// The level scene's windows: pause, shop with its purchase confirmation, options,
// credits, finish and trophy. They are built here, slide in and out here, and
// their buttons lead to the scene's pending actions.
#include <algorithm>
#include <cmath>

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_MANAGER.h"
#include "framework/GUI/TC_GUI_WLABEL.h"
#include "framework/PRIMITIVES/TC_FONT.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/CORE/TC_LOG.h"
#include "game/level/BOWLING.h"
#include "game/level/LEVEL_SCENE_PARTS.h"
#include "game/level/SCENE_CARD_GAME_LEVEL.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PLAYER_OPTIONS.h"
#include "game/shell/SHARED_FONTS.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/TEXTS.h"

using namespace TVK;
using namespace level_scene;

// Builds each window once: a background sprite plus a TC_GUI_MANAGER holding its labels and
// buttons. Nothing is shown here. fDrawWindows later draws only the window whose state is current,
// shifted by its slide offset. The button ids given here are the ones fWindowButton switches on.
void SCENE_CARD_GAME_LEVEL::fBuildWindows() {
    TC_FONT* brown = sharedFont(25, 0);
    TC_FONT* title = sharedFont(33, 0);
    TC_FONT* small = sharedFont(20, 0);

    pauseBackground = fSprite("interface/pause_window background.png");
    fSetAnchor(pauseBackground, 1);
    pauseWindow = std::make_unique<TC_GUI_MANAGER>();
    fLabel(pauseWindow.get(), 1, title, 510, 116, getText("pause"));
    // Between the title and the first button; shown only for a frame that cannot be played.
    pauseNotice = fLabel(pauseWindow.get(), 2, small, 510, 157);
    pauseNotice->visible = 0;
    // Each entry gives a button and its caption, which share the same height. The caption sits 20
    // units right of the button, and its label id is the button id plus 100. For example, continue
    // (15) gets caption label 115.
    const struct {
        int32_t id;
        const char* image;
        const char* caption;
        float y;
    } pauseButtons[] = {{ID_CONTINUE, "button_continue.png", "continue", 213}, {ID_RESTART, "button_restart.png", "restart", 312},
                        {ID_OPTIONS, "button_options.png", "options", 413}, {ID_FRAMES, "button_frames.png", "frames", 507},
                        {ID_MAIN_MENU, "button_main_menu.png", "main_menu", 603}};
    // Button images are looked up under the pause window's folder prefix, so the table holds only
    // the file names.
    for (const auto& b : pauseButtons) {
        fButton(pauseWindow.get(), b.id, std::string("interface/pause_window ") + b.image, 510, b.y);
        fLabel(pauseWindow.get(), 100 + b.id, brown, 530, b.y, getText(b.caption));
    }

    finishBackground = fSprite("interface/finish_window background.png");
    fSetAnchor(finishBackground, 1);
    resultPanel = fSprite("interface/finish_window result_panel.png");
    fSetAnchor(resultPanel, 0);
    finishWindow = std::make_unique<TC_GUI_MANAGER>();
    // On the window's ribbon, which the finish window leaves free for it.
    finishTitle = fLabel(finishWindow.get(), 5, brown, 513, 92);
    finishResult = fLabel(finishWindow.get(), 1, title, 513, 190);
    finishBest = fLabel(finishWindow.get(), 2, small, 513, 240);
    finishPins = fLabel(finishWindow.get(), 3, small, 513, 270);
    finishMoney = fLabel(finishWindow.get(), 4, small, 513, 300);
    // Same layout as the pause buttons: each caption sits 20 units right of its button at x 513,
    // with label id 100 plus the button id.
    const struct {
        int32_t id;
        const char* image;
        const char* caption;
        float y;
    } finishButtons[] = {{ID_FINISH_CONTINUE, "button_continue.png", "continue", 407},
                         {ID_FINISH_FRAMES, "button_frames.png", "frames", 514},
                         {ID_FINISH_RESTART, "button_restart.png", "restart", 620}};
    for (const auto& b : finishButtons) {
        fButton(finishWindow.get(), b.id, std::string("interface/finish_window ") + b.image, 513, b.y);
        fLabel(finishWindow.get(), 100 + b.id, brown, 533, b.y, getText(b.caption));
    }

    shopBackground = fSprite("interface/shop background.png");
    fSetAnchor(shopBackground, 1);
    shopWindow = std::make_unique<TC_GUI_MANAGER>();
    fLabel(shopWindow.get(), 1, title, 510, 150, getText("shop"));
    // The index i is the SHOP_ITEM order (place, reshuffle, joker). It yields both the button id
    // ID_SHOP_PLACE + i and the item that fRefreshShopButtons and fWindowButton derive back from
    // it. The buttons stand at x 343, 500 and 657, each with its price label 35 units lower.
    const char* shopImages[3] = {"interface/shop button_place.png", "interface/shop button_reshuffle.png",
                                 "interface/shop button_joker.png"};
    for (int i = 0; i < 3; ++i) {
        shopButtons[i] = fButton(shopWindow.get(), ID_SHOP_PLACE + i, shopImages[i], 343.0f + 157.0f * i, 313);
        // What the player cannot afford still explains itself to the keyboard's
        // focus, as it does to the mouse over it; a press on it buys nothing.
        shopButtons[i]->pressableWhenDisabled = true;
        priceLabels[i] = fLabel(shopWindow.get(), 40 + i, small, 343.0f + 157.0f * i, 348);
    }
    // This close button, and the 230 by 85 half-size box around the three shop buttons at 500,
    // 313, are the areas the hint panel avoids while the shop is open.
    fButton(shopWindow.get(), ID_SHOP_CLOSE, "interface button_close.png", 692, 495);

    // The confirmation reuses a panel image from the main menu. fDrawWindows places it at the same
    // spot as the shop background, so it covers the shop.
    confirmBackground = fSprite("main_menu/change_player/panel background.png");
    fSetAnchor(confirmBackground, 1);
    confirmWindow = std::make_unique<TC_GUI_MANAGER>();
    confirmLabel = fLabel(confirmWindow.get(), 1, brown, 510, 300);
    fButton(confirmWindow.get(), ID_CONFIRM, "main_menu/change_player/panel button_confirm.png", 304, 478);
    fButton(confirmWindow.get(), ID_CANCEL, "interface button_close2.png", 686, 484);

    optionsBackground = fSprite("interface/options background.png");
    fSetAnchor(optionsBackground, 0);
    optionsWindow = std::make_unique<TC_GUI_MANAGER>();
    fLabel(optionsWindow.get(), 1, title, 512, 100, getText("options"));
    fLabel(optionsWindow.get(), 2, brown, 300, SOUND_TRACK_Y, getText("sound"));
    fLabel(optionsWindow.get(), 3, brown, 300, MUSIC_TRACK_Y, getText("music"));
    fLabel(optionsWindow.get(), 4, brown, 300, 180, getText("fullscreen"));
    fLabel(optionsWindow.get(), 5, brown, 300, 230, getText("mute_all"));
    // Each switch is a pair at one place: an unticked image for ON and a ticked one for OFF.
    // fRefreshOptionButtons makes exactly one of each pair visible and enabled. Pressing the
    // unticked fullscreen button (ON) therefore turns fullscreen on, and the ticked one turns it
    // off.
    switchButtons[0] = fButton(optionsWindow.get(), ID_FULLSCREEN_ON, "interface/options button_fullscreen_mute.png", 420, 180);
    switchButtons[1] = fButton(optionsWindow.get(), ID_SECOND_ON, "interface/options button_fullscreen_mute.png", 420, 230);
    switchButtons[2] = fButton(optionsWindow.get(), ID_FULLSCREEN_OFF, "interface/options button_fullscreen_mute_with_tick.png", 420, 180);
    switchButtons[3] = fButton(optionsWindow.get(), ID_SECOND_OFF, "interface/options button_fullscreen_mute_with_tick.png", 420, 230);
    // A press on a knob (a 37 x 38 box) grabs it; a press on a track within 40
    // units of its row takes the knob there and drags it on. Either volume is set
    // when the knob is let go; one press never moves both.
    VOLUME_SLIDERS::LAYOUT volumeLayout;
    volumeLayout.trackStart = TRACK_START;
    volumeLayout.trackEnd = TRACK_END;
    volumeLayout.trackY = {SOUND_TRACK_Y, MUSIC_TRACK_Y};
    volumeLayout.feel.grabWidth = 37;
    volumeLayout.feel.grabHeight = 38;
    volumeLayout.feel.trackReach = 40;
    volumeLayout.feel.trackPressHolds = true;
    volumes.fBuild(*optionsWindow, {ID_SOUND_KNOB, ID_MUSIC_KNOB}, "interface/options button_music_sound.png", volumeLayout,
                   [this] { fPlaySound(SOUND_BUTTON_CLICK); });
    fLabel(optionsWindow.get(), 6, brown, 512, 430, getText("card_backs"));
    // Twelve card backs in one row, x from 160 to 864 in steps of 64. Ids run 60 to 71 and image
    // files are numbered from 1.
    for (int k = 0; k < 12; ++k)
        fButton(optionsWindow.get(), ID_BACKS + k, "interface/options/backs " + std::to_string(k + 1) + ".png",
                160.0f + 64.0f * k, 500);
    fLabel(optionsWindow.get(), 7, brown, 512, 560, getText("card_types"));
    // Three card types at x 420, 512 and 604, with ids 72 to 74. fWindowButton turns an id back
    // into type index 0 to 2.
    for (int t = 0; t < 3; ++t)
        fButton(optionsWindow.get(), ID_TYPES + t, "interface/options/types " + std::to_string(t + 1) + ".png",
                420.0f + 92.0f * t, 630);
    fButton(optionsWindow.get(), ID_OPTIONS_BACK, "interface button_close.png", 864, 625);
    fButton(optionsWindow.get(), ID_CREDITS, "interface/options button_credits.png", 177, 621);
    // The button image is a plain plate: its caption is drawn over it.
    fLabel(optionsWindow.get(), 8, brown, 177, 631, getText("credits"));
    // The two track lines are drawn by fDrawWindows, 20 units left of TRACK_START, on the sound
    // and music rows.
    for (int k = 0; k < 2; ++k) {
        trackLine[k] = fSprite("interface/options line.png");
        fSetAnchor(trackLine[k], 7);
    }

    creditsBackground = fSprite("interface/credits background.png");
    fSetAnchor(creditsBackground, 1);
    creditsWindow = std::make_unique<TC_GUI_MANAGER>();
    fLabel(creditsWindow.get(), 1, title, 510, 116, getText("credits"));
    const char* credits[] = {"credits_quillmoor", "credits_producer", "credits_olvek_marrish", "credits_game_designer",
                             "credits_brannock", "credits_2d_art", "credits_tesk_art", "credits_music",
                             "credits_vallo", "credits_tech", "credits_tavrik"};
    // Credit lines stack 34 units apart from y 190, so the eleventh lands at 530. All of them
    // share label id 2, since none is looked up by id.
    float y = 190;
    for (const char* key : credits) {
        fLabel(creditsWindow.get(), 2, small, 510, y, getText(key));
        y += 34;
    }
    fButton(creditsWindow.get(), ID_CREDITS_CLOSE, "interface button_close.png", 688, 628);

    trophyBackground = fSprite("interface/trophy background.png");
    fSetAnchor(trophyBackground, 1);
    // Picture files are numbered 0 to 23. Trophy number n, which runs from 1 to 24, is drawn with
    // picture n - 1.
    for (int i = 0; i < 24; ++i) {
        trophyPictures[i] = fSprite("interface/trophy/trophies " + std::to_string(i) + ".png");
        fSetAnchor(trophyPictures[i], 0);
    }
    trophyWindow = std::make_unique<TC_GUI_MANAGER>();
    fLabel(trophyWindow.get(), 1, title, 510, 150, getText("new_trophy"));
    trophyName = fLabel(trophyWindow.get(), 2, brown, 510, 390);
    trophyText = fLabel(trophyWindow.get(), 3, small, 510, 440);
    trophyPrize = fLabel(trophyWindow.get(), 4, brown, 510, 495);
    fButton(trophyWindow.get(), ID_TROPHY_CLOSE, "interface button_close.png", 716, 545);

    // Escape backs out of a window as its close, continue, back or cancel button
    // does. The finish window has no such way back.
    shopWindow->fSetBackId(ID_SHOP_CLOSE);
    pauseWindow->fSetBackId(ID_CONTINUE);
    optionsWindow->fSetBackId(ID_OPTIONS_BACK);
    trophyWindow->fSetBackId(ID_TROPHY_CLOSE);
    creditsWindow->fSetBackId(ID_CREDITS_CLOSE);
    confirmWindow->fSetBackId(ID_CANCEL);
}

// Prices are recomputed first so every label and every affordability check reads the same prices.
// This runs again after each confirmed or cancelled purchase.
void SCENE_CARD_GAME_LEVEL::fRefreshShopButtons() {
    model.computePrices();
    for (int i = 0; i < 3; ++i) {
        SHOP_ITEM item = static_cast<SHOP_ITEM>(i);
        if (priceLabels[i]) priceLabels[i]->fSetText(fNumber(model.priceOf(item)));
        if (!shopButtons[i]) continue;
        // Only a button that is currently disabled gets fEnable. A button in any other state, such
        // as one under the mouse, keeps that state.
        if (!model.canBuy(item)) shopButtons[i]->fDisable();
        else if (shopButtons[i]->state == TC_GUI_BUTTON5::DISABLED) shopButtons[i]->fEnable();
    }
}

// The display mode can change from outside this window, so the fullscreen switch is refreshed to
// show the player's flag.
void SCENE_CARD_GAME_LEVEL::fOnDisplayModeChanged() { fRefreshOptionButtons(); }

// Each pair at one place shows one of its two buttons, chosen by the player's flag. Setting
// visible and enabled together leaves the hidden twin both unseen and unpressable. The volume
// knobs are then set to match the player as well.
void SCENE_CARD_GAME_LEVEL::fRefreshOptionButtons() {
    PLAYER& player = model.player();
    switchButtons[0]->visible = switchButtons[0]->enabled = !player.isFullscreen;
    switchButtons[2]->visible = switchButtons[2]->enabled = player.isFullscreen;
    switchButtons[1]->visible = switchButtons[1]->enabled = !player.isMuteAll;
    switchButtons[3]->visible = switchButtons[3]->enabled = player.isMuteAll;
    volumes.fRefresh();
}

// trophyShown is kept so fDrawWindows can pick the picture. Texts come from keys such as
// trophy_3_name, trophy_3_description and trophy_3_prize for trophy 3. The prize line reads
// "prize: ..." with its breaks converted.
void SCENE_CARD_GAME_LEVEL::fShowTrophyWindow(int32_t number) {
    trophyShown = number;
    const std::string key = "trophy_" + std::to_string(number);
    if (trophyName) trophyName->fSetText(lineBreaks(getText(key + "_name")));
    if (trophyText) trophyText->fSetText(lineBreaks(getText(key + "_description")));
    if (trophyPrize) trophyPrize->fSetText(getText("prize") + u": " + lineBreaks(getText(key + "_prize")));
    fOpenWindow(TROPHY_SLIDING_IN);
}

void SCENE_CARD_GAME_LEVEL::fShowFinishWindow() {
    // The pins of this ball or frame, as the result message and the history count them.
    const int32_t pins = model.pinsOfThisPlay();
    // A strike or spare takes its title from hint texts 22 and 23. Any other result leaves the
    // ribbon empty.
    if (finishTitle)
        finishTitle->fSetText(model.result == RESULT_STRIKE ? lineBreaks(getText("hint_22"))
                              : model.result == RESULT_SPARE ? lineBreaks(getText("hint_23"))
                                                  : std::u16string());
    // The player's best result is formatted with the same tenth-frame flag as this result, so both
    // lines read alike.
    if (finishResult)
        finishResult->fSetText(getText("frame_result") + u" " +
                               fWide(formatResult(model.result, model.ball1, model.ball2, model.ball3, model.isTenthFrame())));
    if (finishBest)
        finishBest->fSetText(getText("best_result") + u" " +
                             fWide(formatResult(model.bestResult, model.bestBall1, model.bestBall2, model.bestBall3,
                                                model.isTenthFrame())));
    if (finishPins) finishPins->fSetText(getText("pins_knocked_down") + u" " + fNumber(pins));
    if (finishMoney) finishMoney->fSetText(getText("money_earned") + u" " + fNumber(model.moneyEarned));
    fLog("finish window: " + formatResult(model.result, model.ball1, model.ball2, model.ball3, model.isTenthFrame()));
    // The tenth frame ends here: whatever is played next is a first ball again.
    if (model.isTenthFrame()) resetTenthFrameState();
    fOpenWindow(FINISH_SLIDING_IN);
}

// The state is set before the slide starts, so fAdvanceWindows sees a sliding-in phase and keeps
// the panel opening. The options switches are refreshed here so they are right before they come
// into view.
void SCENE_CARD_GAME_LEVEL::fOpenWindow(int32_t slidingInState) {
    model.windowState = slidingInState;
    windowSlide.fOpen();
    if (slidingInState == OPTIONS_SLIDING_IN) fRefreshOptionButtons();
    fPlaySound(SOUND_WINDOW_FLY);
}

void SCENE_CARD_GAME_LEVEL::fCloseWindow(int32_t slidingOutState) {
    model.windowState = slidingOutState;
    windowSlide.fClose();
    fPlaySound(SOUND_WINDOW_FLY);
}

// confirmState is left as it is. fAdvanceWindows slides the panel in only while the state is 2,
// and sets it to 1 once the panel is in place.
void SCENE_CARD_GAME_LEVEL::fOpenConfirmation() {
    confirmSlide.fOpen();
    fPlaySound(SOUND_WINDOW_FLY);
}

// State 3 makes fAdvanceWindows slide the panel out and set the state to 0 when done. At 0,
// fDrawWindows stops drawing the confirmation.
void SCENE_CARD_GAME_LEVEL::fCloseConfirmation() {
    model.confirmState = 3;
    confirmSlide.fClose();
    fPlaySound(SOUND_WINDOW_FLY);
}

// Window states come in threes: open, then sliding in (open + 1), then sliding out (open + 2).
// Every window outside the current trio is kept at WINDOW_DISTANCE, fully off screen.
float SCENE_CARD_GAME_LEVEL::fWindowOffset(int32_t openState) const {
    return fOpenStateOf(model.windowState) == openState ? windowSlide.offset : WINDOW_DISTANCE;
}

// Runs each frame. A sliding-in state that finishes becomes its open state; a sliding-out state
// that finishes becomes NO_WINDOW, and only then does fWindowSlidOut run. For example,
// PAUSE_SLIDING_IN has phase 1 and turns into PAUSE_OPEN, its value minus one, once fAdvance
// returns true.
void SCENE_CARD_GAME_LEVEL::fAdvanceWindows(float step) {
    int32_t state = model.windowState;
    if (state >= SHOP_OPEN && state <= CREDITS_SLIDING_OUT) {
        // For example, state SHOP_OPEN + 2 gives phase 2, so the window slides out.
        int32_t phase = (state - 1) % 3;  // 0 open, 1 sliding in, 2 sliding out
        // The model opens and closes some windows itself (the shop, the finish and
        // trophy windows): the panel follows whatever the state says.
        if (phase == 1 && windowSlide.state != SLIDE_PANEL::OPENING) windowSlide.fOpen();
        if (phase == 2 && windowSlide.state != SLIDE_PANEL::CLOSING) windowSlide.fClose();
        // An open window (phase 0) does not move, and a true return from fAdvance is treated as
        // the slide having finished.
        if (phase != 0 && windowSlide.fAdvance(step)) {
            if (phase == 1) {
                model.windowState = state - 1;
                if (state == SHOP_SLIDING_IN) {
                    // The shop is in place: the tutorial explains it, and the hint of
                    // the button under a mouse that has not moved yet shows (or, while
                    // the player uses keys, of the button the focus rests on).
                    model.shopOpened();
                    // A mouse that rests over a shop button gets that button's hint now rather
                    // than on its next move. Clearing shopHintFocus makes fShopFocusHint treat any
                    // key focus as new, so it asks once more.
                    fOnMouseMove();
                    shopHintFocus = nullptr;
                }
                // The result sound greets the finish window once it is in place.
                if (state == FINISH_SLIDING_IN) {
                    fPlaySound(model.result == RESULT_STRIKE ? SOUND_MESSAGE_STRIKE
                                                 : model.result == RESULT_SPARE ? SOUND_MESSAGE_SPARE : SOUND_MESSAGE);
                }
            } else {
                // NO_WINDOW is set before the follow-up runs, so a window the follow-up opens sets
                // its own state and that state is not overwritten afterwards.
                model.windowState = NO_WINDOW;
                fWindowSlidOut(state);
            }
        }
    }
    // The confirmation panel slides on its own, alongside whatever the window panel is doing. The
    // states are 2 for sliding in, 1 for open and 3 for sliding out.
    if (model.confirmState == 2) {
        if (confirmSlide.state != SLIDE_PANEL::OPENING) confirmSlide.fOpen();
        if (confirmSlide.fAdvance(step)) model.confirmState = 1;
    } else if (model.confirmState == 3) {
        if (confirmSlide.state != SLIDE_PANEL::CLOSING) confirmSlide.fClose();
        if (confirmSlide.fAdvance(step)) model.confirmState = 0;
    }
}

// Called with the sliding-out state of a window that has just left the screen. Pause, options and
// finish only act here, through the pending action their button chose, so nothing happens while
// the window is still visible.
void SCENE_CARD_GAME_LEVEL::fWindowSlidOut(int32_t closedState) {
    switch (closedState) {
        case SHOP_SLIDING_OUT:  // shop
            model.shopClosed();
            break;
        case PAUSE_SLIDING_OUT:  // pause
            fRunPending();
            break;
        case FINISH_SLIDING_OUT:  // finish
            // The score boxes are emptied and the labels redrawn before the pending action runs,
            // for example before a restart or the next level begins.
            model.scoreBoxes = {};
            fRefreshLabels();
            fRunPending();
            break;
        case OPTIONS_SLIDING_OUT:  // options
            fRunPending();
            break;
        case TROPHY_SLIDING_OUT:  // trophy
            model.fTrophyWindowClosed();
            break;
        case CREDITS_SLIDING_OUT:  // credits lead back to the options
            fOpenWindow(OPTIONS_SLIDING_IN);
            break;
        default:
            break;
    }
}

// Carries out the choice a window button stored in pendingAction. It either opens the next window,
// resumes play, or begins leaving the scene.
void SCENE_CARD_GAME_LEVEL::fRunPending() {
    switch (pendingAction) {
        case PENDING_CONTINUE:
            pauseRequested = false;
            model.resumeActionPoints();
            break;
        case PENDING_OPTIONS:
            fOpenWindow(OPTIONS_SLIDING_IN);
            break;
        case PENDING_PAUSE:
            fOpenWindow(PAUSE_SLIDING_IN);
            break;
        case PENDING_CREDITS:
            fOpenWindow(CREDITS_SLIDING_IN);
            break;
        case PENDING_FINISH:
            model.showFinishWindow();
            break;
        case PENDING_FRAMES:
        case PENDING_MAIN_MENU:
        case PENDING_RESTART:
        case PENDING_NEXT_LEVEL:
        case PENDING_NEXT_BALL:
            // Any way out of the level drops a pending pause request before leaving begins.
            pauseRequested = false;
            fStartLeaving(pendingAction);
            break;
        default:
            break;
    }
}

// Only one manager updates per frame. While the confirmation is open (state 1) it takes all the
// input and the shop below it gets none. A window that is still sliding, or no window at all,
// updates no manager.
void SCENE_CARD_GAME_LEVEL::fHandleWindowButtons() {
    auto clicked = [](TC_GUI_MANAGER* manager) -> int32_t {
        TS_GUI_EVENT* event = manager ? manager->fUpdate() : nullptr;
        return event && event->code == GUI_EVENT::CLICK ? event->id : -1;
    };
    if (model.confirmState == 1) {
        fWindowButton(clicked(confirmWindow.get()));
        return;
    }
    TC_GUI_MANAGER* manager = nullptr;
    switch (model.windowState) {
        case SHOP_OPEN: manager = shopWindow.get(); break;
        case PAUSE_OPEN: manager = pauseWindow.get(); break;
        case FINISH_OPEN: manager = finishWindow.get(); break;
        case OPTIONS_OPEN: manager = optionsWindow.get(); break;
        case TROPHY_OPEN: manager = trophyWindow.get(); break;
        case CREDITS_OPEN: manager = creditsWindow.get(); break;
        default: return;
    }
    const int32_t id = clicked(manager);
    // This is checked after the update, so the shop sees where the key focus came to rest this
    // frame.
    if (manager == shopWindow.get()) fShopFocusHint();
    fWindowButton(id);
}

void SCENE_CARD_GAME_LEVEL::fWindowButton(int32_t id) {
    // -1 is how the click lambda reports that no click happened.
    if (id < 0) return;
    // While the confirmation is open, only its two buttons count and every other id is ignored.
    // Cancel also refreshes the shop buttons.
    if (model.confirmState == 1) {
        if (id == ID_CONFIRM || id == ID_CANCEL) {
            fPlaySound(SOUND_BUTTON_CLICK);
            if (id == ID_CONFIRM) model.purchase(model.askedItem);
            fCloseConfirmation();
            fRefreshShopButtons();
        }
        return;
    }
    switch (model.windowState) {
        case PAUSE_OPEN:
            // Any unrelated id breaks out before the sound and the close. The chosen action runs
            // only once the window has fully slid out.
            if (id == ID_CONTINUE) pendingAction = PENDING_CONTINUE;
            else if (id == ID_RESTART) pendingAction = PENDING_RESTART;
            else if (id == ID_OPTIONS) pendingAction = PENDING_OPTIONS;
            else if (id == ID_FRAMES) pendingAction = PENDING_FRAMES;
            else if (id == ID_MAIN_MENU) pendingAction = PENDING_MAIN_MENU;
            else break;
            fPlaySound(SOUND_BUTTON_CLICK);
            fCloseWindow(PAUSE_SLIDING_OUT);
            break;
        case FINISH_OPEN:
            // Continue after the tenth frame leads to the frames, because no next level follows it
            // there.
            if (id == ID_FINISH_CONTINUE) pendingAction = model.isTenthFrame() ? PENDING_FRAMES : PENDING_NEXT_LEVEL;
            else if (id == ID_FINISH_FRAMES) pendingAction = PENDING_FRAMES;
            else if (id == ID_FINISH_RESTART) pendingAction = PENDING_RESTART;
            else break;
            fPlaySound(SOUND_BUTTON_CLICK);
            fCloseWindow(FINISH_SLIDING_OUT);
            break;
        case SHOP_OPEN:
            // The question text comes from the model for item id - ID_SHOP_PLACE. Buttons built as
            // pressable when disabled can also arrive here.
            if (id >= ID_SHOP_PLACE && id <= ID_SHOP_JOKER) {
                fPlaySound(SOUND_BUTTON_CLICK);
                confirmText = fWide(model.askPurchase(static_cast<SHOP_ITEM>(id - ID_SHOP_PLACE)));
                if (confirmLabel) confirmLabel->fSetText(confirmText);
                fOpenConfirmation();
            } else if (id == ID_SHOP_CLOSE) {
                fPlaySound(SOUND_BUTTON_CLICK);
                model.closeShop();
                windowSlide.fClose();
            }
            break;
        case OPTIONS_OPEN:
            // The knobs answer to dragging and keys of their own, not to clicks.
            if (volumes.fOwns(id)) break;
            // Every id that reaches this line plays the click, even one matching no branch below,
            // and the switches are refreshed after any press.
            fPlaySound(SOUND_BUTTON_CLICK);
            if (id == ID_OPTIONS_BACK) {
                // The options are saved on the way back, before the pause window reopens.
                savePlayers();
                pendingAction = PENDING_PAUSE;
                fCloseWindow(OPTIONS_SLIDING_OUT);
            } else if (id == ID_CREDITS) {
                pendingAction = PENDING_CREDITS;
                fCloseWindow(OPTIONS_SLIDING_OUT);
            } else if (id == ID_FULLSCREEN_ON || id == ID_FULLSCREEN_OFF) {
                setPlayerFullscreen(id == ID_FULLSCREEN_ON);
            } else if (id == ID_SECOND_ON || id == ID_SECOND_OFF) {
                // The second switch is the cursor: the game's own one or the system arrow.
                setPlayerGameCursor(id == ID_SECOND_ON);
            } else if (id >= ID_BACKS && id < ID_BACKS + 12) {
                // This maps ids 60 to 71 to back indices 0 to 11.
                setPlayerCardBack(id - ID_BACKS);
            } else if (id >= ID_TYPES && id < ID_TYPES + 3) {
                setPlayerCardType(id - ID_TYPES);
            }
            fRefreshOptionButtons();
            break;
        case CREDITS_OPEN:
            if (id == ID_CREDITS_CLOSE) {
                fPlaySound(SOUND_BUTTON_CLICK);
                pendingAction = PENDING_OPTIONS;
                // The credits' own slide-out reopens the options.
                fCloseWindow(CREDITS_SLIDING_OUT);
            }
            break;
        case TROPHY_OPEN:
            if (id == ID_TROPHY_CLOSE) {
                fPlaySound(SOUND_BUTTON_CLICK);
                fCloseWindow(TROPHY_SLIDING_OUT);
            }
            break;
        default:
            break;
    }
}

// The offset is the negated slide offset, so a window leaving the screen moves up. The manager is
// positioned by the same offset, so its buttons and labels travel with the background.
void SCENE_CARD_GAME_LEVEL::fDrawWindows() {
    struct WINDOW {
        int32_t openState;
        TC_SPRITE* background;
        float x, y;
        TC_GUI_MANAGER* manager;
    };
    const WINDOW windows[] = {{SHOP_OPEN, shopBackground, 153, 81, shopWindow.get()},
                              {PAUSE_OPEN, pauseBackground, 153, 45, pauseWindow.get()},
                              {FINISH_OPEN, finishBackground, 153, 45, finishWindow.get()},
                              {OPTIONS_OPEN, optionsBackground, 512, 384, optionsWindow.get()},
                              {TROPHY_OPEN, trophyBackground, 153, 81, trophyWindow.get()},
                              {CREDITS_OPEN, creditsBackground, 153, 45, creditsWindow.get()}};
    int32_t showing = fOpenStateOf(model.windowState);
    for (const WINDOW& window : windows) {
        if (window.openState != showing) continue;
        float offset = -fWindowOffset(window.openState);
        fPlace(window.background, window.x, window.y + offset);
        if (window.openState == FINISH_OPEN) fPlace(resultPanel, 513, 250 + offset);
        // The range check keeps trophyShown - 1 inside the 24 pictures.
        if (window.openState == TROPHY_OPEN && trophyShown >= 1 && trophyShown <= 24)
            fPlace(trophyPictures[trophyShown - 1], 510, 280 + offset);
        if (window.openState == OPTIONS_OPEN) {
            const float trackY[2] = {SOUND_TRACK_Y, MUSIC_TRACK_Y};
            for (int k = 0; k < 2; ++k) fPlace(trackLine[k], TRACK_START - 20, trackY[k] + offset);
        }
        if (window.manager) {
            window.manager->fSetPosition(0, offset);
            window.manager->fDraw();
        }
    }
    // The confirmation is drawn last, over the shop, for as long as its state is not 0, including
    // while it slides in or out.
    if (model.confirmState != 0 && confirmWindow) {
        float offset = -confirmSlide.offset;
        fPlace(confirmBackground, 153, 81 + offset);
        confirmWindow->fSetPosition(0, offset);
        confirmWindow->fDraw();
    }
}
