/*
 * Runs a tree of widgets with a keyboard focus over its buttons. fUpdate lets every widget update
 * first; then, unless the mouse clicked, fKeyUpdate moves the focus with Tab and the arrows and
 * turns Enter, Space and Escape into events. The focus order is rebuilt from the tree on each use,
 * so buttons that hide, disable or leave the screen drop out of it at once. A manager joined
 * through fJoinKeys stops reading keys, and its buttons join the owner's order.
 */
#include "framework/GUI/TC_GUI_MANAGER.h"

#include <algorithm>
#include <string>

#include "framework/GUI/TC_FOCUS_MOVE.h"
#include "framework/GUI/TC_FOCUS_RING.h"
#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_LINEBOX.h"
#include "framework/GUI/TC_GUI_TEXTBOX.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "framework/CORE/TC_KEYS.h"
#include "framework/CORE/TC_LOG.h"

namespace TVK {

namespace {
// Buttons parked out of sight (page arrows not in use, panels slid away) are no
// place for a focus. The widest screen is the editor's.
constexpr float SCREEN_RIGHT = 1280.0f, SCREEN_BOTTOM = 768.0f;

TS_VEC2 fCentreOf(TC_GUI_OBJECT* widget) {
    const TS_TRANSFORM3 world = fGetWorld(*widget->fGetTransform());
    return {world.position.x, world.position.y};
}

void fCollect(TC_GUI_OBJECT* widget, std::vector<TC_GUI_BUTTON5*>& order) {
    // A hidden or disabled widget hides its whole subtree. Buttons are gathered depth first,
    // parent before children, and that is the Tab order.
    if (!widget->visible || !widget->enabled) return;
    if (auto* button = dynamic_cast<TC_GUI_BUTTON5*>(widget)) {
        const TS_VEC2 centre = fCentreOf(button);
        // INERT never takes focus, and DISABLED only when pressableWhenDisabled is set; a centre
        // outside 0..1280 by 0..768 counts as parked.
        const bool usable = button->state != TC_GUI_BUTTON5::INERT &&
                            (button->state != TC_GUI_BUTTON5::DISABLED || button->pressableWhenDisabled);
        if (usable && centre.x >= 0 && centre.x <= SCREEN_RIGHT && centre.y >= 0 && centre.y <= SCREEN_BOTTOM)
            order.push_back(button);
    }
    for (TC_GUI_OBJECT* child : widget->fChildren()) fCollect(child, order);
}

bool fTypingIn(const TC_GUI_OBJECT* widget) {
    if (!widget->visible || !widget->enabled) return false;
    // Buttons and parents set the byte too (hover, a child's click): only boxes type.
    const bool box = dynamic_cast<const TC_GUI_LINEBOX*>(widget) || dynamic_cast<const TC_GUI_TEXTBOX*>(widget);
    // A focused box anywhere in the visible tree counts, so a field inside a panel still holds
    // back Space and the side arrows.
    if (box && widget->focused) return true;
    for (TC_GUI_OBJECT* child : widget->fChildren())
        if (fTypingIn(child)) return true;
    return false;
}

bool fContains(const TC_GUI_OBJECT* tree, const TC_GUI_OBJECT* widget) {
    if (tree == widget) return true;
    for (TC_GUI_OBJECT* child : tree->fChildren())
        if (fContains(child, widget)) return true;
    return false;
}
}  // namespace

TC_GUI_MANAGER::TC_GUI_MANAGER() : root(std::make_unique<TC_GUI_OBJECT>(0)) { root->fSetPosition(0, 0, 0); }

TC_GUI_MANAGER::~TC_GUI_MANAGER() {
    // Children first, bottom up, like any removal.
    while (!root->fChildren().empty()) root->fRemoveChild(root->fChildren().front());
}

TS_GUI_EVENT* TC_GUI_MANAGER::fUpdate() {
    lastEvent = fUpdateWalk(root.get());
    // A click of the mouse wins; a box's every-frame report does not hold keys up.
    if (!lastEvent || lastEvent->code != GUI_EVENT::CLICK) {
        if (TS_GUI_EVENT* keyed = fKeyUpdate()) lastEvent = keyed;
    }
    return lastEvent;
}

void TC_GUI_MANAGER::fDraw() {
    fDrawWalk(root.get());
    const TC_GUI_MANAGER* owner = keyOwner ? keyOwner : this;
    // Whichever manager's tree holds the owner's focused button draws the ring, so across joined
    // managers it shows exactly once.
    if (owner->fShowsKeyFocus() && fOwns(owner->keyFocus)) {
        const TS_VEC2 centre = fCentreOf(owner->keyFocus);
        const TS_TRANSFORM3 world = fGetWorld(*owner->keyFocus->fGetTransform());
        fDrawFocusRing(centre.x, centre.y, owner->keyFocus->hitArea.width * world.scale.x,
                       owner->keyFocus->hitArea.height * world.scale.y);
    }
}

void TC_GUI_MANAGER::fJoinKeys(TC_GUI_MANAGER* other) {
    if (!other || other == this) return;
    joined.push_back(other);
    // From now on this manager's focus order also covers the other's buttons, and the other draws
    // this manager's ring.
    other->keyOwner = this;
    other->takesKeys = false;
}

std::vector<TC_GUI_BUTTON5*> TC_GUI_MANAGER::fFocusOrder() const {
    std::vector<TC_GUI_BUTTON5*> order;
    fCollect(root.get(), order);
    for (TC_GUI_MANAGER* other : joined) fCollect(other->root.get(), order);
    return order;
}

bool TC_GUI_MANAGER::fShowsKeyFocus() const {
    const TC_INPUT* input = TC_INPUT::fCurrent();
    if (!input || !input->keyFocusShown || !keyFocus) return false;
    const std::vector<TC_GUI_BUTTON5*> order = fFocusOrder();
    return std::find(order.begin(), order.end(), keyFocus) != order.end();
}

bool TC_GUI_MANAGER::fTyping() const { return fTypingIn(root.get()); }

bool TC_GUI_MANAGER::fOwns(const TC_GUI_OBJECT* widget) const { return widget && fContains(root.get(), widget); }

TS_GUI_EVENT* TC_GUI_MANAGER::fClickOf(TC_GUI_BUTTON5* button) {
    // A disabled button the keys reach is pressed, never clicked.
    button->event.code = button->state == TC_GUI_BUTTON5::DISABLED ? GUI_EVENT::PRESS : GUI_EVENT::CLICK;
    return &button->event;
}

TS_GUI_EVENT* TC_GUI_MANAGER::fKeyUpdate() {
    TC_INPUT* input = TC_INPUT::fCurrent();
    const std::vector<TC_GUI_BUTTON5*> order = fFocusOrder();
    auto reachable = [&](TC_GUI_BUTTON5* button) {
        return button && std::find(order.begin(), order.end(), button) != order.end();
    };
    // A button queued in pressed is clicked on the next key update if it can still be reached, and
    // is forgotten either way.
    if (pressed) {
        TC_GUI_BUTTON5* button = pressed;
        pressed = nullptr;
        if (reachable(button)) return fClickOf(button);
    }
    if (!takesKeys || !input) return nullptr;

    // Escape clicks the button with backId, looked up in this tree first and then in each joined
    // tree; a negative backId turns this off.
    if (backId >= 0 && input->fPressedNow(KEY::ESCAPE)) {
        TC_GUI_BUTTON5* back = dynamic_cast<TC_GUI_BUTTON5*>(fFind(backId));
        for (size_t i = 0; !back && i < joined.size(); ++i) back = dynamic_cast<TC_GUI_BUTTON5*>(joined[i]->fFind(backId));
        if (reachable(back)) return fClickOf(back);
    }

    if (!reachable(keyFocus)) keyFocus = nullptr;
    // wasShown means the ring was already visible on the last update; keys move the focus only
    // then.
    const bool wasShown = ringShown && keyFocus;
    ringShown = input->keyFocusShown;
    if (!input->keyFocusShown || order.empty()) return nullptr;
    // A window that opens while the player uses keys shows its focus at once.
    if (!keyFocus) keyFocus = order.front();

    const bool typing = fTyping();
    // A widget with keys of its own uses them first, once the ring shows on it.
    if (wasShown && !typing && keyFocus->fUseFocusKeys()) return nullptr;
    const int at = static_cast<int>(std::find(order.begin(), order.end(), keyFocus) - order.begin());
    const int count = static_cast<int>(order.size());
    TS_VEC2 direction;
    int to = at;
    if (input->fPressedNow(KEY::TAB)) {
        const bool back = input->fState(KEY::SHIFT) > 0;
        // Wraps both ways: with 5 buttons, Shift+Tab from 0 goes to (0 + 4) % 5 = 4.
        to = (at + (back ? count - 1 : 1)) % count;
    } else {
        // Only the first arrow pressed this update counts, in this order; left and right stay with
        // the caret while a box is typing.
        for (int code : {KEY::LEFT, KEY::RIGHT, KEY::UP, KEY::DOWN}) {
            if (!input->fPressedNow(code) || !fArrowDirection(code, direction)) continue;
            if (typing && (code == KEY::LEFT || code == KEY::RIGHT)) continue;
            std::vector<TS_VEC2> places;
            for (TC_GUI_BUTTON5* button : order) places.push_back(button->fFocusPlace());
            to = fNearestInDirection(places, at, direction);
            break;
        }
    }
    // The first key after the mouse only brings the ring back where it was.
    TC_GUI_BUTTON5* before = wasShown ? keyFocus : nullptr;
    // If the ring was hidden, the target is dropped and the focus stays where it was.
    if (wasShown) keyFocus = order[static_cast<size_t>(to)];
    if (keyFocus != before) fLog("key focus: button " + std::to_string(keyFocus->fGetId()));

    // Enter activates the focus even on the key that brings the ring back; Space does so only when
    // no box is typing.
    if (input->fPressedNow(KEY::ENTER) || (!typing && input->fPressedNow(KEY::SPACE))) return fClickOf(keyFocus);
    return nullptr;
}

}  // namespace TVK
