/*
 * Runs the level-pack menu: fInit loads the image packs and builds every sprite and widget group
 * once, then each fUpdate advances three slide animations (the screen's entry or exit, the page
 * scroll and the pop-up panel), repositions all widgets from their offsets and routes GUI events
 * to the button or panel handler. The entry/exit offset lifts the mode title, the upper pack row
 * and the page button and lowers the lower row and the back button, while the page scroll shifts
 * every pack's x by up to one page width. Leaving stores nextScene; once the exit slide or a
 * closing panel ends, fSwitchScene builds the successor and deletes this scene, so callers return
 * at once. Sprites live in ownedSprites and their textures are handed back to the resource loader
 * in the destructor.
 */
#include "game/menus/SCENE_CARD_GAME_LEVELPACKS.h"

#include <algorithm>
#include <cmath>

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_MANAGER.h"
#include "framework/GUI/TC_GUI_WLABEL.h"
#include "framework/PRIMITIVES/TC_FONT.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "framework/CORE/TC_KEYS.h"
#include "framework/CORE/TC_LOG.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"
#include "game/level/BOWLING.h"
#include "game/shell/SCENE_ROUTES.h"
#include "game/shell/PACK_RULES.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SHARED_FONTS.h"
#include "game/shell/SHARED_SOUNDS.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/TEXTS.h"

using namespace TVK;

// Starts false for each run of the program and is set by fHandleButtonsEvent; fDraw reads it with
// newPlayerHint.
bool levelPacksHintSeen = false;

// Returns a scene on the heap; the scene deletes itself in fSwitchScene when it hands over.
BASE_SCENE* newLevelPacksScene() { return new SCENE_CARD_GAME_LEVELPACKS; }

namespace {
// Page buttons out of sight while they are not in use.
constexpr float PARKED_LEFT_X = 2068, PARKED_LEFT_Y = 380, PARKED_RIGHT_X = 2958, PARKED_RIGHT_Y = 381;
// Resting places of the page buttons; their y is raised by the entry/exit offset like the upper
// row.
constexpr float PAGE_BUTTON_Y = 428, PAGE_LEFT_X = 102, PAGE_RIGHT_X = 919;
constexpr float BACK_X = 957, BACK_Y = 704;
// A pack reacts to the mouse over this box around its button's centre.
constexpr float PACK_HIT_WIDTH = 176, PACK_HIT_HEIGHT = 259;
// Highlight alpha moves by PULSE_RATE per second between the two bounds: at 60 updates a second
// each draw moves it by about 0.83, so one sweep from 100 to 200 takes two seconds.
constexpr float PULSE_RATE = 50, PULSE_LOW = 100, PULSE_HIGH = 200;
// The new player's hint: its strip runs along the bottom of the screen, below the
// lower row of packs and under the back button (at the top it covered the mode's
// title), its text 40 below the strip's top.
constexpr float HINT_STRIP_Y = 698, HINT_STRIP_HEIGHT = 70, HINT_TEXT_DY = 40;
// The arrow points right at pack 1 from the empty space to its left: under the pack
// it lay on pack 1's score and pack 4's name. Its centre, from pack 1's centre.
constexpr float HINT_ARROW_DX = -142, HINT_ARROW_DY = 0;

// E.g. a pack total of 150 and a goal text of "250" give "150/250".
std::u16string fPackScore(int32_t pack) {
    // The goal is shown as the text table writes it.
    return numberToText(getPackTotal(pack)) + u"/" + getText(packGoalKey(gameMode, pack));
}

}  // namespace

SCENE_CARD_GAME_LEVELPACKS::SCENE_CARD_GAME_LEVELPACKS() = default;

// The groups go first, then each sprite's texture is handed to the loader, and only when a loader
// exists.
SCENE_CARD_GAME_LEVELPACKS::~SCENE_CARD_GAME_LEVELPACKS() {
    fLog("START - ~SCENE_CARD_GAME_LEVELPACKS()");
    buttonsGroup.reset();
    titleGroup.reset();
    infoGroup.reset();
    professionalGroup.reset();
    if (tcRESOURCE_LOADER)
        for (auto& sprite : ownedSprites)
            if (sprite->texture) tcRESOURCE_LOADER->fUnscribeImage(sprite->texture);
    ownedSprites.clear();
}

