/*
 * The level-editor scene. fInit loads the image packs, builds the panels and sprites, and loads
 * currentLevel's file into the field. Each frame, fUpdate applies held-key moves, passes a panel
 * click to fHandleWidget, drags or rotates the primary card and drives the line of cards. fDraw
 * shows either the 52-face value chooser or the background, the cards layer by layer and the
 * panels, and then the texts. Level data passes through levelDocument, which loadLevel fills, the
 * field reads, and copy and preview rebuild from the field. The four level boxes reach
 * field.levelFields only through fReadLevelBoxes. Moving away from unsaved work goes through a
 * YES/NO/CANCEL prompt that holds the pending action until it is answered.
 */
#include "game/editor/SCENE_CARD_GAME_EDITOR.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "framework/GUI/TC_GUI_MANAGER.h"
#include "framework/PRIMITIVES/TC_FONT.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "framework/CORE/TC_LOG.h"
#include "framework/CORE/TC_REGULAR_FILE.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"
#include "game/shell/SCENE_ROUTES.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/SHARED_FONTS.h"
#include "game/shell/SHELL_STATE.h"

using namespace TVK;

namespace {
// The suit is i / 13 and the file rank is i % 13 + 2. For example, i = 14 gives "clubs 3.png".
constexpr const char* SUIT_ROWS[4] = {"diamonds", "clubs", "spades", "hearts"};
constexpr uint32_t GREY = 0xFF444444, BLACK = 0xFF000000;

// A null sprite is skipped. Alpha goes in the top colour byte with white RGB, so alpha 200 gives
// 0xC8FFFFFF and the image keeps its own colours.
void place(TC_SPRITE* sprite, float x, float y, float angle, uint8_t alpha) {
    if (!sprite) return;
    sprite->transform->position = TS_VEC3{x, y, 0};
    sprite->transform->rotation.z = angle;
    fSetColor(sprite, (static_cast<uint32_t>(alpha) << 24) | 0x00FFFFFF);
    fDrawWorld(sprite);
}

// alignment 0 centres the text on (x, y); 7 starts it there, centred vertically.
void print(TC_FONT* font, float x, float y, const std::u16string& text, int alignment = 0) {
    if (!font) return;
    // Alignment is part of the shared font's state, so it is restored for the font's other users.
    const int saved = font->alignment;
    font->alignment = alignment;
    font->fDrawTextW(x, y, text.c_str());
    font->alignment = saved;
}
void printCentred(TC_FONT* font, float x, float y, const std::u16string& text) { print(font, x, y, text, 0); }

// A card's layer is written along its top edge, starting right of the corner index
// (which says what card it is) and running over the pips, so even "Z: -100" leaves
// the index readable.
constexpr float LAYER_LABEL_LEFT = 23, LAYER_LABEL_DOWN = 15;
// The layer filter's note heads the panel strip, above both panels' first widgets.
constexpr float CURRENT_LAYER_X = 1125, CURRENT_LAYER_Y = 14;

std::u16string wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The integer a box holds: its decimal prefix, 0 when there is none.
int32_t decimalPrefix(const std::string& text) { return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10)); }

// Falls back to windowed mode when no player slot is valid.
bool playerFullscreen() {
    return numberOfPlayers > 0 && currentPlayer >= 0 && currentPlayer < numberOfPlayers && players[currentPlayer].isFullscreen;
}
}  // namespace

// The caller must run fInit before the scene is used.
BASE_SCENE* newEditorScene() { return new SCENE_CARD_GAME_EDITOR; }

SCENE_CARD_GAME_EDITOR::SCENE_CARD_GAME_EDITOR() = default;

// The panels' manager is released first. Then the texture of every owned sprite is unsubscribed
// once, matching the one fGetImage that fSprite made for it.
SCENE_CARD_GAME_EDITOR::~SCENE_CARD_GAME_EDITOR() {
    fLog("START ~SCENE_CARD_GAME_EDITOR()");
    panels.manager.reset();
    if (tcRESOURCE_LOADER)
        for (auto& sprite : ownedSprites)
            if (sprite->texture) tcRESOURCE_LOADER->fUnscribeImage(sprite->texture);
    ownedSprites.clear();
}

