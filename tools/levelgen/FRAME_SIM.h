#pragma once
// A careful player, for measuring how hard the levels are: reads a level file
// the way a frame starts (the model's reader, stock and field), then plays it
// out by the pairing, dealing and turnover rules, always taking the most useful
// pair it can see (pins first, then cards that free others), dealing only when
// no pair is left. It never uses jokers, reshuffles or the shop.
#include <cstdint>
#include <string>

#include <pugixml.hpp>

namespace levelgen {

struct FRAME_PLAY {
    int32_t result = 0;  // 2 open frame, 3 spare, 4 strike
    int32_t ball1 = 0;   // pins down with the first ball
    int32_t ball2 = 0;   // pins down with the second ball
    int32_t pinsLeft = 0;
    int32_t pins = 0;  // pins the level starts with
    bool instantStrike = false;
    int32_t pairs = 0;
    int32_t deals = 0;
    // Set when the loop stopped for any reason other than the frame's end (it never should).
    bool stuck = false;
};

// turnovers: 1 for a normal frame, 0 for the tenth frame's last bonus balls.
FRAME_PLAY playFrame(const pugi::xml_document& level, uint32_t seed, int32_t turnovers = 1, int32_t boughtPlaces = 0,
                     bool tutorial = false);

}  // namespace levelgen
