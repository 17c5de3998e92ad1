#pragma once
// The widget tree every screen is built from. A widget reads the mouse and the
// keyboard itself from the input state; once per frame its manager walks the tree
// and hands the scene at most one event, which the scene reacts to by widget id.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/CORE/TS_TRANSFORM3.h"

namespace TVK {

// Event codes a widget can report.
namespace GUI_EVENT {
constexpr int32_t NONE = 0;
constexpr int32_t ENTER = 3;
constexpr int32_t LEAVE = 4;
constexpr int32_t PRESS = 7;
constexpr int32_t CLICK = 8;
constexpr int32_t CHARACTER = 10;
constexpr int32_t PERMANENT_FOCUS = 11;
}  // namespace GUI_EVENT

// The (widget id, event code) pair a scene receives; it stays valid, with its code
// meaningful, until the next update of the same manager.
struct TS_GUI_EVENT {
    int32_t id = 0;
    int32_t code = GUI_EVENT::NONE;
};

class TC_GUI_OBJECT {
public:
    explicit TC_GUI_OBJECT(int32_t id);
    virtual ~TC_GUI_OBJECT();
    TC_GUI_OBJECT(const TC_GUI_OBJECT&) = delete;
    TC_GUI_OBJECT& operator=(const TC_GUI_OBJECT&) = delete;

    // The widget's own reaction to this frame's input; null when it has nothing to say.
    virtual TS_GUI_EVENT* fUpdate() { return nullptr; }
    virtual void fDraw() {}
    virtual void fSetPosition(float x, float y, float z = 0);
    virtual void fSetSize(float width, float height) {}
    virtual float fGetWidth() { return 0; }
    virtual float fGetHeight() { return 0; }
    // While the keyboard focus rests on the widget, before the keys move it on: the
    // widget reads this update's keys and returns true when it used one itself (a
    // slider's arrows), which keeps the focus where it is.
    virtual bool fUseFocusKeys() { return false; }
    // Where the arrows see the widget when they look for the next focus: its place on
    // the screen (a slider gives its track's middle, wherever its knob stands).
    virtual TS_VEC2 fFocusPlace();

    // Takes ownership; the child is then placed relative to this widget.
    void fAddChild(TC_GUI_OBJECT* child);
    TS_TRANSFORM3* fGetTransform() { return &transform; }
    int32_t fGetId() const { return event.id; }
    const std::vector<TC_GUI_OBJECT*>& fChildren() const { return children; }
    TC_GUI_OBJECT* fGetParent() const { return parent; }
    // Forgets the children without destroying them (their destruction is in hand).
    void fDropChildren() { children.clear(); }

    // Depth first, in insertion order, a widget's own id before its subtree; the
    // widget itself is not a candidate.
    TC_GUI_OBJECT* fFindChild(int32_t id);
    // Destroys a descendant (its own descendants first) and takes it out of its
    // parent's list. False when it is not below this widget.
    bool fRemoveChild(TC_GUI_OBJECT* child);
    bool fRemoveChildById(int32_t id);

    TS_GUI_EVENT event;
    uint8_t visible = 1;
    uint8_t enabled = 1;
    uint8_t focused = 0;

protected:
    TS_TRANSFORM3 transform;
    TC_GUI_OBJECT* parent = nullptr;
    std::vector<TC_GUI_OBJECT*> children;

    friend TS_GUI_EVENT* fUpdateWalk(TC_GUI_OBJECT* widget);
    friend void fDrawWalk(TC_GUI_OBJECT* widget);
};

// The manager's walks, usable on any subtree.
// Update: children first in insertion order, the first one to report wins and the
// rest are not updated this frame; then the widget itself if no child reported.
TS_GUI_EVENT* fUpdateWalk(TC_GUI_OBJECT* widget);
// Draw: the widget, then its children over it; an invisible widget hides its subtree.
void fDrawWalk(TC_GUI_OBJECT* widget);
// Clears the focused byte of a widget and its whole subtree.
void fClearFocus(TC_GUI_OBJECT* widget);

}  // namespace TVK
