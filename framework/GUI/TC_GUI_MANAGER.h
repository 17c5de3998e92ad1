#pragma once
// The owner of one screen's (or one window's) widget tree. Scenes update and draw
// only the managers of what is showing; moving the root slides the whole window.
#include <memory>

#include "framework/GUI/TC_GUI_OBJECT.h"

namespace TVK {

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
    void fDraw() { fDrawWalk(root.get()); }
    void fSetPosition(float x, float y, float z = 0) { root->fSetPosition(x, y, z); }
    TS_VEC2 fGetPosition() const { return TVK::fGetPosition(*root->fGetTransform()); }

    TC_GUI_OBJECT* fFind(int32_t id) { return root->fFindChild(id); }
    bool fRemove(TC_GUI_OBJECT* widget) { return root->fRemoveChild(widget); }
    bool fRemove(int32_t id) { return root->fRemoveChildById(id); }
    TC_GUI_OBJECT* fGetRoot() { return root.get(); }

    TS_GUI_EVENT* lastEvent = nullptr;

private:
    std::unique_ptr<TC_GUI_OBJECT> root;
};

}  // namespace TVK
