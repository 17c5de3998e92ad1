#pragma once
// The owner of one screen's (or one window's) widget tree. Scenes update and draw
// only the managers of what is showing; moving the root slides the whole window.
//
// Keys, for every screen at once: Tab (with Shift backwards) and the arrows move
// a focus over the visible, enabled buttons; Enter or Space presses the focused
// one, and Escape the back button, exactly as a click would (the update reports
// the click; a disabled button pressable when disabled reports a press instead).
// A focused widget with keys of its own (a slider's Left and Right) uses them
// before they move the focus. The focus ring shows while the input says the player
// uses keys.
#include <memory>
#include <vector>

#include "framework/GUI/TC_GUI_OBJECT.h"

namespace TVK {

class TC_GUI_BUTTON5;

class TC_GUI_MANAGER {
public:
    TC_GUI_MANAGER();
    // Destroys the tree; buttons hand their textures back to the resource loader
    // as they go, so a scene must not release those textures itself.
    ~TC_GUI_MANAGER();
    TC_GUI_MANAGER(const TC_GUI_MANAGER&) = delete;
    TC_GUI_MANAGER& operator=(const TC_GUI_MANAGER&) = delete;

    // Takes ownership of the widget.
    void fAdd(TC_GUI_OBJECT* widget) { root->fAddChild(widget); }
    // At most one event per frame, or null.
    TS_GUI_EVENT* fUpdate();
    // The tree, then the focus ring over the focused button of this tree.
    void fDraw();
    void fSetPosition(float x, float y, float z = 0) { root->fSetPosition(x, y, z); }
    TS_VEC2 fGetPosition() const { return TVK::fGetPosition(*root->fGetTransform()); }

    TC_GUI_OBJECT* fFind(int32_t id) { return root->fFindChild(id); }
    bool fRemove(TC_GUI_OBJECT* widget) { return root->fRemoveChild(widget); }
    bool fRemove(int32_t id) { return root->fRemoveChildById(id); }
    TC_GUI_OBJECT* fGetRoot() { return root.get(); }

    // ---- keys ----------------------------------------------------------------------
    // The button Escape presses (close, back, cancel); -1 for none.
    void fSetBackId(int32_t id) { backId = id; }
    // A click on the button, reported by the next update as the mouse's would be.
    void fPress(TC_GUI_BUTTON5* button) { pressed = button; }
    // The other manager's buttons join this one's focus order (a screen updated as
    // two groups); the other then takes no keys of its own.
    void fJoinKeys(TC_GUI_MANAGER* other);
    // A screen that moves its own focus over these buttons (and more) takes the
    // keys itself; the manager then only reports what fPress asks for.
    bool takesKeys = true;
    // The button the focus rests on (null before any key was used here).
    TC_GUI_BUTTON5* fKeyFocus() const { return keyFocus; }
    // True while the ring is shown on a button of this manager's focus order.
    bool fShowsKeyFocus() const;
    // The buttons keys can reach now: visible, enabled (or pressable when disabled)
    // and on the screen, in tree order.
    std::vector<TC_GUI_BUTTON5*> fFocusOrder() const;

    TS_GUI_EVENT* lastEvent = nullptr;

private:
    TS_GUI_EVENT* fKeyUpdate();
    // A box of the tree takes typing (it has the keyboard): Space and the left and
    // right arrows are its own then.
    bool fTyping() const;
    bool fOwns(const TC_GUI_OBJECT* widget) const;
    static TS_GUI_EVENT* fClickOf(TC_GUI_BUTTON5* button);

    std::unique_ptr<TC_GUI_OBJECT> root;
    int32_t backId = -1;
    TC_GUI_BUTTON5* pressed = nullptr;
    TC_GUI_BUTTON5* keyFocus = nullptr;
    bool ringShown = false;  // as of the last update
    std::vector<TC_GUI_MANAGER*> joined;
    TC_GUI_MANAGER* keyOwner = nullptr;  // the manager whose focus order holds this one's buttons
};

}  // namespace TVK
