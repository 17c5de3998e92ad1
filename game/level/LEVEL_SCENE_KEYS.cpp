// The level played from the keyboard: the arrows (and Tab) move a focus over what
// a click can reach now, and Enter or Space clicks it, through the same ways in as
// the mouse's click, so the rules, sounds and hints are the same.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/GUI/TC_FOCUS_MOVE.h"
#include "framework/GUI/TC_FOCUS_RING.h"
#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_MANAGER.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "framework/CORE/TC_KEYS.h"
#include "framework/CORE/TC_LOG.h"
#include "game/level/LEVEL_SCENE_PARTS.h"
#include "game/level/SCENE_CARD_GAME_LEVEL.h"

using namespace TVK;
using namespace level_scene;

namespace {
// Targets closer than this in height read as one row for Tab.
constexpr float ROW_HEIGHT = 40.0f;

std::string fTargetName(const SCENE_CARD_GAME_LEVEL::KEY_TARGET& target) {
    using TARGET = SCENE_CARD_GAME_LEVEL::KEY_TARGET;
    const char* kind = target.kind == TARGET::CARD    ? "card "
                       : target.kind == TARGET::PILE  ? "pile "
                       : target.kind == TARGET::STOCK ? "stock "
                                                      : "button ";
    return kind + std::to_string(target.index);
}

bool fSameTarget(const SCENE_CARD_GAME_LEVEL::KEY_TARGET& a, const SCENE_CARD_GAME_LEVEL::KEY_TARGET& b) {
    return a.kind == b.kind && a.index == b.index;
}
}  // namespace

std::vector<SCENE_CARD_GAME_LEVEL::KEY_TARGET> SCENE_CARD_GAME_LEVEL::fKeyTargets() const {
    std::vector<KEY_TARGET> targets;
    // While a window is open its own buttons take the keys.
    if (model.transition != 0 || model.windowState != 0 || model.confirmState != 0) return targets;
    for (int32_t s = 0; s < FIELD_SLOTS; ++s) {
        const CARD& card = model.field.cards[s];
        KEY_TARGET target;
        if (!model.clickableCard(s) || card.faceDown || !model.cardClickPoint(s, target.x, target.y)) continue;
        target.kind = KEY_TARGET::CARD;
        target.index = s;
        target.width = CARD_WIDTH;
        target.height = CARD_HEIGHT;
        targets.push_back(target);
    }
    for (int32_t pile = 1; pile <= model.stock.pileCount; ++pile) {
        if (!model.clickablePile(pile)) continue;
        KEY_TARGET target{KEY_TARGET::PILE, pile, 0, 0, CARD_WIDTH, CARD_HEIGHT};
        model.pileCentre(pile, target.x, target.y);
        targets.push_back(target);
    }
    targets.push_back({KEY_TARGET::STOCK, 0, model.stock.stockX, model.stock.stockY, CARD_WIDTH, CARD_HEIGHT});
    if (hud) {
        for (int32_t id : {ID_RESHUFFLE, ID_JOKER, ID_PAUSE, ID_SHOP}) {
            auto* button = dynamic_cast<TC_GUI_BUTTON5*>(hud->fFind(id));
            if (!button || !button->visible || button->state == TC_GUI_BUTTON5::DISABLED) continue;
            const TS_TRANSFORM3 world = fGetWorld(*button->fGetTransform());
            targets.push_back({KEY_TARGET::BUTTON, id, world.position.x, world.position.y, button->hitArea.width,
                               button->hitArea.height});
        }
    }
    // Tab reads the table as a page: row by row, left to right.
    std::stable_sort(targets.begin(), targets.end(), [](const KEY_TARGET& a, const KEY_TARGET& b) {
        const float rowA = std::floor(a.y / ROW_HEIGHT), rowB = std::floor(b.y / ROW_HEIGHT);
        return rowA != rowB ? rowA < rowB : a.x < b.x;
    });
    return targets;
}

