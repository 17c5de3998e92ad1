/*
 * Builds and owns the editor's GUI manager and all its widgets, and shows or hides them by moving
 * them between an on-screen x and a parked x beyond the screen, never by removing them. build()
 * must run first: it creates the manager, the eight number boxes, the captioned buttons and the
 * caption labels, and ends with the level panel shown. showPrompt, placeLineButtons and
 * parkLineButtons then use that manager. setPanelX is the single switch between the card panel and
 * the level panel, and it always puts the two panels at opposite x values. Buttons are found again
 * by id through fFind, and boxes by their index 0-7.
 */
#include "game/editor/EDITOR_PANELS.h"

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_MANAGER.h"
#include "framework/GUI/TC_GUI_TEXTBOX.h"
#include "framework/GUI/TC_GUI_WLABEL.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"
#include "game/shell/SHARED_FONTS.h"

using namespace TVK;

namespace {
// Centred labels centre on their point: captions and box texts need no drop.
constexpr float TEXT_DROP = 0.0f;

// Each char becomes one char16_t, which suits the plain ASCII captions used here.
std::u16string wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The caption is a child label with id 1000 + id, which keeps it apart from the button's own id.
// It sits at the button's origin, so setX on the button carries the caption along. The image is
// null when there is no game service.
TC_GUI_BUTTON5* captionedButton(TC_GUI_MANAGER* manager, int32_t id, const std::string& caption, float x, float y) {
    auto* button = new TC_GUI_BUTTON5(id, tcGAME ? tcGAME->fGetImage("cards/editor editor_button.png") : nullptr);
    button->fSetPosition(x, y);
    auto* label = new TC_GUI_WLABEL(1000 + id, sharedFont(18, 1), wide(caption));
    label->fSetPosition(0, TEXT_DROP);
    button->fAddChild(label);
    manager->fAdd(button);
    return button;
}

// Card captions all share id 32 and level captions share 33, so fFind cannot single one out.
// setPanelX reaches them through the cardCaptions and levelCaptions vectors instead.
TC_GUI_WLABEL* label(TC_GUI_MANAGER* manager, int32_t id, const std::string& text, float x, float y, TC_FONT* font) {
    auto* widget = new TC_GUI_WLABEL(id, font, wide(text));
    widget->fSetPosition(x, y);
    manager->fAdd(widget);
    return widget;
}

// Only x changes and the current y is kept, so parking a widget or showing it never disturbs the
// vertical layout set in build().
void setX(TC_GUI_OBJECT* widget, float x) {
    const TS_VEC2 at = fGetPosition(*widget->fGetTransform());
    widget->fSetPosition(x, at.y);
}
}  // namespace

EDITOR_PANELS::EDITOR_PANELS() = default;

// The manager goes first, while the box texture that the boxes borrow is still subscribed. The
// texture's single subscription is dropped afterwards.
EDITOR_PANELS::~EDITOR_PANELS() {
    manager.reset();
    if (boxTexture && tcRESOURCE_LOADER) tcRESOURCE_LOADER->fUnscribeImage(boxTexture);
}

