/*
 * Frame selection for one level pack: ten frame buttons with each frame's ball marks, a score
 * sheet of marks and running totals, and a close button. fInit loads the image packs, clamps the
 * pack, builds everything and starts the slide in. fUpdate advances the slide, moving the upper
 * half up and the lower half down by the same offset, and takes clicks only once the sheet rests.
 * Choosing a frame or closing sets nextScene and starts the slide out; when it has finished,
 * fSwitchScene makes the next scene current and deletes this one.
 */
#include "game/menus/SCENE_CARD_GAME_FRAMES.h"

#include <algorithm>

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_MANAGER.h"
#include "framework/GUI/TC_GUI_WLABEL.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/CORE/TC_KEYS.h"
#include "framework/CORE/TC_LOG.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"
#include "game/shell/SCENE_ROUTES.h"
#include "game/shell/PACK_RULES.h"
#include "game/menus/FRAME_MARKS.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SHARED_FONTS.h"
#include "game/shell/SHARED_SOUNDS.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/TEXTS.h"

using namespace TVK;

BASE_SCENE* newFramesScene() { return new SCENE_CARD_GAME_FRAMES; }

namespace {
constexpr float CLOSE_X = 957, CLOSE_Y = 696;
// The score sheet: one column per frame and one for the pack's total; the tenth
// column is wider, for three balls.
constexpr float SHEET_X = 127, SHEET_COLUMN = 61.8f, SHEET_TENTH_X = 688.2f, SHEET_TOTAL_X = 787;
constexpr float SHEET_HEADING_Y = 652, SHEET_MARK_Y = 669, SHEET_TOTAL_Y = 695;

// Columns 0 to 8 are evenly spaced (column 3: 127 + 61.8 × 3 = 312.4). The wider tenth column sits
// at 688.2 rather than 683.2, and the total at 787.
float fSheetColumnX(int32_t column) {
    if (column == 9) return SHEET_TENTH_X;
    if (column == 10) return SHEET_TOTAL_X;
    return SHEET_X + SHEET_COLUMN * static_cast<float>(column);
}

}  // namespace

SCENE_CARD_GAME_FRAMES::SCENE_CARD_GAME_FRAMES() = default;

// The groups go first, then one image subscription is handed back for each owned sprite that has a
// texture.
SCENE_CARD_GAME_FRAMES::~SCENE_CARD_GAME_FRAMES() {
    fLog("START - ~SCENE_CARD_GAME_FRAMES()");
    upperGroup.reset();
    lowerGroup.reset();
    if (tcRESOURCE_LOADER)
        for (auto& sprite : ownedSprites)
            if (sprite->texture) tcRESOURCE_LOADER->fUnscribeImage(sprite->texture);
    ownedSprites.clear();
}

// Each call makes a new sprite that the scene owns until its destructor.
TC_SPRITE* SCENE_CARD_GAME_FRAMES::fSprite(const std::string& image) {
    TC_TEXTURE* texture = tcGAME ? tcGAME->fGetImage(image) : nullptr;
    ownedSprites.push_back(std::make_unique<TC_SPRITE>(texture));
    fSetAnchor(ownedSprites.back().get(), 1);
    return ownedSprites.back().get();
}

// Frames lie in two rows of five: frame 7 is at x 167 + 174 × 2 = 515, y 456.
float SCENE_CARD_GAME_FRAMES::fFrameX(int32_t frame) { return 167.0f + 174.0f * static_cast<float>(frame % 5); }
float SCENE_CARD_GAME_FRAMES::fFrameY(int32_t frame) { return frame < 5 ? 236.0f : 456.0f; }

// While the sheet rests, the offset is 0 whatever the slide holds.
float SCENE_CARD_GAME_FRAMES::fVisibleOffset() const { return slideState == SLIDE_IDLE ? 0.0f : slide.offset; }

// Every sound is recorded in soundsPlayed before it is played.
void SCENE_CARD_GAME_FRAMES::fPlay(int32_t effectSlot) {
    soundsPlayed.push_back(effectSlot);
    playEffect(effectSlot);
}

// ---------------------------------------------------------------- start

