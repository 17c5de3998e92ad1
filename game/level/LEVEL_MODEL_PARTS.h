#pragma once
// Small pieces shared by the level model's files (set-up and play, scoring and the
// end of a frame, bonus cards and the shop, trophies and hints).
#include <cstdint>
#include <string>

#include "game/shell/PROGRESS.h"

namespace level_model {

// What a pair's card is: a field card or the top of a reserve pile.
constexpr int32_t KIND_FIELD = 1, KIND_PILE = 2;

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
