/*
 * Picks a first windowed client size by trying scaled steps of the picture from the largest down,
 * then falling back to whole steps of the picture's reduced shape.
 */
#include "framework/SERVICE/TC_WINDOW_SIZE.h"

#include <algorithm>
#include <numeric>

namespace TVK {

bool fWindowFits(TS_POINT client, TS_POINT frame, TS_POINT workArea) {
    return client.x > 0 && client.y > 0 && client.x + frame.x <= workArea.x && client.y + frame.y <= workArea.y;
}

TS_POINT fChooseWindowSize(TS_POINT workArea, TS_POINT frame, TS_POINT picture) {
    if (picture.x <= 0 || picture.y <= 0) return picture;
    const TS_POINT room = workArea - frame;
    if (room.x <= 0 || room.y <= 0) return picture;
    // Halves: 2 is 1x, 3 is 1.5x, 4 is 2x, 6 is 3x ...
    const int most = std::min(room.x * 2 / picture.x, room.y * 2 / picture.y);
    // Odd halves other than 3 are skipped, so only 1x, 1.5x and whole multiples are tried; room
    // 2560x1400 for 1024x768 gives most = min(5, 3) = 3, so 1.5x (1536x1152) is tried first and
    // fits.
    for (int halves = most; halves >= 2; --halves) {
        if (halves % 2 == 1 && halves != 3) continue;
        const TS_POINT size(picture.x * halves / 2, picture.y * halves / 2);
        if (fWindowFits(size, frame, workArea)) return size;
    }
    // For 1024x768 the gcd is 256, giving a shape of 4x3.
    const int step = std::gcd(picture.x, picture.y);
    const TS_POINT shape(picture.x / step, picture.y / step);
    const int steps = std::min(room.x / shape.x, room.y / shape.y);
    if (steps <= 0) return picture;
    return {shape.x * steps, shape.y * steps};
}

}  // namespace TVK
