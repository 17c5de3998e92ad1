#pragma once
// The level editor: the designers' tool that lays out a level's cards on a
// 1280 x 768 screen (the level's 1024-pixel play area on the left, the property
// panels on the right) and writes the level file the game reads. Reached from a
// level with Space in debug mode; Space saves and goes back to the level.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/editor/EDITOR_CLIPBOARDS.h"
#include "game/editor/EDITOR_FIELD.h"
#include "game/editor/EDITOR_PANELS.h"
#include "game/editor/EDITOR_SHAPES.h"
#include "game/shell/BASE_SCENE.h"

namespace TVK {
class TC_SPRITE;
}

// What the unsaved-data prompt guards.
enum EDITOR_PENDING : int32_t { EDITOR_PENDING_NONE = 0, EDITOR_PENDING_LEFT, EDITOR_PENDING_RIGHT, EDITOR_PENDING_PASTE_LEVEL };

class SCENE_CARD_GAME_EDITOR : public BASE_SCENE {
public:
    // The editor may lay out levels beyond the game's 120 (for packs to come).
    static constexpr int32_t LAST_EDITOR_LEVEL = 199;
    static constexpr int32_t SCREEN_WIDTH = 1280, SCREEN_HEIGHT = 768;

    SCENE_CARD_GAME_EDITOR();
    ~SCENE_CARD_GAME_EDITOR() override;

    void fInit() override;
    void fUpdate() override;
    void fDraw() override;
    void fOnMouseMove() override;
    void fOnKeyDown(int code) override;
    void fOnKeyUp(int code) override;

    // Reads "Levels/Level_" + index + ".xml" into the field (empty when missing;
    // what a broken file holds before its fault, with a log line).
    void loadLevel(int32_t index);
    // Writes the level under currentLevel. False (logged, still unsaved) when the
    // file could not be written; the old file is then untouched.
    bool saveLevel();

    EDITOR_FIELD field;
    LINE_OF_CARDS line;
    EDITOR_CLIPBOARDS clipboards;
    EDITOR_PANELS panels;
    pugi::xml_document levelDocument;

    bool chooserOpen = false;
    bool placementArmed = false;
    bool promptShown = false;
    int32_t pendingAction = EDITOR_PENDING_NONE;
    bool dragging = false, rotating = false, shiftHeld = false, tHeld = false;
    bool lineMode = false, zHeld = false, xHeld = false;
    // W, A, S, D held.
    std::array<bool, 4> moveKeys{};
    int32_t currentBack = 2;  // back 1-12 of random cards
    float rotationReference = 0;

private:
    void fBuildImages();
    void fHandleWidget(int32_t id);
    void fLeftPress();
    void fAnswerPrompt(int32_t id);
    void fRunPending(int32_t action);
    void fStepLevel(int32_t direction);
    void fRequestStep(int32_t action);
    void fRefreshCardPanel();
    void fShowLevelFields();
    void fReadLevelBoxes();
    void fSetProperties();
    void fAfterSelection();
    void fLeaveToLevel();
    void fDrawCards();
    void fDrawChooser();
    void fDrawTexts();
    int32_t fChooserFaceAt(float x, float y) const;
    bool fNearWidget(int32_t id, float x, float y);
    float fStep() const;

    int32_t rotationCount = 0;
    std::vector<std::unique_ptr<TVK::TC_SPRITE>> ownedSprites;
    TVK::TC_SPRITE* fSprite(const std::string& image, int anchor);
    TVK::TC_SPRITE* background = nullptr;
    std::array<TVK::TC_SPRITE*, 52> faces{};
    std::array<TVK::TC_SPRITE*, 52> pinFaces{};
    std::array<TVK::TC_SPRITE*, 12> backs{};
};