void EDITOR_PANELS::build() {
    manager = std::make_unique<TC_GUI_MANAGER>();
    // The editor's keys (arrows, Space, digits) edit the table, not a focus.
    manager->takesKeys = false;
    TC_GUI_MANAGER* m = manager.get();
    // The boxes come first in the tree: a widget reporting earlier in a frame stops
    // the walk, and a box must see every frame's typed key.
    const float boxY[8] = {150, 250, 350, 450, 730, 530, 630, 430};
    // The texture is fetched once and shared by all eight boxes. That one subscription is what the
    // destructor releases.
    boxTexture = tcGAME ? tcGAME->fGetImage("cards/editor editor_textbox.png") : nullptr;
    for (int32_t k = 0; k < 8; ++k) {
        // Each box sits 30 pixels under its caption. For example, the "X:" caption is at 120 and
        // its box at 150, and "Number of bonus cards:" is at 400 with box 7 at 430. Boxes 0-3 are
        // flagged for the card panel and 4-7 for the level panel. All start parked.
        boxes[k].y = boxY[k];
        boxes[k].cardPanel = k < 4;
        // A small font: a box takes as many characters as fit at one line height each.
        boxes[k].box = new TC_GUI_TEXTBOX(40 + k, sharedFont(16, 0), boxTexture);
        boxes[k].box->fSetPosition(PANEL_PARKED_X, boxY[k]);
        m->fAdd(boxes[k].box);
    }
    const struct {
        int32_t id;
        const char* caption;
        float x, y;
    } buttons[] = {
        {EW_ADD_CARD, "Add new card", 100, 740},      {EW_CLEAR, "Clear editor", 300, 740},
        {EW_SAVE, "Save level", 460, 740},            {EW_LOAD, "Load level", 620, 740},
        {EW_COPY_LEVEL, "Copy level", 780, 740},      {EW_PASTE_LEVEL, "Paste level", 940, 740},
        {EW_COPY_SELECTED, "Copy selected", 780, 700}, {EW_PASTE_SELECTED, "Paste selected", 940, 700},
        {EW_CIRCLE, "Circle of cards", 100, 25},      {EW_SQUARE, "Square of cards", 260, 25},
        {EW_LINES, "Lines of cards", 420, 25},        {EW_ALL_LAYERS, "Show all layers", 940, 25},
        {EW_YES, "YES", 1650, 675},                   {EW_NO, "NO", 1800, 675},
        {EW_CANCEL, "CANCEL", 1950, 675},             {EW_PLUS, "+", LINE_BUTTONS_PARKED_X, LINE_BUTTONS_PARKED_Y},
        {EW_MINUS, "-", LINE_BUTTONS_PARKED_X, LINE_BUTTONS_PARKED_Y},
        // Beyond the screen's right edge: a preview that writes the level document
        // and reads it back, and the back image of random cards stepped through 1-12.
        {EW_PREVIEW, "Preview", 1940, 690},           {EW_PREVIOUS_BACK, "previous back", 1940, 610},
        {EW_NEXT_BACK, "next back", 1940, 650},
    };
    // YES/NO/CANCEL start at the same parked x values that showPrompt uses to hide them. "+" and
    // "-" both start on the single parked line-button spot.
    for (const auto& b : buttons) captionedButton(m, b.id, b.caption, b.x, b.y);

    const struct {
        int32_t id;
        const char* caption;
        float y;
    } cardPanelButtons[] = {{EW_SET_VALUE, "Set card value", 50},
                            {EW_SET_PROPERTIES, "Set properties", 550},
                            {EW_FRONT, "Bring to front", 650},
                            {EW_BACK, "Bring to back", 700}};
    // These four are kept in cardButtons so that setPanelX can move them with the card captions
    // and boxes.
    for (const auto& b : cardPanelButtons) cardButtons.push_back(captionedButton(m, b.id, b.caption, PANEL_PARKED_X, b.y));

    TC_FONT* captionFont = sharedFont(20, 2);
    const struct {
        const char* caption;
        float y;
    } cardCaptionTable[] = {{"X:", 120}, {"Y:", 220}, {"Angle:", 320}, {"Layer Z:", 420}};
    for (const auto& c : cardCaptionTable) cardCaptions.push_back(label(m, 32, c.caption, PANEL_PARKED_X, c.y, captionFont));
    const struct {
        const char* caption;
        float y;
    } levelCaptionTable[] = {{"Number of bonus cards:", 400}, {"Cards in stock pile:", 500},
                             {"Reserve piles:", 600}, {"Number of turnovers:", 700}};
    for (const auto& c : levelCaptionTable) levelCaptions.push_back(label(m, 33, c.caption, PANEL_PARKED_X, c.y, captionFont));

    // This leaves the level panel at PANEL_X and the card panel parked, with cardPanel set to
    // false.
    showLevelPanel();
}