// With no tcGAME the sprite is still made with a null texture, so draw calls always have a target;
// the returned pointer stays valid after later pushes because the vector holds unique_ptrs.
TC_SPRITE* SCENE_CARD_GAME_LEVELPACKS::fSprite(const std::string& image, int32_t anchor) {
    TC_TEXTURE* texture = tcGAME ? tcGAME->fGetImage(image) : nullptr;
    ownedSprites.push_back(std::make_unique<TC_SPRITE>(texture));
    fSetAnchor(ownedSprites.back().get(), anchor);
    return ownedSprites.back().get();
}

float SCENE_CARD_GAME_LEVELPACKS::fGridX(int32_t pack) {
    // Columns are pack % 3 at x 300, 505, 710; packs 6 to 11 sit one page width further right.
    // Pack 7: 300 + 205 * 1 + 1024 = 1529.
    return 300.0f + 205.0f * static_cast<float>(pack % 3) + (pack >= 6 ? PAGE_WIDTH : 0.0f);
}

// Packs 0-2 and 6-8 form the upper row at 285, the others the lower row at 567.
float SCENE_CARD_GAME_LEVELPACKS::fGridY(int32_t pack) { return (pack % 6) < 3 ? 285.0f : 567.0f; }

float SCENE_CARD_GAME_LEVELPACKS::fVisibleOffset() const {
    // The entry/exit offset counts only while entering or leaving; idle and page scroll give 0.
    return slideState == SLIDE_ENTERING || slideState == SLIDE_LEAVING ? slide.offset : 0.0f;
}

float SCENE_CARD_GAME_LEVELPACKS::fPackX(int32_t pack) const {
    const float x = fGridX(pack);
    // pageSlide.offset runs from 1024 to 0. From page 0 pack 0 goes from 300 (offset 1024) to 300
    // - 1024 (offset 0), which is where page 1 puts it; from page 1 it goes from 300 - 1024 back
    // to 300.
    if (slideState == SLIDE_PAGE_SCROLL) {
        // The pages run from the one shown to the other; the flip to the new page
        // happens when the scroll ends, so the buttons land on its grid exactly.
        return page == 0 ? x - (PAGE_WIDTH - pageSlide.offset) : x - pageSlide.offset;
    }
    // Pack 7 on page 1: 1529 - 1024 = 505, the middle column.
    return x - PAGE_WIDTH * static_cast<float>(page);
}

float SCENE_CARD_GAME_LEVELPACKS::fPackY(int32_t pack) const {
    const float o = fVisibleOffset();
    // The upper row rises by the offset and the lower row sinks by it, so the two halves part
    // while sliding.
    return (pack % 6) < 3 ? fGridY(pack) - o : fGridY(pack) + o;
}

void SCENE_CARD_GAME_LEVELPACKS::fPlay(int32_t effectSlot) {
    // Every requested effect is recorded in order before it is played.
    soundsPlayed.push_back(effectSlot);
    playEffect(effectSlot);
}

// ---------------------------------------------------------------- start

void SCENE_CARD_GAME_LEVELPACKS::fInit() {
    currentSceneKind = SCENE_KIND_LEVELPACKS;
    fLog("Start fInit() LEVELPACKS");
    // Without tcGAME nothing is loaded and fSprite gives sprites without textures.
    if (tcGAME)
        for (const char* pack : {"", "main_menu", "main_menu/change_player", "main_menu/change_player/panel",
                                 "levelpacks", "levelpacks/buttons", "interface", "interface/hints"})
            tcGAME->fLoadPack(pack);

    // A player who has not yet finished the tutorial frame is shown the way in.
    newPlayerHint = getLevelField(currentPlayer, 1, FIELD_RESULT, 0) == RESULT_LOCKED;
    fBuild();
    // Locking can only follow fBuild, which creates the buttons; a locked button still takes
    // presses through pressableWhenDisabled.
    for (int32_t pack = 0; pack < PACKS; ++pack)
        if (!isPackOpen(pack)) packButtons[pack]->fDisable();

    // Parking then placing shows the right page button only; fPlaceWidgets runs last so the first
    // draw already uses the slide's starting offset.
    page = 0;
    fParkPageButtons();
    fPlacePageButtons();
    slide.fOpen();
    slideState = SLIDE_ENTERING;
    panel.fSetClosed();
    panelKind = PANEL_NONE;
    fPlaceWidgets();
    fLog("currentPlayer: " + std::to_string(currentPlayer));
    fLog("End fInit() LEVELPACKS");
}