bool SCENE_CARD_GAME_LEVEL::fOnPlayKey(int code) {
    const bool focusKey = TC_INPUT::fIsFocusKey(code);
    const bool pressKey = code == KEY::ENTER || code == KEY::SPACE;
    if (!tcINPUT || (!focusKey && !pressKey)) return false;
    const std::vector<KEY_TARGET> targets = fKeyTargets();
    if (targets.empty()) return false;
    int at = -1;
    for (int i = 0; i < static_cast<int>(targets.size()) && keyFocusSet; ++i)
        if (fSameTarget(targets[static_cast<size_t>(i)], keyFocus)) at = i;
    const bool wasShown = keyRingShown && at >= 0;
    keyRingShown = tcINPUT->keyFocusShown;

    if (focusKey) {
        // The first key after the mouse only shows where the focus is.
        if (at < 0) {
            at = 0;
        } else if (wasShown) {
            const int count = static_cast<int>(targets.size());
            TS_VEC2 direction;
            if (code == KEY::TAB) {
                at = (at + (tcINPUT->fState(KEY::SHIFT) > 0 ? count - 1 : 1)) % count;
            } else if (fArrowDirection(code, direction)) {
                std::vector<TS_VEC2> places;
                for (const KEY_TARGET& target : targets) places.push_back({target.x, target.y});
                at = fNearestInDirection(places, at, direction);
            }
        }
        const bool moved = !keyFocusSet || !fSameTarget(keyFocus, targets[static_cast<size_t>(at)]) || !wasShown;
        keyFocus = targets[static_cast<size_t>(at)];
        keyFocusSet = true;
        if (moved) fLog("key focus: " + fTargetName(keyFocus));
        return true;
    }
    if (!tcINPUT->keyFocusShown || at < 0) return false;
    const KEY_TARGET& target = targets[static_cast<size_t>(at)];
    if (target.kind == KEY_TARGET::BUTTON) {
        // The head-up display reports it in this update as it would a click.
        hud->fPress(dynamic_cast<TC_GUI_BUTTON5*>(hud->fFind(target.index)));
    } else {
        model.fMouseMove(target.x, target.y);
        model.onLeftClick();
    }
    return true;
}

void SCENE_CARD_GAME_LEVEL::fKeepKeyFocus() {
    keyRingShown = tcINPUT && tcINPUT->keyFocusShown;
    if (!keyFocusSet) return;
    const std::vector<KEY_TARGET> targets = fKeyTargets();
    if (targets.empty()) return;
    const KEY_TARGET* nearest = nullptr;
    float best = 0;
    for (const KEY_TARGET& target : targets) {
        if (fSameTarget(target, keyFocus)) {
            keyFocus = target;  // cards move while they fly in
            return;
        }
        const float distance = std::hypot(target.x - keyFocus.x, target.y - keyFocus.y);
        if (!nearest || distance < best) {
            nearest = &target;
            best = distance;
        }
    }
    keyFocus = *nearest;
}

void SCENE_CARD_GAME_LEVEL::fDrawKeyFocus() {
    if (!tcINPUT || !tcINPUT->keyFocusShown || !keyFocusSet) return;
    for (const KEY_TARGET& target : fKeyTargets()) {
        if (!fSameTarget(target, keyFocus)) continue;
        float x = target.x, y = target.y;
        if (target.kind == KEY_TARGET::CARD) {
            // Around the card, not around the point a click takes.
            x = model.field.cards[static_cast<size_t>(target.index)].x;
            y = model.field.cards[static_cast<size_t>(target.index)].y;
        }
        fDrawFocusRing(x, y, target.width, target.height);
        return;
    }
}

void SCENE_CARD_GAME_LEVEL::fShopFocusHint() {
    // Only a focus that has come to rest somewhere new asks, once, as the mouse asks
    // when it moves; a hidden focus leaves the hints to the mouse.
    TC_GUI_BUTTON5* focus = shopWindow->fShowsKeyFocus() ? shopWindow->fKeyFocus() : nullptr;
    if (focus == shopHintFocus) return;
    shopHintFocus = focus;
    if (!focus) return;
    const TS_TRANSFORM3 world = fGetWorld(*focus->fGetTransform());
    model.shopHover(world.position.x, world.position.y);
}