// Returns null before build() has created the manager.
TS_GUI_EVENT* EDITOR_PANELS::update() { return manager ? manager->fUpdate() : nullptr; }

void EDITOR_PANELS::draw() {
    if (manager) manager->fDraw();
}

// Example: with cardShown true, the card buttons, card captions and boxes 0-3 go to x 1124, while
// the level captions and boxes 4-7 go to 2124. With cardShown false the two sets swap.
void EDITOR_PANELS::setPanelX(bool cardShown) {
    cardPanel = cardShown;
    const float cardX = cardShown ? PANEL_X : PANEL_PARKED_X;
    const float levelX = cardShown ? PANEL_PARKED_X : PANEL_X;
    for (TC_GUI_OBJECT* widget : cardButtons) setX(widget, cardX);
    for (TC_GUI_WLABEL* widget : cardCaptions) setX(widget, cardX);
    for (TC_GUI_WLABEL* widget : levelCaptions) setX(widget, levelX);
    for (BOX& box : boxes) setX(box.box, box.cardPanel ? cardX : levelX);
}

void EDITOR_PANELS::showCardPanel() { setPanelX(true); }
void EDITOR_PANELS::showLevelPanel() { setPanelX(false); }

// The parked x values match those in build(), so hiding restores the start layout. An id that is
// not found is skipped.
void EDITOR_PANELS::showPrompt(bool shown) {
    const float shownX[3] = {350, 510, 670}, parkedX[3] = {1650, 1800, 1950};
    const int32_t ids[3] = {EW_YES, EW_NO, EW_CANCEL};
    for (int k = 0; k < 3; ++k)
        if (TC_GUI_OBJECT* widget = manager->fFind(ids[k])) setX(widget, shown ? shownX[k] : parkedX[k]);
}

// "+" goes 100 pixels right of the middle and "-" 100 pixels left, at the same y. For example, a
// middle of (600, 400) puts "+" at (700, 400) and "-" at (500, 400).
void EDITOR_PANELS::placeLineButtons(float middleX, float middleY) {
    if (TC_GUI_OBJECT* plus = manager->fFind(EW_PLUS)) plus->fSetPosition(middleX + 100, middleY);
    if (TC_GUI_OBJECT* minus = manager->fFind(EW_MINUS)) minus->fSetPosition(middleX - 100, middleY);
}

void EDITOR_PANELS::parkLineButtons() {
    for (int32_t id : {EW_PLUS, EW_MINUS})
        if (TC_GUI_OBJECT* widget = manager->fFind(id)) widget->fSetPosition(LINE_BUTTONS_PARKED_X, LINE_BUTTONS_PARKED_Y);
}

// Returns 0 when there is no manager or no widget with this id, which cannot be told apart from a
// widget standing at x 0. widgetY behaves the same way.
float EDITOR_PANELS::widgetX(int32_t id) {
    TC_GUI_OBJECT* widget = manager ? manager->fFind(id) : nullptr;
    return widget ? fGetPosition(*widget->fGetTransform()).x : 0.0f;
}

float EDITOR_PANELS::widgetY(int32_t id) {
    TC_GUI_OBJECT* widget = manager ? manager->fFind(id) : nullptr;
    return widget ? fGetPosition(*widget->fGetTransform()).y : 0.0f;
}

// An index outside 0-7, or a box not yet built, gives an empty string. setBoxText ignores such an
// index.
std::string EDITOR_PANELS::boxText(int32_t box) const {
    return box >= 0 && box < 8 && boxes[box].box ? std::string(boxes[box].box->fGetText()) : std::string();
}

void EDITOR_PANELS::setBoxText(int32_t box, const std::string& text) {
    if (box >= 0 && box < 8 && boxes[box].box) boxes[box].box->fSetText(text);
}

// Every one of the eight boxes counts, on either panel and whether parked or shown.
bool EDITOR_PANELS::boxFocused() const {
    for (const BOX& box : boxes)
        if (box.box && box.box->focused) return true;
    return false;
}
