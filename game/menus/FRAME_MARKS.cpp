#include "game/menus/FRAME_MARKS.h"

#include "game/shell/TEXTS.h"

std::array<std::u16string, 3> frameMarks(const FRAME_RECORD& record, bool tenthFrame) {
    const int32_t state = record[FIELD_RESULT];
    const int32_t ball1 = record[FIELD_BALL1], ball2 = record[FIELD_BALL2], ball3 = record[FIELD_BALL3];
    // A ball not thrown yet (a tenth frame left between its bonus balls keeps -1)
    // shows nothing rather than a negative count.
    auto pins = [](int32_t value) { return value < 0 ? std::u16string() : numberToText(value); };
    std::array<std::u16string, 3> marks;
    if (state == RESULT_STRIKE) {
        marks[0] = u"X";
        if (tenthFrame) {
            marks[1] = ball2 == 10 ? u"X" : pins(ball2);
            marks[2] = ball2 == 10 && ball3 == 10 ? u"X" : pins(ball3);
        }
    } else if (state == RESULT_SPARE) {
        marks[0] = pins(ball1);
        marks[1] = tenthFrame ? pins(ball2) : u"/";
        if (tenthFrame) marks[2] = pins(ball3);
    } else if (state == RESULT_OPEN_FRAME) {
        marks[0] = pins(ball1);
        marks[1] = pins(ball2);
    }
    return marks;
}
