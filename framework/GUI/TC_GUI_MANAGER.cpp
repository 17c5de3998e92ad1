#include "framework/GUI/TC_GUI_MANAGER.h"

namespace TVK {

TC_GUI_MANAGER::TC_GUI_MANAGER() : root(std::make_unique<TC_GUI_OBJECT>(0)) { root->fSetPosition(0, 0, 0); }

TC_GUI_MANAGER::~TC_GUI_MANAGER() {
    // Children first, bottom up, like any removal.
    while (!root->fChildren().empty()) root->fRemoveChild(root->fChildren().front());
}

TS_GUI_EVENT* TC_GUI_MANAGER::fUpdate() {
    lastEvent = fUpdateWalk(root.get());
    return lastEvent;
}

}  // namespace TVK