void SCENE_CARD_GAME_LEVELPACKS::fBuild() {
    background = fSprite("main_menu background.png");
    highlight = fSprite("interface/hints pack_button_highlighting.png", 0);
    modePlate = fSprite("levelpacks difficulty_level.png");

    // The button helper adds to a group; the label helper does not, so each caller puts its label
    // into a group or under a button.
    auto button = [](TC_GUI_MANAGER* group, int32_t id, const std::string& image, float x, float y) {
        auto* made = new TC_GUI_BUTTON5(id, tcGAME ? tcGAME->fGetImage(image) : nullptr);
        made->fSetPosition(x, y);
        group->fAdd(made);
        return made;
    };
    auto label = [](int32_t id, TC_FONT* font, float x, float y, const std::u16string& text) {
        auto* made = new TC_GUI_WLABEL(id, font, text);
        made->fSetPosition(x, y);
        return made;
    };

    titleGroup = std::make_unique<TC_GUI_MANAGER>();
    const std::u16string title = getText(gameMode == 1 ? "professional" : "junior");
    // A title longer than 8 UTF-16 units gets the 36 font and moves 14 right.
    const bool longTitle = title.size() > 8;
    modeTitle = label(ID_MODE_TITLE, longTitle ? sharedFont(36, 0) : sharedFont(42, 0), longTitle ? 544.0f : 530.0f,
                      82, title);
    titleGroup->fAdd(modeTitle);

    buttonsGroup = std::make_unique<TC_GUI_MANAGER>();
    pageLeft = button(buttonsGroup.get(), ID_PAGE_LEFT, "levelpacks button_left.png", PARKED_LEFT_X, PARKED_LEFT_Y);
    pageRight = button(buttonsGroup.get(), ID_PAGE_RIGHT, "levelpacks button_right.png", PARKED_RIGHT_X, PARKED_RIGHT_Y);
    for (int32_t pack = 0; pack < PACKS; ++pack) {
        const std::string number = std::to_string(pack + 1);
        packButtons[pack] = button(buttonsGroup.get(), ID_FIRST_PACK + pack, "levelpacks/buttons " + number + ".png",
                                   fGridX(pack), fGridY(pack));
        packButtons[pack]->pressableWhenDisabled = true;  // locked, it explains the lock
        // Name and score are children of the button at (4, -93) and (1, 103) from it, so they
        // follow every move of the pack.
        packNames[pack] = label(ID_FIRST_NAME + pack, sharedFont(20, 0), 4, -93,
                                lineBreaks(getText("pack" + number + "_name")));
        packButtons[pack]->fAddChild(packNames[pack]);
        packScores[pack] = label(ID_FIRST_SCORE + pack, sharedFont(25, 0), 1, 103, fPackScore(pack));
        packButtons[pack]->fAddChild(packScores[pack]);
    }
    backButton = button(buttonsGroup.get(), ID_BACK, "levelpacks button_back.png", BACK_X, BACK_Y);
    buttonsGroup->fSetBackId(ID_BACK);

    infoBackground = fSprite("main_menu/change_player/panel background.png");
    infoGroup = std::make_unique<TC_GUI_MANAGER>();
    button(infoGroup.get(), ID_INFO_CONFIRM, "main_menu/change_player/panel button_confirm.png", 685, 443);
    infoGroup->fSetBackId(ID_INFO_CONFIRM);
    infoGroup->fAdd(label(ID_INFO_MESSAGE, sharedFont(25, 0), 510, 258, lineBreaks(getText("hint_21"))));
    infoGroup->fAdd(label(ID_INFO_TITLE, sharedFont(42, 0), 523, 94, getText("information")));

    professionalBackground = fSprite("main_menu/change_player/panel background.png");
    professionalGroup = std::make_unique<TC_GUI_MANAGER>();
    // Three panel buttons down the panel at y 200, 307 and 413; each caption label reuses its
    // button's id.
    const struct {
        int32_t id;
        float y;
        const char* caption;
    } choices[] = {{ID_START, 200, "start"}, {ID_CONTINUE, 307, "continue"}, {ID_CANCEL, 413, "cancel"}};
    for (const auto& choice : choices) {
        TC_GUI_BUTTON5* made =
            button(professionalGroup.get(), choice.id, "levelpacks professional_mode_panel_button.png", 497, choice.y);
        made->fAddChild(label(choice.id, sharedFont(36, 0), 12, 5, getText(choice.caption)));
    }
    // The panel's title ribbon names the pack it asks about (set when it opens).
    professionalTitle = label(ID_PROFESSIONAL_TITLE, sharedFont(42, 0), 523, 94, u"");
    professionalGroup->fAdd(professionalTitle);
    professionalGroup->fSetBackId(ID_CANCEL);

    // A black strip across the full 1024 width, 70 high, with alpha 0xD2 in the colour's top byte.
    hintStrip = fSprite("interface shadow_black_square.png");
    fSetSize(hintStrip, 1024, HINT_STRIP_HEIGHT);
    fSetColor(hintStrip, 0xD2000000);
    hintText = lineBreaks(getText("hint_25"));
    // The image points up; a quarter turn clockwise makes it point right.
    hintArrow = fSprite("interface/hints arrow.png", 0);
    hintArrow->transform->rotation.z = 0.5f * 3.14159265f;
    // A full-screen 1024 x 768 shade with alpha 0x64, drawn over the packs while a panel is up.
    shade = fSprite("interface shadow_black_square.png");
    fSetSize(shade, 1024, 768);
    fSetColor(shade, 0x64000000);
}