// A sprite is made even when the texture is null. The scene owns every sprite made here, which
// fixes how long it lives.
TC_SPRITE* SCENE_CARD_GAME_EDITOR::fSprite(const std::string& image, int anchor) {
    TC_TEXTURE* texture = tcGAME ? tcGAME->fGetImage(image) : nullptr;
    ownedSprites.push_back(std::make_unique<TC_SPRITE>(texture));
    fSetAnchor(ownedSprites.back().get(), anchor);
    return ownedSprites.back().get();
}

// This is seconds per update. It is 0 until a rate has been measured, which stops key moves, card
// rotation and line turning.
float SCENE_CARD_GAME_EDITOR::fStep() const {
    if (!tcGAME || tcGAME->measuredUpdateRate <= 0) return 0;
    return 1.0f / static_cast<float>(tcGAME->measuredUpdateRate);
}

void SCENE_CARD_GAME_EDITOR::fInit() {
    fLog("START INIT! --- SCENE_CARD_GAME_EDITOR");
    currentSceneKind = SCENE_KIND_EDITOR;
    if (tcRENDER) tcRENDER->clearColor = GREY;
    if (tcGAME) fSetDisplayMode(tcGAME, SCREEN_WIDTH, SCREEN_HEIGHT, playerFullscreen());
    if (tcGAME) {
        tcGAME->fLoadPack("");
        for (const char* pack : {"cards", "interface/backgrounds", "cards/editor"}) tcGAME->fLoadPack(pack);
        for (const char* set : {"cards/editor/cards", "cards/editor/special_cards"}) {
            tcGAME->fLoadPack(set);
            for (const char* sub : {"diamonds", "clubs", "hearts", "spades", "back"})
                tcGAME->fLoadPack(std::string(set) + "/" + sub);
        }
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    chooserOpen = placementArmed = promptShown = false;
    pendingAction = EDITOR_PENDING_NONE;
    currentBack = 2;
    field.layerFilter = LAYER_FILTER_ALL;
    field.specialCount = 0;
    field.levelFields = LEVEL_FILE_ROOT{};
    field.unsaved = false;

    // The panels must exist before fShowLevelFields and loadLevel, because setBoxText does nothing
    // on boxes not yet made. fBuildImages sets the card size before the level is loaded.
    panels.build();
    fBuildImages();
    fShowLevelFields();
    loadLevel(currentLevel);
    fLog("END INIT! - SCENE_CARD_GAME_EDITOR");
}

void SCENE_CARD_GAME_EDITOR::fBuildImages() {
    // Example: currentPack -1 clamps to 0 and gives "backgrounds 1.png", and packs beyond 11 give
    // 12.
    const int32_t packNumber = std::clamp(currentPack, 0, 11) + 1;
    background = fSprite("interface/backgrounds " + std::to_string(packNumber) + ".png", 1);
    for (int32_t i = 0; i < 52; ++i) {
        const std::string name = std::string(SUIT_ROWS[i / 13]) + " " + std::to_string(i % 13 + 2) + ".png";
        faces[i] = fSprite("cards/editor/cards/" + name, 0);
        pinFaces[i] = fSprite("cards/editor/special_cards/" + name, 0);
    }
    // Back files 1-12 are stored at indexes 0-11.
    for (int32_t k = 0; k < 12; ++k) backs[k] = fSprite("cards/editor/cards/back " + std::to_string(k + 1) + ".png", 0);
    // The face image's size is the card size of every editor rule; a missing image
    // (the loader's small placeholder) must not shrink the cards to nothing.
    if (faces[0] && faces[0]->textureWidth > 16 && faces[0]->textureHeight > 16) {
        field.faceWidth = static_cast<float>(faces[0]->textureWidth);
        field.faceHeight = static_cast<float>(faces[0]->textureHeight);
    }
}

// ---- levels --------------------------------------------------------------------------------------

void SCENE_CARD_GAME_EDITOR::loadLevel(int32_t index) {
    const std::string path = levelFileName(index);
    // The document is emptied before reading, so a missing or unreadable file gives an empty
    // level.
    levelDocument.reset();
    std::vector<uint8_t> bytes;
    std::string reason;
    const FILE_READ read = fReadRegularFile(path, LEVEL_FILE_BYTE_LIMIT, bytes, &reason);
    if (read != FILE_READ_OK) {
        fLog("editor: " + path + (read == FILE_READ_MISSING ? " does not exist" : " cannot be read (" + reason + ")") +
             "; an empty level");
    } else {
        const pugi::xml_parse_result result = levelDocument.load_buffer(bytes.data(), bytes.size());
        // A broken file keeps what was read before the fault; it is written over
        // only when the designer saves.
        if (!result) {
            fLog("editor: " + path + " is not a readable level (" + result.description() + " at offset " +
                 std::to_string(result.offset) + "); the cards read before the fault are shown");
            // The card the fault cut off may lack its position; it is left out
            // rather than shown in the corner.
            pugi::xml_node level = levelDocument.child("level");
            // The next sibling is fetched before any removal, so the walk continues even after the
            // current card is taken out.
            for (pugi::xml_node card = level.child("card"); card;) {
                pugi::xml_node next = card.next_sibling("card");
                if (!card.attribute("x") || !card.attribute("y")) {
                    fLog("editor: a card cut off by the fault is left out");
                    level.remove_child(card);
                }
                card = next;
            }
        }
    }
    // The line's slot numbers belong to the old layout, so the line ends and its buttons are
    // parked.
    line.reset();
    panels.parkLineButtons();
    field.loadDocument(levelDocument);
    fLog("editor: level " + std::to_string(index) + " loaded with " + std::to_string(field.onTableCount()) + " cards");
    fShowLevelFields();
    panels.showLevelPanel();
}

// The boxes are read first so that typed level numbers are saved. unsaved is cleared only when
// writeLevel reports 1.
bool SCENE_CARD_GAME_EDITOR::saveLevel() {
    fReadLevelBoxes();
    const std::string path = levelFileName(currentLevel);
    if (writeLevel(path, currentLevel, field.cards, field.levelFields, levelDocument) != 1) {
        fLog("editor: level " + std::to_string(currentLevel) + " is NOT saved");
        return false;
    }
    field.unsaved = false;
    fLog("editor: level " + std::to_string(currentLevel) + " saved to " + path);
    return true;
}

void SCENE_CARD_GAME_EDITOR::fStepLevel(int32_t direction) {
    // Example: at level 3, stepping left with T held goes to clamp(-7) = 0.
    const int32_t step = tHeld ? 10 : 1;
    currentLevel = std::clamp(currentLevel + direction * step, 0, LAST_EDITOR_LEVEL);
    loadLevel(currentLevel);
}

// With unsaved work the action waits for the prompt; otherwise it runs at once. In both cases the
// filter is cleared, the selection dropped and the level panel shown.
void SCENE_CARD_GAME_EDITOR::fRequestStep(int32_t action) {
    if (field.unsaved) {
        promptShown = true;
        pendingAction = action;
        panels.showPrompt(true);
    } else {
        fRunPending(action);
    }
    field.layerFilter = LAYER_FILTER_ALL;
    field.dropSelection();
    panels.showLevelPanel();
}

// Any other action, EDITOR_PENDING_NONE included, does nothing.
void SCENE_CARD_GAME_EDITOR::fRunPending(int32_t action) {
    if (action == EDITOR_PENDING_LEFT) fStepLevel(-1);
    else if (action == EDITOR_PENDING_RIGHT) fStepLevel(1);
    else if (action == EDITOR_PENDING_PASTE_LEVEL) {
        line.reset();
        panels.parkLineButtons();
        clipboards.pasteLevel(field, levelDocument);
        fShowLevelFields();
        panels.showLevelPanel();
    }
}

// The pending action is taken and cleared before anything runs. NO runs it without saving, which
// discards the edits.
void SCENE_CARD_GAME_EDITOR::fAnswerPrompt(int32_t id) {
    const int32_t action = pendingAction;
    promptShown = false;
    pendingAction = EDITOR_PENDING_NONE;
    panels.showPrompt(false);
    if (id == EW_CANCEL) return;
    // A failed save keeps the layout here rather than loading over it.
    if (id == EW_YES && !saveLevel()) return;
    fRunPending(action);
}

// Leaving needs a successful save. After switchScene the scene deletes itself, so no member may be
// touched after the final line.
void SCENE_CARD_GAME_EDITOR::fLeaveToLevel() {
    if (!saveLevel()) {
        fLog("editor: the level could not be saved; staying in the editor");
        return;
    }
    if (tcRENDER) tcRENDER->clearColor = BLACK;
    if (tcGAME) fSetDisplayMode(tcGAME, 1024, 768, playerFullscreen());
    // The game plays only its own 120 levels; a layout saved beyond them stays on
    // disk and the level shown is the last one.
    if (currentLevel >= LEVEL_COUNT) {
        fLog("editor: level " + std::to_string(currentLevel) + " is beyond the game's levels; level " +
             std::to_string(LEVEL_COUNT - 1) + " is played");
        currentLevel = LEVEL_COUNT - 1;
    }
    // Example: level 57 is in pack 5.
    currentPack = currentLevel / 10;
    switchScene(newEditedLevelScene());
    delete this;
}

// ---- panels --------------------------------------------------------------------------------------

void SCENE_CARD_GAME_EDITOR::fShowLevelFields() {
    const LEVEL_FILE_ROOT& f = field.levelFields;
    panels.setBoxText(BOX_TURNOVERS, std::to_string(f.numberOfTurnovers));
    panels.setBoxText(BOX_STOCK, std::to_string(f.numberOfCardsInStockPile));
    panels.setBoxText(BOX_PILES, std::to_string(f.numberOfReservePiles));
    panels.setBoxText(BOX_BONUS, std::to_string(f.numberOfBonusCards));
}

// An empty box keeps the old value. "12abc" gives 12 and "abc" gives 0.
void SCENE_CARD_GAME_EDITOR::fReadLevelBoxes() {
    LEVEL_FILE_ROOT& f = field.levelFields;
    const std::pair<int32_t, int32_t*> boxes[] = {{BOX_TURNOVERS, &f.numberOfTurnovers},
                                                 {BOX_STOCK, &f.numberOfCardsInStockPile},
                                                 {BOX_PILES, &f.numberOfReservePiles},
                                                 {BOX_BONUS, &f.numberOfBonusCards}};
    for (const auto& [box, value] : boxes) {
        const std::string text = panels.boxText(box);
        if (!text.empty()) *value = decimalPrefix(text);
    }
}

// This relies on the selection holding at least one card whenever primary is 0 or more. A box is
// left blank when the selected cards differ in that value. Angles show in whole degrees truncated,
// so 0.5 radians shows as 28.
void SCENE_CARD_GAME_EDITOR::fRefreshCardPanel() {
    if (field.primary < 0) return;
    const std::vector<int32_t> selected = field.selection();
    auto valueOf = [this](int32_t slot, int32_t box) {
        const CARD& card = field.cards[slot];
        switch (box) {
            case BOX_X: return static_cast<int32_t>(card.x);
            case BOX_Y: return static_cast<int32_t>(card.y);
            case BOX_ANGLE: return static_cast<int32_t>(card.angle * 57.295776f);
            default: return card.zLayer;
        }
    };
    for (int32_t box = BOX_X; box <= BOX_LAYER; ++box) {
        const int32_t first = valueOf(selected[0], box);
        bool same = true;
        for (int32_t slot : selected) same = same && valueOf(slot, box) == first;
        panels.setBoxText(box, same ? std::to_string(first) : std::string());
    }
}

void SCENE_CARD_GAME_EDITOR::fAfterSelection() {
    if (field.primary >= 0) {
        panels.showCardPanel();
        fRefreshCardPanel();
    } else {
        panels.showLevelPanel();
    }
}

// A blank box, such as one left blank by a mixed selection, keeps each card's own value. Layer
// values are clamped to each card's zMin..zMax.
void SCENE_CARD_GAME_EDITOR::fSetProperties() {
    if (field.primary < 0) return;
    fLog("Set properties: X=" + panels.boxText(BOX_X) + " Y=" + panels.boxText(BOX_Y) + " Angle=" +
         panels.boxText(BOX_ANGLE) + " Layer=" + panels.boxText(BOX_LAYER) + " cards=" +
         std::to_string(field.selectedCount()));
    for (int32_t box = BOX_X; box <= BOX_LAYER; ++box) {
        const std::string text = panels.boxText(box);
        if (text.empty()) continue;
        const int32_t value = decimalPrefix(text);
        for (int32_t slot : field.selection()) {
            CARD& card = field.cards[slot];
            if (box == BOX_X) card.x = static_cast<float>(value);
            else if (box == BOX_Y) card.y = static_cast<float>(value);
            else if (box == BOX_ANGLE) card.angle = static_cast<float>(value) * 0.017453292f;
            else card.zLayer = std::clamp(value, card.zMin, card.zMax);
        }
        field.unsaved = true;
    }
}

void SCENE_CARD_GAME_EDITOR::fHandleWidget(int32_t id) {
    switch (id) {
        // This only arms placement; the card is added by a later press.
        case EW_ADD_CARD: placementArmed = true; break;
        case EW_CLEAR:
            field.clear();
            line.reset();
            panels.parkLineButtons();
            panels.showLevelPanel();
            break;
        case EW_SAVE: saveLevel(); break;
        case EW_LOAD: loadLevel(currentLevel); break;
        case EW_COPY_LEVEL:
            fReadLevelBoxes();
            // The clipboard gets the current layout and boxes, not the file on disk.
            field.buildDocument(levelDocument, currentLevel);
            clipboards.copyLevel(levelDocument);
            break;
        case EW_PASTE_LEVEL:
            // Pasting a level always asks, even when nothing is unsaved.
            promptShown = true;
            pendingAction = EDITOR_PENDING_PASTE_LEVEL;
            panels.showPrompt(true);
            break;
        case EW_COPY_SELECTED: clipboards.copySelected(field); break;
        case EW_PASTE_SELECTED:
            clipboards.pasteSelected(field);
            field.unsaved = true;
            fAfterSelection();
            break;
        case EW_YES: case EW_NO: case EW_CANCEL: fAnswerPrompt(id); break;
        case EW_CIRCLE: circleOfCards(field); fRefreshCardPanel(); break;
        case EW_SQUARE: squareOfCards(field); fRefreshCardPanel(); break;
        case EW_LINES: linesOfCards(field); fRefreshCardPanel(); break;
        case EW_ALL_LAYERS: field.layerFilter = LAYER_FILTER_ALL; break;
        case EW_PLUS: line.lengthen(field); break;
        case EW_MINUS: line.shorten(field); break;
        case EW_SET_VALUE:
            if (field.primary >= 0) {
                chooserOpen = true;
                fLog("editor: value chooser for card " + std::to_string(field.primary));
            }
            break;
        case EW_SET_PROPERTIES: fSetProperties(); fRefreshCardPanel(); break;
        case EW_FRONT: case EW_BACK:
            for (int32_t slot : field.selection()) {
                if (id == EW_FRONT) field.bringToFront(slot);
                else field.bringToBack(slot);
            }
            // The level is marked unsaved only when something is selected.
            if (field.primary >= 0) field.unsaved = true;
            fRefreshCardPanel();
            break;
        case EW_PREVIEW:
            // The layout as the file would hold it, read straight back.
            fReadLevelBoxes();
            field.buildDocument(levelDocument, currentLevel);
            {
                // The round trip through the file format is not an edit, so the unsaved flag is
                // kept.
                const bool unsaved = field.unsaved;
                field.loadDocument(levelDocument);
                field.unsaved = unsaved;
            }
            panels.showLevelPanel();
            break;
        // Backs cycle through 1-12 and wrap, so 1 goes back to 12.
        case EW_PREVIOUS_BACK: currentBack = currentBack == 1 ? 12 : currentBack - 1; break;
        case EW_NEXT_BACK: currentBack = currentBack == 12 ? 1 : currentBack + 1; break;
        default: break;
    }
}

// ---- update --------------------------------------------------------------------------------------

void SCENE_CARD_GAME_EDITOR::fUpdate() {
    const float step = fStep();
    const float mouseX = tcINPUT ? static_cast<float>(tcINPUT->mouse.position.x) : 0.0f;
    const float mouseY = tcINPUT ? static_cast<float>(tcINPUT->mouse.position.y) : 0.0f;
    const int32_t rate = tcGAME ? tcGAME->measuredUpdateRate : 0;

    // About every third of a second (21 updates at a rate of 60), the rotation reference is reset
    // to the current mouse x. Rotation speed then follows recent mouse movement rather than the
    // total offset.
    if (++rotationCount > rate / 3) {
        rotationCount = 0;
        rotationReference = mouseX;
    }

    if (!chooserOpen) {
        const bool moving = moveKeys[0] || moveKeys[1] || moveKeys[2] || moveKeys[3];
        if (moving) {
            // This is 20 pixels per second, or about 0.33 pixels per update at a rate of 60.
            const float distance = 20.0f * step;
            float dx = 0, dy = 0;
            if (moveKeys[0]) dy -= distance;
            if (moveKeys[1]) dx -= distance;
            if (moveKeys[2]) dy += distance;
            if (moveKeys[3]) dx += distance;
            field.stepMove(dx, dy);
            fRefreshCardPanel();
        }
        // Only CLICK events are acted on, and none while the chooser is open.
        if (TS_GUI_EVENT* event = panels.update(); event && event->code == GUI_EVENT::CLICK) {
            fHandleWidget(event->id);
        }
        // No drag with Shift held, outside the play area or while a line is being drawn. The grab
        // offset keeps the card's point under the mouse.
        if (dragging && !shiftHeld && field.primary >= 0 && field.inPlayArea(mouseX) &&
            line.state != LINE_OF_CARDS::DRAWING) {
            CARD& card = field.cards[field.primary];
            const float x = mouseX + field.grabX, y = mouseY + field.grabY;
            if (card.x != x || card.y != y) {
                card.x = x;
                card.y = y;
                field.unsaved = true;
                fRefreshCardPanel();
            }
        }
    }

    if (rotating && field.primary >= 0) {
        if (rotationReference == 0) rotationReference = mouseX;
        // Example: at a rate of 60 with the mouse 40 pixels right of the reference, the card turns
        // 1/60 * 1.875 * 40 = 1.25 degrees per update. A reference of 0 is treated as unset.
        const float degrees = step * 1.5f * (mouseX - rotationReference) * 1.25f;
        if (degrees != 0) {
            field.cards[field.primary].angle += degrees * 0.017453292f;
            field.unsaved = true;
            fRefreshCardPanel();
        }
    }

    if (line.state == LINE_OF_CARDS::DRAWING) line.follow(field, mouseX, mouseY);
    // The line turns only when exactly one of Z and X is held, at 200 degrees per second.
    if (line.active() && !chooserOpen && zHeld != xHeld) line.turn(field, (zHeld ? -200.0f : 200.0f) * step);
}

// ---- draw ----------------------------------------------------------------------------------------

void SCENE_CARD_GAME_EDITOR::fDrawCards() {
    TC_FONT* layerFont = sharedFont(18, 1);
    const float w = field.faceWidth, h = field.faceHeight;
    // Drawing from the bottom layer up puts higher layers on top, and a set filter shows only its
    // own layer.
    for (int32_t layer = LAYER_BOTTOM; layer <= LAYER_TOP; ++layer) {
        if (field.filtered() && layer != field.layerFilter) continue;
        for (const CARD& card : field.cards) {
            if (card.onTable != 1 || card.zLayer != layer) continue;
            TC_SPRITE* sprite;
            // Ids outside 0-51 draw a back. Special cards use backs[3], and the rest use
            // currentBack: a value of 2 gives backs[1].
            if (card.id >= 0 && card.id <= 51) sprite = card.isSpecial ? pinFaces[card.id] : faces[card.id];
            else sprite = backs[card.isSpecial ? 3 : std::clamp(currentBack, 1, 12) - 1];
            place(sprite, card.x, card.y, card.angle, card.colour[3]);
            print(layerFont, card.x - w / 2 + LAYER_LABEL_LEFT, card.y - h / 2 + LAYER_LABEL_DOWN,
                  u"Z: " + wide(std::to_string(card.zLayer)), 7);
        }
    }
}

void SCENE_CARD_GAME_EDITOR::fDrawChooser() {
    const bool pins = field.primary >= 0 && field.cards[field.primary].isSpecial;
    const float w = field.faceWidth, h = field.faceHeight;
    const int32_t under = tcINPUT ? fChooserFaceAt(static_cast<float>(tcINPUT->mouse.position.x),
                                                   static_cast<float>(tcINPUT->mouse.position.y))
                                  : -1;
    // This is a 13 by 4 grid of face-sized cells centred on their cells. The card under the mouse
    // is opaque and the others are drawn at alpha 200.
    for (int32_t i = 0; i < 52; ++i)
        place(pins ? pinFaces[i] : faces[i], w * static_cast<float>(i % 13) + w / 2, h * static_cast<float>(i / 13) + h / 2, 0,
              i == under ? 255 : 200);
}

void SCENE_CARD_GAME_EDITOR::fDrawTexts() {
    TC_FONT* font = sharedFont(20, 2);
    const int32_t onTable = field.onTableCount();
    // Levels are shown counting from 1.
    printCentred(font, 100, 690, wide("Level: " + std::to_string(currentLevel + 1) + "/" + std::to_string(LAST_EDITOR_LEVEL + 1)));
    printCentred(font, 140, 580, wide("Cards from play area: " + std::to_string(onTable)));
    // Example: 110 cards on the table make 2 batches.
    printCentred(font, 140, 605, wide("Batches from play area: " + std::to_string(onTable / 52)));
    printCentred(font, 120, 630, wide("Special cards: " + std::to_string(field.specialCount)));
    printCentred(font, 120, 655, wide("Selected cards: " + std::to_string(field.selectedCount())));
    if (promptShown) printCentred(font, 480, 635, u"You have unsaved data. Do you want to save it?");
    if (!chooserOpen) {
        if (field.filtered())
            printCentred(font, CURRENT_LAYER_X, CURRENT_LAYER_Y, wide("Current layer: " + std::to_string(field.layerFilter)));
        if (placementArmed) printCentred(font, 512, 635, u"Choose place on screen to add new card...");
    }
    if (lineMode) printCentred(font, 880, 660, u"LINE OF CARDS MODE ON");
}

// The chooser replaces the table and the panels, but the texts are drawn in both cases.
void SCENE_CARD_GAME_EDITOR::fDraw() {
    if (chooserOpen) {
        fDrawChooser();
    } else {
        place(background, 0, 0, 0, 255);
        fDrawCards();
        panels.draw();
    }
    fDrawTexts();
}
