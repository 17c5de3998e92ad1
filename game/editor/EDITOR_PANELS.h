#pragma once
// The editor's widgets: the buttons along the bottom and the top, the prompt's
// YES / NO / CANCEL, the line tool's "+" and "-", and on the right-hand strip the
// card panel (while a card is selected) or the level panel (otherwise), each with
// its captions and number boxes. Parked widgets stand beyond the 1280-pixel screen.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TVK {
class TC_GUI_MANAGER;
class TC_GUI_OBJECT;
class TC_GUI_TEXTBOX;
class TC_GUI_WLABEL;
struct TC_TEXTURE;
struct TS_GUI_EVENT;
}  // namespace TVK

// Widget ids the scene reacts to.
enum EDITOR_WIDGET : int32_t {
    EW_ADD_CARD = 8,
    EW_SAVE = 9,
    EW_LOAD = 10,
    EW_COPY_LEVEL = 11,
    EW_PASTE_LEVEL = 12,
    EW_CLEAR = 13,
    EW_YES = 14,
    EW_NO = 15,
    EW_CANCEL = 16,
    EW_CIRCLE = 17,
    EW_SQUARE = 18,
    EW_LINES = 19,
    EW_PREVIEW = 20,
    EW_PREVIOUS_BACK = 21,
    EW_NEXT_BACK = 22,
    EW_SET_VALUE = 23,
    EW_SET_PROPERTIES = 24,
    EW_FRONT = 25,
    EW_BACK = 26,
    EW_ALL_LAYERS = 27,
    EW_PLUS = 28,
    EW_MINUS = 29,
    EW_COPY_SELECTED = 30,
    EW_PASTE_SELECTED = 31,
};

// Number boxes: 0-3 the card's x, y, angle and layer; 4-7 the level's turnovers,
// stock size, reserve piles and bonus cards.
enum EDITOR_BOX : int32_t {
    BOX_X = 0, BOX_Y = 1, BOX_ANGLE = 2, BOX_LAYER = 3,
    BOX_TURNOVERS = 4, BOX_STOCK = 5, BOX_PILES = 6, BOX_BONUS = 7,
};

class EDITOR_PANELS {
public:
    static constexpr float PANEL_X = 1124.0f, PANEL_PARKED_X = 2124.0f;
    static constexpr float LINE_BUTTONS_PARKED_X = 2000.0f, LINE_BUTTONS_PARKED_Y = 25.0f;

    EDITOR_PANELS();
    ~EDITOR_PANELS();

    void build();
    // The click (or other event) of this update, or null.
    TVK::TS_GUI_EVENT* update();
    void draw();

    void showCardPanel();
    void showLevelPanel();
    bool cardPanelShown() const { return cardPanel; }
    void showPrompt(bool shown);
    void placeLineButtons(float middleX, float middleY);
    void parkLineButtons();
    // Centre of a widget, for the press rules and for tests.
    float widgetX(int32_t id);
    float widgetY(int32_t id);

    // The text a number box holds (typed by the designer or set by the editor).
    std::string boxText(int32_t box) const;
    void setBoxText(int32_t box, const std::string& text);
    // While a box has the keyboard, keys type into it instead of editing cards.
    bool boxFocused() const;

    std::unique_ptr<TVK::TC_GUI_MANAGER> manager;

private:
    struct BOX {
        TVK::TC_GUI_TEXTBOX* box = nullptr;
        float y = 0;
        bool cardPanel = false;
    };
    void setPanelX(bool cardPanelShown);

    std::array<BOX, 8> boxes;
    std::vector<TVK::TC_GUI_WLABEL*> cardCaptions, levelCaptions;
    std::vector<TVK::TC_GUI_OBJECT*> cardButtons;
    // One subscriber to the boxes' image, which the boxes borrow.
    TVK::TC_TEXTURE* boxTexture = nullptr;
    bool cardPanel = false;
};