// ---------------------------------------------------------------- update

void SCENE_CARD_GAME_LEVELPACKS::fParkPageButtons() {
    // Both parked spots lie far right of the 1024-wide screen.
    pageLeft->fSetPosition(PARKED_LEFT_X, PARKED_LEFT_Y);
    pageRight->fSetPosition(PARKED_RIGHT_X, PARKED_RIGHT_Y);
}

void SCENE_CARD_GAME_LEVELPACKS::fPlacePageButtons() {
    // Only the button towards the other page shows.
    fParkPageButtons();
    // Page 0 shows the right button and page 1 the left one.
    if (page == 0) pageRight->fSetPosition(PAGE_RIGHT_X, PAGE_BUTTON_Y - fVisibleOffset());
    else pageLeft->fSetPosition(PAGE_LEFT_X, PAGE_BUTTON_Y - fVisibleOffset());
}

void SCENE_CARD_GAME_LEVELPACKS::fPlaceWidgets() {
    for (int32_t pack = 0; pack < PACKS; ++pack) packButtons[pack]->fSetPosition(fPackX(pack), fPackY(pack));
    // During a page scroll both page buttons stay parked, as fHandleButtonsEvent left them.
    if (slideState != SLIDE_PAGE_SCROLL) fPlacePageButtons();
    // The back button sinks with the lower row and the title group rises with the upper one.
    backButton->fSetPosition(BACK_X, BACK_Y + fVisibleOffset());
    titleGroup->fSetPosition(0, -fVisibleOffset());
}

