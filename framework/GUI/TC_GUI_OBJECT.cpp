/*
 * Keeps the widget tree: each widget owns its children as raw pointers in insertion order, and
 * removal or destruction deletes a subtree from the leaves up. The free walks update the tree,
 * where the first reporting child ends that frame's update and takes keyboard focus for its
 * branch, and draw it parent first.
 */
#include "framework/GUI/TC_GUI_OBJECT.h"

#include <algorithm>

namespace TVK {

TC_GUI_OBJECT::TC_GUI_OBJECT(int32_t id) { event.id = id; }

namespace {
// Bottom up: a widget's whole subtree is gone before the widget's own destructor runs.
void fDestroyTree(TC_GUI_OBJECT* widget) {
    // Each child's own subtree goes first; emptying the list afterwards leaves the widget's
    // destructor nothing to walk a second time.
    for (TC_GUI_OBJECT* child : widget->fChildren()) fDestroyTree(child);
    widget->fDropChildren();
    delete widget;
}
}  // namespace

TC_GUI_OBJECT::~TC_GUI_OBJECT() {
    for (TC_GUI_OBJECT* child : children) fDestroyTree(child);
    children.clear();
}

void TC_GUI_OBJECT::fSetPosition(float x, float y, float z) { transform.position = TS_VEC3{x, y, z}; }

TS_VEC2 TC_GUI_OBJECT::fFocusPlace() {
    const TS_TRANSFORM3 world = fGetWorld(transform);
    return {world.position.x, world.position.y};
}

void TC_GUI_OBJECT::fAddChild(TC_GUI_OBJECT* child) {
    if (!child || child == this) return;
    child->parent = this;
    child->transform.parent = &transform;
    children.push_back(child);
}

TC_GUI_OBJECT* TC_GUI_OBJECT::fFindChild(int32_t id) {
    for (TC_GUI_OBJECT* child : children) {
        if (child->event.id == id) return child;
        if (TC_GUI_OBJECT* found = child->fFindChild(id)) return found;
    }
    return nullptr;
}

bool TC_GUI_OBJECT::fRemoveChild(TC_GUI_OBJECT* child) {
    if (!child) return false;
    auto it = std::find(children.begin(), children.end(), child);
    if (it != children.end()) {
        children.erase(it);
        fDestroyTree(child);
        return true;
    }
    // Not a direct child: each subtree is searched in turn, and the first one that removes it
    // stops the search.
    for (TC_GUI_OBJECT* own : children)
        if (own->fRemoveChild(child)) return true;
    return false;
}

bool TC_GUI_OBJECT::fRemoveChildById(int32_t id) { return fRemoveChild(fFindChild(id)); }

void fClearFocus(TC_GUI_OBJECT* widget) {
    widget->focused = 0;
    for (TC_GUI_OBJECT* child : widget->fChildren()) fClearFocus(child);
}

TS_GUI_EVENT* fUpdateWalk(TC_GUI_OBJECT* widget) {
    // A disabled widget silences its whole subtree, itself included.
    if (!widget || !widget->enabled) return nullptr;
    TS_GUI_EVENT* reported = nullptr;
    TC_GUI_OBJECT* reporter = nullptr;
    for (TC_GUI_OBJECT* child : widget->children) {
        reported = fUpdateWalk(child);
        if (reported) {
            reporter = child;
            break;
        }
    }
    if (!reported) return widget->fUpdate();
    int32_t code = reported->code;
    // For example, when the second of three text boxes reports PRESS, the parent is marked focused
    // and the first and third lose focus down their subtrees.
    if (code == GUI_EVENT::PRESS || code == GUI_EVENT::CLICK || code == GUI_EVENT::PERMANENT_FOCUS) {
        // Pressing one box takes the keyboard away from its siblings.
        widget->focused = 1;
        for (TC_GUI_OBJECT* child : widget->children)
            if (child != reporter) fClearFocus(child);
    }
    return reported;
}

void fDrawWalk(TC_GUI_OBJECT* widget) {
    if (!widget || !widget->visible) return;
    widget->fDraw();
    for (TC_GUI_OBJECT* child : widget->children) fDrawWalk(child);
}

}  // namespace TVK
