#pragma once
// Small pieces shared by the level model's files (set-up and play, scoring and the
// end of a frame, bonus cards and the shop, trophies and hints).
#include <cstdint>
#include <string>

#include "game/level/LEVEL_MODEL.h"
#include "game/shell/PROGRESS.h"

namespace level_model {

// The pair kinds, under the name the model's parts have always used.
using ::KIND_FIELD;
using ::KIND_PILE;

// The text with its placeholder replaced by the value; "string_not_found" when the
// text has no such placeholder.
inline std::string replaceNumber(const std::string& text, const std::string& placeholder, const std::string& value) {
    const size_t at = text.find(placeholder);
    if (at == std::string::npos) return "string_not_found";
    std::string out = text;
    out.replace(at, placeholder.size(), value);
    return out;
}

inline bool validLevelIndex(int32_t level) { return level >= 0 && level < LEVELS_PER_MODE; }

}  // namespace level_model