void SCENE_CARD_GAME_LEVELPACKS::fUpdate() {
    // At 60 updates a second the step is about 0.0167; a rate of 1 gives 1.0, over 0.5, so 0; a
    // rate of 0 also gives 0.
    const int32_t rate = tcGAME ? tcGAME->measuredUpdateRate : 0;
    frameStep = rate > 0 ? 1.0f / static_cast<float>(rate) : 0.0f;
    if (frameStep > 0.5f) frameStep = 0;  // a stalled frame does not jump the animations

    // An ended entry only goes idle; an ended exit switches scenes, and the return is needed
    // because this object is gone.
    if ((slideState == SLIDE_ENTERING || slideState == SLIDE_LEAVING) && slide.fAdvance(frameStep)) {
        if (slideState == SLIDE_ENTERING) {
            slideState = SLIDE_IDLE;
        } else {
            fSwitchScene();
            return;
        }
    }
    // A panel that has just closed clears panelKind; Start and Continue have set nextScene, so
    // they switch here, while Confirm and Cancel leave it at NEXT_NONE and the menu stays.
    if (panel.fAdvance(frameStep) && panel.state == SLIDE_PANEL::CLOSED) {
        panelKind = PANEL_NONE;
        if (static_cast<int32_t>(nextScene) != NEXT_NONE) {
            fSwitchScene();
            return;
        }
    }
    // The page flips only when the scroll ends, so fPackX's x - PAGE_WIDTH * page matches exactly
    // where the scroll left the packs.
    if (slideState == SLIDE_PAGE_SCROLL && pageSlide.fAdvance(frameStep)) {
        page = 1 - page;
        slideState = SLIDE_IDLE;
    }
    fPlaceWidgets();

    // Buttons are read only with the panel fully closed and panel buttons only with it fully open,
    // so input is ignored while the panel slides.
    if (panel.state == SLIDE_PANEL::CLOSED) {
        if (TS_GUI_EVENT* event = buttonsGroup->fUpdate()) {
            // Non-pack ids give a pack outside 0..11, which the range check below rejects before
            // indexing.
            const int32_t pack = event->id - ID_FIRST_PACK;
            if (event->code == GUI_EVENT::CLICK) {
                fHandleButtonsEvent(event->id);
            } else if (event->code == GUI_EVENT::PRESS && pack >= 0 && pack < PACKS && slideState == SLIDE_IDLE &&
                       packButtons[pack]->state == TC_GUI_BUTTON5::DISABLED) {
                // Only the keys press a disabled pack (the mouse's press is taken
                // where the key-down arrives).
                fPressOnPack(pack);
            }
        }
    } else if (panel.state == SLIDE_PANEL::OPEN) {
        TC_GUI_MANAGER* group = panelKind == PANEL_INFORMATION ? infoGroup.get() : professionalGroup.get();
        if (TS_GUI_EVENT* event = group->fUpdate())
            if (event->code == GUI_EVENT::CLICK) fHandlePanelEvent(event->id);
    }
}

void SCENE_CARD_GAME_LEVELPACKS::fLeave(int32_t next) {
    // Stored as a float; readers cast it back to int32_t before comparing.
    nextScene = static_cast<float>(next);
    slideState = SLIDE_LEAVING;
    slide.fClose();
    fPlay(SOUND_GUI_FLY);
}

void SCENE_CARD_GAME_LEVELPACKS::fOpenPanel(int32_t kind, int32_t pack) {
    panelKind = kind;
    panelPack = pack;
    // Pack names use '|' for line breaks; on the single-line ribbon each becomes a space.
    if (kind == PANEL_PROFESSIONAL && professionalTitle) {
        std::u16string name = getText("pack" + std::to_string(pack + 1) + "_name");
        std::replace(name.begin(), name.end(), u'|', u' ');  // one line on the ribbon
        professionalTitle->fSetText(name);
    }
    panel.fOpen();
}