void SCENE_CARD_GAME_FRAMES::fInit() {
    currentSceneKind = SCENE_KIND_FRAMES;
    fLog("Start fInit() - SCENE_CARD_GAME_FRAMES");
    if (tcGAME)
        for (const char* pack : {"", "main_menu/change_player", "levelpacks", "frames_selection",
                                 "frames_selection/buttons", "frames_selection/buttons_10th_frame", "interface",
                                 "interface/backgrounds"})
            tcGAME->fLoadPack(pack);
    // A pack index outside the range is brought to the nearest end, so -1 becomes 0 before it is
    // used in image names and level numbers.
    currentPack = std::clamp(currentPack, 0, PACK_COUNT - 1);
    nextScene = NEXT_NONE;
    fBuild();
    slide.fOpen();
    slideState = SLIDE_ENTERING;
    // The sheet in one line, frames by ";" and balls by ",", so a run can be read back.
    std::string marks, totals;
    // An open frame of 7 and 2 followed by a strike gives "7,2;X,". The tenth frame writes three
    // balls.
    for (int32_t frame = 0; frame < FRAMES; ++frame) {
        if (frame > 0) marks += ";";
        for (int32_t ball = 0; ball < (frame == FRAMES - 1 ? 3 : 2); ++ball)
            marks += (ball > 0 ? "," : "") + utf16ToUtf8(buttonMarks[frame][ball]->fGetText());
    }
    for (int32_t column = 0; column <= FRAMES; ++column)
        totals += (column > 0 ? "," : "") + utf16ToUtf8(sheetTotals[column]->fGetText());
    fLog("score sheet of pack " + std::to_string(currentPack + 1) + ": marks=" + marks + " totals=" + totals);
    fLog("End fInit() - SCENE_CARD_GAME_FRAMES");
}

