// The editor's mouse and keys: presses on the table (selection, placement, the value
// chooser, lines of cards) and the keyboard's editing keys.
#include <cmath>

#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "framework/CORE/TC_KEYS.h"
#include "framework/CORE/TC_LOG.h"
#include "game/editor/SCENE_CARD_GAME_EDITOR.h"

using namespace TVK;

void SCENE_CARD_GAME_EDITOR::fOnMouseMove() {
    if (!tcINPUT) return;
    field.setHovered(field.cardAt(static_cast<float>(tcINPUT->mouse.position.x), static_cast<float>(tcINPUT->mouse.position.y)));
}

bool SCENE_CARD_GAME_EDITOR::fNearWidget(int32_t id, float x, float y) {
    return std::fabs(x - panels.widgetX(id)) <= 80 && std::fabs(y - panels.widgetY(id)) <= 20;
}

int32_t SCENE_CARD_GAME_EDITOR::fChooserFaceAt(float x, float y) const {
    const float w = field.faceWidth, h = field.faceHeight;
    for (int32_t i = 0; i < 52; ++i) {
        const float cx = w * static_cast<float>(i % 13) + w / 2, cy = h * static_cast<float>(i / 13) + h / 2;
        if (std::fabs(x - cx) < w / 2 && std::fabs(y - cy) < h / 2) return i;
    }
    return -1;
}

void SCENE_CARD_GAME_EDITOR::fLeftPress() {
    const float x = static_cast<float>(tcINPUT->mouse.position.x), y = static_cast<float>(tcINPUT->mouse.position.y);
    if (fNearWidget(EW_PLUS, x, y) || fNearWidget(EW_MINUS, x, y) || fNearWidget(EW_ALL_LAYERS, x, y) || y > 670) return;
    // The card under the mouse now: one just added under a still mouse is there
    // although no mouse move has announced it.
    field.setHovered(field.cardAt(x, y));
    line.reset();
    panels.parkLineButtons();
    if (lineMode) {
        // A line starts where a card could be placed, nowhere else.
        dragging = true;
        if (field.inPlayArea(x) && line.start(field, x, y)) lineMode = false;
        return;
    }
    if (field.primary >= 0 && !field.inPlayArea(x)) return;
    // Only a press on the table drags: one that chose a face or lay beside the
    // table would otherwise pull the card to the mouse on the next update.
    if (chooserOpen) {
        const int32_t face = fChooserFaceAt(x, y);
        if (face >= 0 && field.primary >= 0) {
            field.cards[field.primary].setId(face);
            fLog("editor: card " + std::to_string(field.primary) + " takes identity " + std::to_string(face));
            chooserOpen = false;
            field.unsaved = true;
        }
        return;
    }
    dragging = true;
    if (placementArmed) {
        placementArmed = false;
        if (field.addCard(x, y, false) >= 0) fAfterSelection();
        return;
    }
    field.pressOn(field.hovered, x, y, shiftHeld);
    fAfterSelection();
}

void SCENE_CARD_GAME_EDITOR::fOnKeyDown(int code) {
    if (!tcINPUT) return;
    const float x = static_cast<float>(tcINPUT->mouse.position.x), y = static_cast<float>(tcINPUT->mouse.position.y);
    const bool wasMoving = moveKeys[0] || moveKeys[1] || moveKeys[2] || moveKeys[3];
    // Digits, letters and the arrows type into a box that has the keyboard; only the
    // mouse buttons and Shift keep their meaning for the table then.
    if (panels.boxFocused() && code != KEY::LEFT_BUTTON && code != KEY::RIGHT_BUTTON && code != KEY::SHIFT) return;
    switch (code) {
        case KEY::LEFT_BUTTON: fLeftPress(); break;
        case KEY::RIGHT_BUTTON: rotating = true; break;
        case KEY::SHIFT: shiftHeld = true; break;
        case KEY::SPACE: fLeaveToLevel(); return;  // this scene may be gone now
        case KEY::PAGE_UP: case KEY::PAGE_DOWN: {
            if (chooserOpen) break;
            const int32_t delta = code == KEY::PAGE_UP ? -1 : 1;
            if (line.state == LINE_OF_CARDS::FINISHED) line.shiftLayer(field, delta);
            else field.shiftSelectedLayers(delta);
            fRefreshCardPanel();
            break;
        }
        case KEY::LEFT: fRequestStep(EDITOR_PENDING_LEFT); break;
        case KEY::RIGHT: fRequestStep(EDITOR_PENDING_RIGHT); break;
        case '1': case '2':
            placementArmed = false;
            if (field.addCard(x, y, code == '2') >= 0) fAfterSelection();
            break;
        case '3':
            // Only the press itself arms the line: the keyboard's repeats while 3 is
            // held must not arm it again once a line has started.
            if (tcINPUT->fPressedNow('3')) lineMode = true;
            break;
        case 'W': case 'A': case 'S': case 'D': {
            const int index = code == 'W' ? 0 : code == 'A' ? 1 : code == 'S' ? 2 : 3;
            if (!wasMoving) field.startMove();
            moveKeys[index] = true;
            break;
        }
        case 'T': tHeld = true; break;
        case 'Z': zHeld = true; break;
        case 'X': xHeld = true; break;
        case KEY::NUMPAD_MULTIPLY:
            if (wasMoving) break;
            field.selectAllInFilter();
            fAfterSelection();
            break;
        case KEY::EQUALS: field.layerFilter = field.filtered() ? std::min(field.layerFilter + 1, LAYER_TOP) : 0; break;
        case KEY::MINUS: field.layerFilter = field.filtered() ? std::max(field.layerFilter - 1, LAYER_BOTTOM) : 0; break;
        case KEY::BACKQUOTE:
            if (chooserOpen || field.primary < 0) break;
            // The line tool must not go on spreading cards that are gone.
            line.reset();
            panels.parkLineButtons();
            field.removeSelected();
            panels.showLevelPanel();
            break;
        default: break;
    }
}

void SCENE_CARD_GAME_EDITOR::fOnKeyUp(int code) {
    switch (code) {
        case KEY::LEFT_BUTTON:
            dragging = false;
            if (line.state == LINE_OF_CARDS::DRAWING) {
                line.finish();
                panels.placeLineButtons(line.middleX, line.middleY);
            }
            break;
        case KEY::RIGHT_BUTTON: rotating = false; break;
        case KEY::SHIFT: shiftHeld = false; break;
        case 'T': tHeld = false; break;
        case 'Z': zHeld = false; break;
        case 'X': xHeld = false; break;
        case '3': lineMode = false; break;
        case 'W': case 'A': case 'S': case 'D': {
            const int index = code == 'W' ? 0 : code == 'A' ? 1 : code == 'S' ? 2 : 3;
            if (!moveKeys[index]) break;
            moveKeys[index] = false;
            if (!(moveKeys[0] || moveKeys[1] || moveKeys[2] || moveKeys[3])) {
                field.endMove();
                fRefreshCardPanel();
            }
            break;
        }
        default: break;
    }
}