void SCENE_CARD_GAME_LEVELPACKS::fHandleButtonsEvent(int32_t id) {
    // Clicks during entry, exit or page scroll are ignored.
    if (slideState != SLIDE_IDLE) return;
    const bool packClick = id >= ID_FIRST_PACK && id < ID_FIRST_PACK + PACKS;
    // Only the button towards the other page counts; the parked one is ignored.
    const bool pageClick = (id == ID_PAGE_RIGHT && page == 0) || (id == ID_PAGE_LEFT && page == 1);
    if (id != ID_BACK && !packClick && !pageClick) return;
    fPlay(SOUND_BUTTON_CLICK);
    if (newPlayerHint) levelPacksHintSeen = true;
    if (id == ID_BACK) {
        fLeave(NEXT_MAIN_MENU);
    } else if (pageClick) {
        // Logs the 1-based target page: from page 0 it logs 2.
        fLog("page scroll to page " + std::to_string(2 - page));
        // The page buttons hide during the scroll; fPlaceWidgets puts one back once the state is
        // idle.
        fParkPageButtons();
        pageSlide.fOpen();
        slideState = SLIDE_PAGE_SCROLL;
        fPlay(SOUND_GUI_FLY);
    } else {
        currentPack = id - ID_FIRST_PACK;
        fLog("pack chosen: " + std::to_string(currentPack + 1));
        // gameMode 1 is the professional mode, which asks Start / Continue / Cancel first.
        if (gameMode == 1) fOpenPanel(PANEL_PROFESSIONAL, currentPack);
        else fLeave(NEXT_FRAMES);
    }
}

void SCENE_CARD_GAME_LEVELPACKS::fHandlePanelEvent(int32_t id) {
    // Ids that are not buttons of the open panel, such as its labels, do nothing.
    if (panelKind == PANEL_INFORMATION && id != ID_INFO_CONFIRM) return;
    if (panelKind == PANEL_PROFESSIONAL && id != ID_START && id != ID_CONTINUE && id != ID_CANCEL) return;
    fPlay(SOUND_BUTTON_CLICK);
    fLog("professional panel: " + std::to_string(id));
    // Start clears the pack and begins at its first level: for pack 2 that is 2 * FRAMES_PER_PACK.
    if (id == ID_START) {
        restartPack(currentPack);
        currentLevel = currentPack * FRAMES_PER_PACK;
        nextScene = NEXT_LEVEL;
    } else if (id == ID_CONTINUE) {
        // A pack played through to its end has no open frame left: it is played
        // again from its first frame, keeping its results (a frame's record only
        // changes when the new play beats it).
        const int32_t level = firstOpenFrame(currentPack);
        // A negative result means no open frame, so play starts at the pack's first level.
        currentLevel = level >= 0 ? level : currentPack * FRAMES_PER_PACK;
        nextScene = NEXT_LEVEL;
    }
    // Every accepted button closes the panel; the scene switch, if any, waits in fUpdate for the
    // close to finish.
    panel.fClose();
}

// Any other value, NEXT_NONE included, leads to the main menu.
void SCENE_CARD_GAME_LEVELPACKS::fSwitchScene() {
    const int32_t next = static_cast<int32_t>(nextScene);
    fLog("nextScene: " + std::to_string(next));
    BASE_SCENE* successor = nullptr;
    if (next == NEXT_FRAMES) successor = newFramesScene();
    else if (next == NEXT_LEVEL) successor = newChosenLevelScene();
    else successor = newMainMenuScene();
    switchScene(successor);
    delete this;  // the successor is current; nothing of this scene may be touched
}

// ---------------------------------------------------------------- input

void SCENE_CARD_GAME_LEVELPACKS::fOnKeyDown(int code) {
    // Pack 0 resting at (300, 285) takes clicks with x 212..388 and y 155.5..414.5; packs on the
    // hidden page lie off screen, and the first hit wins.
    if (code == KEY::LEFT_BUTTON && panel.state == SLIDE_PANEL::CLOSED && slideState == SLIDE_IDLE && tcINPUT) {
        // Disabled buttons send no click: a locked pack answers here.
        const float x = static_cast<float>(tcINPUT->mouse.position.x);
        const float y = static_cast<float>(tcINPUT->mouse.position.y);
        for (int32_t pack = 0; pack < PACKS; ++pack) {
            if (std::abs(x - fPackX(pack)) > PACK_HIT_WIDTH / 2 || std::abs(y - fPackY(pack)) > PACK_HIT_HEIGHT / 2)
                continue;
            fPressOnPack(pack);
            break;
        }
    }
    // With cheatMode, 'O' asks for the sandbox toggle and switches to the main menu at once, with
    // no exit slide.
    if (code == 'O' && cheatMode) {
        sandboxToggleRequest = true;
        nextScene = NEXT_MAIN_MENU;
        fSwitchScene();
    }
}