// Frames 0 to 4 go into the upper group; frames 5 to 9, the close button and the whole sheet go
// into the lower one.
void SCENE_CARD_GAME_FRAMES::fBuild() {
    const std::string number = std::to_string(currentPack + 1);
    background = fSprite("interface/backgrounds " + number + ".png");
    namePlate = fSprite("frames_selection pack_name.png");
    scorePanel = fSprite("frames_selection panel.png");
    upperGroup = std::make_unique<TC_GUI_MANAGER>();
    lowerGroup = std::make_unique<TC_GUI_MANAGER>();

    auto label = [](int32_t id, TC_FONT* font, float x, float y, const std::u16string& text) {
        auto* made = new TC_GUI_WLABEL(id, font, text);
        made->fSetPosition(x, y);
        return made;
    };
    TC_FONT* buttonFont = sharedFont(30, 0);
    // Levels are numbered across packs; frame f of this pack is level first + f.
    const int32_t first = currentPack * FRAMES_PER_PACK;
    for (int32_t frame = 0; frame < FRAMES; ++frame) {
        const bool tenth = frame == FRAMES - 1;
        const std::string image =
            std::string(tenth ? "frames_selection/buttons_10th_frame " : "frames_selection/buttons ") + number + ".png";
        auto* button = new TC_GUI_BUTTON5(ID_FIRST_FRAME + frame, tcGAME ? tcGAME->fGetImage(image) : nullptr);
        button->fSetPosition(fFrameX(frame), fFrameY(frame));
        (frame < 5 ? upperGroup : lowerGroup)->fAdd(button);
        frameButtons[frame] = button;
        // A locked frame's button is disabled, so it sends no click.
        if (getLevelField(currentPlayer, first + frame, FIELD_RESULT) == RESULT_LOCKED) button->fDisable();

        FRAME_RECORD record{};
        for (int32_t field = 0; field < FRAME_FIELDS; ++field)
            record[field] = getLevelField(currentPlayer, first + frame, field);
        const auto marks = frameMarks(record, tenth);
        // Children are placed relative to their button. The tenth button holds three marks at -53,
        // -11 and 32 in place of two at -43 and 23.
        button->fAddChild(label(ID_FIRST_NUMBER + frame, buttonFont, 51, -65, numberToText(frame + 1)));
        buttonMarks[frame][0] = label(ID_FIRST_MARK1 + frame, buttonFont, tenth ? -53 : -43, 78, marks[0]);
        buttonMarks[frame][1] = label(ID_FIRST_MARK2 + frame, buttonFont, tenth ? -11 : 23, 78, marks[1]);
        button->fAddChild(buttonMarks[frame][0]);
        button->fAddChild(buttonMarks[frame][1]);
        if (tenth) {
            buttonMarks[frame][2] = label(ID_MARK3, buttonFont, 32, 78, marks[2]);
            button->fAddChild(buttonMarks[frame][2]);
        }
        // The sheet's marks, in the column of the frame.
        const float column = fSheetColumnX(frame);
        // The sheet marks are made here but added to the lower group only after the headings and
        // totals.
        sheetMarks[frame][0] =
            label(ID_FIRST_SHEET_MARK1 + frame, sharedFont(14, 0), column + (tenth ? -17 : -13), SHEET_MARK_Y, marks[0]);
        sheetMarks[frame][1] =
            label(ID_FIRST_SHEET_MARK2 + frame, sharedFont(14, 0), column + (tenth ? 6 : 11), SHEET_MARK_Y, marks[1]);
        if (tenth) sheetMarks[frame][2] = label(ID_SHEET_MARK3, sharedFont(14, 0), 714.2f, SHEET_MARK_Y, marks[2]);
    }

    auto* close = new TC_GUI_BUTTON5(ID_CLOSE, tcGAME ? tcGAME->fGetImage("interface button_close.png") : nullptr);
    close->fSetPosition(CLOSE_X, CLOSE_Y);
    lowerGroup->fAdd(close);
    // One focus runs over both halves of the sheet; Escape closes it.
    upperGroup->fJoinKeys(lowerGroup.get());
    upperGroup->fSetBackId(ID_CLOSE);
    packName = label(ID_PACK_NAME, sharedFont(33, 0), 512, 74, lineBreaks(getText("pack" + number + "_name")));
    upperGroup->fAdd(packName);

    // The loop runs over eleven columns: ten frames, then the total, which comes from getPackTotal
    // instead of a frame's FIELD_SCORE. The totals of columns 0 to 8 sit 2 pixels left of their
    // heading.
    for (int32_t column = 0; column <= FRAMES; ++column) {
        const bool total = column == FRAMES;
        const float x = fSheetColumnX(column);
        lowerGroup->fAdd(label(ID_FIRST_HEADING + column, sharedFont(18, 0), x, SHEET_HEADING_Y,
                               total ? getText("total") : numberToText(column + 1)));
        // Every frame's running total is written, played or not (its stored value).
        const int32_t value = total ? getPackTotal(currentPack) : getLevelField(currentPlayer, first + column, FIELD_SCORE);
        sheetTotals[column] =
            label(ID_FIRST_TOTAL + column, sharedFont(18, 0), column < 9 ? x - 2 : x, SHEET_TOTAL_Y, numberToText(value));
        lowerGroup->fAdd(sheetTotals[column]);
    }
    for (int32_t frame = 0; frame < FRAMES; ++frame) {
        lowerGroup->fAdd(sheetMarks[frame][0]);
        lowerGroup->fAdd(sheetMarks[frame][1]);
    }
    // Only the tenth frame has a third sheet mark.
    lowerGroup->fAdd(sheetMarks[FRAMES - 1][2]);
}

// ---------------------------------------------------------------- update

