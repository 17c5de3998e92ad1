#pragma once
// Reads the keyboard focus ring back from the last frame the recording render
// device presented: its bright band, and the box it goes round.
#include <algorithm>

#include "framework/PLATFORM/TC_RENDER_BACKEND_RECORDING.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"

struct FOCUS_RING_SEEN {
    bool drawn = false;
    float centreX = 0, centreY = 0;
};

// The ring's bright band is the only thing drawn in its colour.
inline FOCUS_RING_SEEN fFocusRingSeen() {
    FOCUS_RING_SEEN seen;
    auto* recording = TVK::tcRENDER ? dynamic_cast<TVK::TC_RENDER_BACKEND_RECORDING*>(TVK::tcRENDER->fDevice()) : nullptr;
    if (!recording) return seen;
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const auto& draw : recording->lastFrame) {
        for (const auto& vertex : draw.vertices) {
            if (vertex.color != TVK::fColor(255, 255, 214, 64)) continue;
            seen.drawn = true;
            left = std::min(left, vertex.x), right = std::max(right, vertex.x);
            top = std::min(top, vertex.y), bottom = std::max(bottom, vertex.y);
        }
    }
    if (seen.drawn) seen.centreX = (left + right) / 2, seen.centreY = (top + bottom) / 2;
    return seen;
}