void SCENE_CARD_GAME_LEVELPACKS::fPressOnPack(int32_t pack) {
    // A locked pack opens the information panel; an opened pack whose button is still disabled is
    // enabled.
    if (!isPackOpen(pack)) fOpenPanel(PANEL_INFORMATION, pack);
    else if (packButtons[pack]->state == TC_GUI_BUTTON5::DISABLED) packButtons[pack]->fEnable();
}

// ---------------------------------------------------------------- drawing

void SCENE_CARD_GAME_LEVELPACKS::fDraw() {
    const float o = fVisibleOffset();
    fSetPosition(background, 0, 0);
    // Towards the frames the menu's backdrop fades, as the pack's own comes next.
    const bool fading = slideState == SLIDE_LEAVING && static_cast<int32_t>(nextScene) == NEXT_FRAMES;
    // Halfway out (offset 250 of 500) the alpha is 127.5, stored as 127; max keeps it from going
    // negative before the cast.
    const float alpha = fading ? (1.0f - slide.offset / SLIDE_DISTANCE) * 255.0f : 255.0f;
    fSetColor(background, (static_cast<uint32_t>(std::max(0.0f, alpha)) << 24) | 0xFFFFFFu);
    fDrawWorld(background);

    fSetPosition(modePlate, 326, 28 - o);
    fDrawWorld(modePlate);
    // The hint's strip lies under the buttons, so the back button stays in sight.
    const bool hintShown = newPlayerHint && !levelPacksHintSeen;
    // The strip is drawn before the buttons so it lies under them.
    if (hintShown) {
        fSetPosition(hintStrip, 0, HINT_STRIP_Y);
        fDrawWorld(hintStrip);
    }
    buttonsGroup->fDraw();
    titleGroup->fDraw();

    if (panel.state != SLIDE_PANEL::CLOSED) {
        // The chosen pack pulses under the shade while its panel is up.
        const float change = PULSE_RATE * frameStep;
        highlightAlpha += pulseDown ? -change : change;
        if (highlightAlpha <= PULSE_LOW) highlightAlpha = PULSE_LOW, pulseDown = false;
        if (highlightAlpha >= PULSE_HIGH) highlightAlpha = PULSE_HIGH, pulseDown = true;
        // panelPack is -1 until a panel has opened, and then no highlight is drawn.
        if (panelPack >= 0) {
            fSetPosition(highlight, fPackX(panelPack), fPackY(panelPack));
            fSetColor(highlight, (static_cast<uint32_t>(highlightAlpha) << 24) | 0xFFFFFFu);
            fDrawWorld(highlight);
        }
        // The shade comes after the highlight and dims it along with the packs and title.
        fSetPosition(shade, 0, 0);
        fDrawWorld(shade);
    }

    if (hintShown) {
        if (TC_FONT* font = sharedFont(20, 2)) {
            font->alignment = 0;
            font->fDrawTextW(512, HINT_STRIP_Y + HINT_TEXT_DY, hintText.c_str());
        }
        // The arrow shows only when idle, at pack 0's resting spot on page 0: x 300 - 142 = 158, y
        // 285.
        if (slideState == SLIDE_IDLE) {
            fSetPosition(hintArrow, fGridX(0) + HINT_ARROW_DX, fGridY(0) + HINT_ARROW_DY);
            fDrawWorld(hintArrow);
        }
    }

    if (panel.state != SLIDE_PANEL::CLOSED) {
        // The panel's background and buttons rise together by the panel offset of up to 750, so an
        // open panel sits at background y 44.
        const float p = panel.offset;
        TC_SPRITE* panelBackground = panelKind == PANEL_INFORMATION ? infoBackground : professionalBackground;
        TC_GUI_MANAGER* group = panelKind == PANEL_INFORMATION ? infoGroup.get() : professionalGroup.get();
        fSetPosition(panelBackground, 156, 44 - p);
        fDrawWorld(panelBackground);
        group->fSetPosition(0, -p);
        group->fDraw();
    }
}