void SCENE_CARD_GAME_FRAMES::fUpdate() {
    // The step is one update at the measured rate: 60 gives about 0.0167 s. A rate of 0 or 1 gives
    // a step of 0, so the slide waits instead of jumping.
    const int32_t rate = tcGAME ? tcGAME->measuredUpdateRate : 0;
    frameStep = rate > 0 ? 1.0f / static_cast<float>(rate) : 0.0f;
    if (frameStep > 0.5f) frameStep = 0;

    // When the slide has finished, an entering sheet comes to rest and a leaving one switches
    // scene. The immediate return matters, because fSwitchScene deletes this scene.
    if (slideState != SLIDE_IDLE && slide.fAdvance(frameStep)) {
        if (slideState == SLIDE_ENTERING) {
            slideState = SLIDE_IDLE;
        } else {
            fSwitchScene();
            return;
        }
    }
    const float o = fVisibleOffset();
    upperGroup->fSetPosition(0, -o);
    // The two halves part vertically as the offset grows.
    lowerGroup->fSetPosition(0, o);

    // One event per group and update; only a resting sheet takes clicks.
    TS_GUI_EVENT* upper = upperGroup->fUpdate();
    // Both groups are updated even while sliding, but their events are dropped unless the sheet
    // rests.
    TS_GUI_EVENT* lower = lowerGroup->fUpdate();
    if (slideState != SLIDE_IDLE) return;
    for (TS_GUI_EVENT* event : {upper, lower}) {
        if (!event || event->code != GUI_EVENT::CLICK) continue;
        // Frame button ids are contiguous, so ID_FIRST_FRAME + 4 selects frame 4.
        if (event->id >= ID_FIRST_FRAME && event->id < ID_FIRST_FRAME + FRAMES) {
            fChooseFrame(event->id - ID_FIRST_FRAME);
            return;
        }
        if (event->id == ID_CLOSE) {
            fPlay(SOUND_BUTTON_CLICK);
            fLeave(NEXT_LEVEL_PACKS);
            return;
        }
    }
}

void SCENE_CARD_GAME_FRAMES::fChooseFrame(int32_t frame) {
    fPlay(SOUND_BUTTON_CLICK);
    currentLevel = currentPack * FRAMES_PER_PACK + frame;
    fLog("frame chosen: " + std::to_string(frame + 1));
    fLeave(NEXT_LEVEL);
}

void SCENE_CARD_GAME_FRAMES::fLeave(int32_t next) {
    // nextScene is stored as a float; fSwitchScene and fDraw cast it back.
    nextScene = static_cast<float>(next);
    slideState = SLIDE_LEAVING;
    slide.fClose();
    fPlay(SOUND_GUI_FLY);
}

// NEXT_LEVEL leads to the chosen level and NEXT_LEVEL_PACKS to the level packs; any other value
// leads to the main menu.
void SCENE_CARD_GAME_FRAMES::fSwitchScene() {
    const int32_t next = static_cast<int32_t>(nextScene);
    fLog("nextScene: " + std::to_string(next));
    BASE_SCENE* successor = nullptr;
    if (next == NEXT_LEVEL) successor = newChosenLevelScene();
    else if (next == NEXT_LEVEL_PACKS) successor = newLevelPacksScene();
    else successor = newMainMenuScene();
    switchScene(successor);
    delete this;  // the successor is current; nothing of this scene may be touched
}

void SCENE_CARD_GAME_FRAMES::fOnKeyDown(int code) {
    // In cheat mode 'O' goes to the main menu at once, with no slide, asking for the sandbox
    // toggle; nothing runs after fSwitchScene, which deletes this scene.
    if (code == 'O' && cheatMode) {
        sandboxToggleRequest = true;
        nextScene = NEXT_MAIN_MENU;
        fSwitchScene();
    }
}

// ---------------------------------------------------------------- drawing

void SCENE_CARD_GAME_FRAMES::fDraw() {
    const float o = fVisibleOffset();
    // The background fades only when leaving for the level packs: full at offset 0 and gone at
    // SLIDE_DISTANCE; halfway gives 127.5, cast to 127.
    const bool fading = slideState == SLIDE_LEAVING && static_cast<int32_t>(nextScene) == NEXT_LEVEL_PACKS;
    const float alpha = fading ? std::max(0.0f, 1.0f - slide.offset / SLIDE_DISTANCE) * 255.0f : 255.0f;
    // The alpha goes into the top byte over white.
    fSetColor(background, (static_cast<uint32_t>(alpha) << 24) | 0xFFFFFFu);
    fSetPosition(background, 0, 0);
    fDrawWorld(background);
    // The name plate rises and the score panel sinks by the same offset as their groups.
    fSetPosition(namePlate, 326, 28 - o);
    fSetPosition(scorePanel, 82, 602 + o);
    fDrawWorld(namePlate);
    fDrawWorld(scorePanel);
    upperGroup->fSetPosition(0, -o);
    lowerGroup->fSetPosition(0, o);
    upperGroup->fDraw();
    lowerGroup->fDraw();
}
