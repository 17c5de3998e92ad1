#pragma once
// The editor's layout helpers: three one-shot arrangements of the cards already on
// the table (circle, square frame, rows) and the line of cards, nine new cards laid
// along a segment drawn with the mouse, lengthened with "+", shortened with "-" and
// fanned out with Z and X.
#include <array>
#include <cstdint>

class EDITOR_FIELD;

// Each moves the first so many cards on the table (slot order) to the shape, at
// angle 0, and marks the level unsaved; the rest stay where they are.
void circleOfCards(EDITOR_FIELD& field);   // 14 cards round (512, 384), radius 250
void squareOfCards(EDITOR_FIELD& field);   // 30 cards round a rectangle
void linesOfCards(EDITOR_FIELD& field);    // 48 cards in rows of 12

class LINE_OF_CARDS {
public:
    static constexpr int32_t CAPACITY = 21;
    static constexpr int32_t FIRST_COUNT = 9;
    static constexpr int32_t LEAST_COUNT = 3;
    enum STATE : int32_t { NONE = 0, DRAWING = 1, FINISHED = 2 };

    std::array<int32_t, CAPACITY> cards{};
    int32_t count = 0;
    int32_t state = NONE;
    float startX = 0, startY = 0, endX = 0, endY = 0, middleX = 0, middleY = 0;
    float angle = 0;  // fan angle in radians, 0 at the first card
    int32_t baseLayer = 0;

    // A press in line mode: nine new cards at the press point, layered upwards from
    // one above the highest card (all in the filtered layer while a filter is set).
    // False when no card could be added (every slot in use).
    bool start(EDITOR_FIELD& field, float x, float y);
    // While drawing: the end follows the mouse and the cards are spread along.
    void follow(EDITOR_FIELD& field, float x, float y);
    void finish() { state = FINISHED; }
    // "+": one more card at the end (at most 21); "-": one fewer (at least 3).
    void lengthen(EDITOR_FIELD& field);
    void shorten(EDITOR_FIELD& field);
    // Z and X: the fan angle changes by this many degrees; card i of n then turns
    // by i / (n - 1) of it.
    void turn(EDITOR_FIELD& field, float degrees);
    // Page Up / Page Down on a finished line: every card to the first card's layer + delta.
    void shiftLayer(EDITOR_FIELD& field, int32_t delta);
    // The line ends; its cards stay on the table.
    void reset() { state = NONE; }
    bool active() const { return state != NONE; }

private:
    void layOut(EDITOR_FIELD& field);
    void setAngles(EDITOR_FIELD& field);
};
