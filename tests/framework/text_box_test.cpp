// The two text entry widgets, typed at and clicked through the input state as the
// message pump feeds it, on a small font of known glyph widths.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <string>

#include "framework/GUI/TC_GUI_LINEBOX.h"
#include "framework/GUI/TC_GUI_MANAGER.h"
#include "framework/GUI/TC_GUI_TEXTBOX.h"
#include "framework/PLATFORM/TC_RENDER_BACKEND_RECORDING.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/CORE/TC_CALLBACK.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "framework/CORE/TC_KEYS.h"
#include "tests/support/test_support.h"

using namespace TVK;

namespace {

// Glyphs 10 px wide for A-Z, a-z, digits, the blank, '.', '|' and Cyrillic zhe
// (both cases); line height 20. Nothing else has a picture.
std::string fFontDescription() {
    // Builds font XML whose count attribute comes from the add calls, so it always matches the
    // char entries written.
    std::string chars;
    int count = 0;
    auto add = [&](int id) {
        chars += "<char id=\"" + std::to_string(id) +
                 "\" x=\"0\" y=\"0\" width=\"10\" height=\"20\" xoffset=\"0\" yoffset=\"0\" xadvance=\"10\"/>";
        ++count;
    };
    add(' ');
    for (int c = 'A'; c <= 'Z'; ++c) add(c);
    for (int c = 'a'; c <= 'z'; ++c) add(c);
    for (int c = '0'; c <= '9'; ++c) add(c);
    add('.');
    add('|');
    // The upper-case and lower-case zhe, so the shift test has a non-Latin letter pair.
    add(0x416);
    add(0x436);
    return "<font><common lineHeight=\"20\"/><chars count=\"" + std::to_string(count) + "\">" + chars + "</chars></font>";
}

class TextEntryTest : public ::testing::Test {
protected:
    // The released-texture callback is cleared and the frame time is fixed at 1/60 s, so blink
    // timing counts whole frames. TearDown restores both shared values for other tests.
    void SetUp() override {
        render.fInit(nullptr, 0.1f, 1000.0f);
        description.load_string(fFontDescription().c_str());
        font = std::make_unique<TC_FONT>(description.child("font"), render.fCreateTexture(256, 256), 100);
        savedReleased = callbackTextureReleased;
        callbackTextureReleased = nullptr;
        savedDelta = frameDelta;
        frameDelta = 1.0f / 60;
    }
    void TearDown() override {
        callbackTextureReleased = savedReleased;
        frameDelta = savedDelta;
    }

    // One frame: the events first, then the manager's update, then the input ages.
    int fFrame() {
        // A null event from fUpdate is reported as code 0. The input ages only after the manager
        // has read it, so a press made before fFrame is new to that update.
        TS_GUI_EVENT* event = manager.fUpdate();
        input.fAge();
        return event ? event->code : 0;
    }
    // Press and release fall in separate frames; the press frame's code wins, and the release
    // frame's code is the fallback.
    int fClickAt(int x, int y) {
        input.fMouseMoved(x, y);
        input.fKeyDown(KEY::LEFT_BUTTON);
        int code = fFrame();
        input.fKeyUp(KEY::LEFT_BUTTON);
        int up = fFrame();
        return code ? code : up;
    }
    // A key pressed and released in one frame; the code of the frame it went down.
    int fKey(int code, const std::u16string& text = u"") {
        input.fKeyDown(code, text);
        int reported = fFrame();
        input.fKeyUp(code);
        fFrame();
        return reported;
    }
    void fType(const std::u16string& text) {
        // Letters a to z go under their upper-case key codes (c - 32, so 'a' 97 becomes 65); every
        // other character goes under key code 186.
        for (char16_t c : text) fKey(c >= u'a' && c <= u'z' ? c - 32 : 186, std::u16string(1, c));
    }
    // Whether a '|' glyph (the caret) is among the quads drawn this frame.
    int fQuadsDrawn() {
        // Counts quads, vertices divided by four, over all draws in one frame; the caret tests
        // compare these counts.
        render.fBeginFrame();
        manager.fDraw();
        render.fEndFrame();
        int quads = 0;
        for (auto& draw : static_cast<TC_RENDER_BACKEND_RECORDING*>(render.fDevice())->lastFrame)
            quads += static_cast<int>(draw.vertices.size() / 4);
        return quads;
    }

    // The manager is declared last, so it is destroyed before the font, the input and the
    // renderer.
    test_support::HEADLESS_PLATFORM headless;
    test_support::LOG_CAPTURE log;
    TC_RENDER render;
    TC_INPUT input;
    pugi::xml_document description;
    std::unique_ptr<TC_FONT> font;
    TC_GUI_MANAGER manager;
    TC_CALLBACK* savedReleased = nullptr;
    float savedDelta = 0;
};

// ------------------------------------------------------------------ text box

class TextBoxTest : public TextEntryTest {
protected:
    void SetUp() override {
        TextEntryTest::SetUp();
        box = new TC_GUI_TEXTBOX(1, font.get(), render.fCreateTexture(400, 40));
        box->fSetPosition(300, 100);  // left edge at x = 100
        manager.fAdd(box);
    }
    TC_GUI_TEXTBOX* box = nullptr;
};

// Of 26 typed letters only the first 18 go in. fSetSize(200, 0) recomputes maxLength from the new
// width.
TEST_F(TextBoxTest, HoldsAsManyCharactersAsCellsFitInsideTheMargins) {
    EXPECT_EQ(box->maxLength, 18) << "(400 - 2 * 20) div 20";
    EXPECT_EQ(fClickAt(300, 100), GUI_EVENT::PRESS);
    fType(u"abcdefghijklmnopqrstuvwxyz");
    EXPECT_STREQ(box->fGetText(), "abcdefghijklmnopqr");
    box->fSetSize(200, 0);
    EXPECT_EQ(box->maxLength, 9) << "(200 - 2 * 10) div 20";
    EXPECT_EQ(box->fGetHeight(), 40) << "a 0 keeps the height";
}

TEST_F(TextBoxTest, ClickPlacesTheCaretByCellsAndTypingFollowsIt) {
    box->fSetText("ABABAB");
    // The z is inserted at index 2, between the first AB and the rest.
    EXPECT_EQ(fClickAt(150, 100), GUI_EVENT::PRESS);  // 50 px right of the left edge
    EXPECT_EQ(box->caret, 2);
    fType(u"z");
    EXPECT_STREQ(box->fGetText(), "ABzABAB");
    box->fSetText("A");
    fClickAt(150, 100);
    EXPECT_EQ(box->caret, 1) << "at the end when the text is shorter";
    // A click outside takes the focus; typing is then ignored.
    fClickAt(10, 10);
    EXPECT_FALSE(box->focused);
    fType(u"q");
    EXPECT_STREQ(box->fGetText(), "A");
}

TEST_F(TextBoxTest, EditingKeysAtTheEndsAndHeldKeys) {
    // A click just inside the left edge focuses the empty box.
    fClickAt(101, 100);
    fType(u"abc");
    fKey(KEY::DEL);
    EXPECT_STREQ(box->fGetText(), "abc") << "delete at the end";
    // A held left arrow acts once, however many updates it is held.
    input.fKeyDown(KEY::LEFT);
    for (int i = 0; i < 5; ++i) fFrame();
    input.fKeyUp(KEY::LEFT);
    fFrame();
    EXPECT_EQ(box->caret, 2);
    fKey(KEY::LEFT);
    fKey(KEY::LEFT);
    // The caret is at 0, so backspace removes nothing and DEL then removes the a.
    fKey(KEY::BACKSPACE);
    EXPECT_STREQ(box->fGetText(), "abc") << "backspace at the start";
    fKey(KEY::DEL);
    EXPECT_STREQ(box->fGetText(), "bc");
    fKey(KEY::RIGHT);
    fKey(KEY::BACKSPACE);
    EXPECT_STREQ(box->fGetText(), "c");
    // Typing reports nothing; a system key types nothing.
    EXPECT_EQ(fKey(13, u"\r"), 0);
    EXPECT_STREQ(box->fGetText(), "c");
}

TEST_F(TextBoxTest, CaretBlinksHalfASecondEachWayAndSkipsAFrameAtTheWrap) {
    fClickAt(300, 100);
    // The timer is zeroed so counting starts at the beginning of a blink turn, whatever the clicks
    // left behind.
    box->blinkTimer = 0;
    int visible = 0, hidden = 0;
    for (int i = 0; i < 61; ++i) {
        fFrame();
        (box->caretVisible ? visible : hidden) += 1;
    }
    EXPECT_EQ(visible, 29);
    EXPECT_EQ(hidden, 32) << "30 frames of the hidden half, one at the wrap, and the first of the next turn";
}

TEST_F(TextBoxTest, NarrowTextIsUtf8BothWaysAndNoFontMeansNoBox) {
    // fSetText decodes UTF-8 into the UTF-16 text, and fGetText encodes it back unchanged.
    box->fSetText("\xD0\xB6z");
    EXPECT_EQ(box->text, u"\u0436z");
    EXPECT_STREQ(box->fGetText(), "\xD0\xB6z");
    // Without a font the constructor logs an error, and a click on the box's centre raises no
    // event.
    auto* inert = new TC_GUI_TEXTBOX(2, nullptr, render.fCreateTexture(100, 20));
    manager.fAdd(inert);
    EXPECT_TRUE(log.fContains("TC_GUI_TEXTBOX constructor ERROR"));
    inert->fSetPosition(600, 600);
    EXPECT_EQ(fClickAt(600, 600), 0);
}

// ------------------------------------------------------------------ line box

class LineBoxTest : public TextEntryTest {
protected:
    void SetUp() override {
        TextEntryTest::SetUp();
        // 100 x 30: the text area is 92 pixels wide inside the 4-pixel margins.
        box = new TC_GUI_LINEBOX(5, render.fCreateTexture(100, 30), font.get());
        box->fSetPosition(500, 300);
        manager.fAdd(box);
    }
    TC_GUI_LINEBOX* box = nullptr;
};

TEST_F(LineBoxTest, ClickFocusesAndEveryInsertedCharacterReports) {
    // The box is centred at 500 and 100 wide, so x 300 is outside and 460 is inside the 4-pixel
    // margin.
    EXPECT_EQ(fClickAt(300, 300), 0) << "outside";
    // Unfocused, a typed key inserts nothing and reports 0.
    EXPECT_EQ(fKey('A', u"a"), 0);
    EXPECT_TRUE(box->fIsEmpty());
    EXPECT_EQ(fClickAt(460, 300), GUI_EVENT::PRESS) << "inside the text area";
    EXPECT_EQ(fKey('A', u"a"), GUI_EVENT::CHARACTER);
    EXPECT_EQ(box->fGetText(), u"a");
    box->fClear();
    EXPECT_EQ(box->caret, 0);
    EXPECT_TRUE(box->fIsEmpty());
}

TEST_F(LineBoxTest, RefusesForbiddenTabUnknownAndWhatNoLongerFits) {
    // Refused are the forbidden blank and dot, a tab, and two characters the font has no glyph
    // for.
    box->fSetForbidden(u" .");
    box->focused = 1;
    struct CASE {
        const char16_t* typed;
        int code;
    } refused[] = {{u" ", 32}, {u".", 190}, {u"\t", KEY::TAB}, {u"\u4E2D", 186}, {u"!", 49}};
    for (const CASE& c : refused) EXPECT_EQ(fKey(c.code, c.typed), 0) << int(c.typed[0]);
    EXPECT_TRUE(box->fIsEmpty());
    // The width rule: 92 > width of the text + 2 * (10 + 0) holds up to 70 px of text.
    for (int i = 0; i < 12; ++i) fKey('B', u"b");
    EXPECT_EQ(box->fGetText(), u"bbbbbbbb");
    // The maximum length, from the other side.
    box->fClear();
    box->fSetMaxLength(3);
    fType(u"zzzzz");
    EXPECT_EQ(box->fGetText(), u"zzz");
    box->fSetMaxLength(0);
    EXPECT_EQ(fKey('Z', u"z"), GUI_EVENT::CHARACTER) << "0 means no limit";
}

TEST_F(LineBoxTest, EditingKeysActOnceWhileCharactersRepeat) {
    box->focused = 1;
    fType(u"abc");
    fKey(KEY::DEL);
    EXPECT_EQ(box->fGetText(), u"abc");
    input.fKeyDown(KEY::LEFT);
    for (int i = 0; i < 5; ++i) fFrame();
    input.fKeyUp(KEY::LEFT);
    fFrame();
    EXPECT_EQ(box->caret, 2) << "a held arrow acts once";
    // fSetCaret clamps to 0 through the length: -4 gives 0, and later 99 gives 2 for "bc".
    box->fSetCaret(-4);
    EXPECT_EQ(box->caret, 0);
    fKey(KEY::BACKSPACE);
    EXPECT_EQ(box->fGetText(), u"abc");
    fKey(KEY::DEL);
    EXPECT_EQ(box->fGetText(), u"bc");
    box->fSetCaret(99);
    EXPECT_EQ(box->caret, 2);
    fKey(KEY::BACKSPACE);
    EXPECT_EQ(box->fGetText(), u"b");
    // A held character key: every auto-repeated press types it again.
    input.fKeyDown('Z', u"z");
    fFrame();
    input.fKeyDown('Z', u"z");
    fFrame();
    fFrame();
    input.fKeyDown('Z', u"z");
    fFrame();
    input.fKeyUp('Z');
    fFrame();
    EXPECT_EQ(box->fGetText(), u"bzzz");
    // Two presses before one update (a slow frame): both characters arrive, in order.
    input.fKeyDown('X', u"x");
    input.fKeyUp('X');
    input.fKeyDown('Y', u"y");
    input.fKeyUp('Y');
    EXPECT_EQ(fFrame(), GUI_EVENT::CHARACTER);
    EXPECT_EQ(box->fGetText(), u"bzzzxy");
}

// While shift is held, a becomes A and small zhe becomes capital zhe, but 1 stays 1. After
// release, zhe goes in lower case.
TEST_F(LineBoxTest, ShiftCapitalisesLettersOfEveryScriptButNotDigits) {
    box->focused = 1;
    input.fKeyDown(KEY::SHIFT);
    fKey('A', u"a");
    fKey(186, u"\u0436");
    fKey('1', u"1");
    input.fKeyUp(KEY::SHIFT);
    fFrame();
    fKey(186, u"\u0436");
    EXPECT_EQ(box->fGetText(), u"A\u04161\u0436");
}

// The always-focused box reports PERMANENT_FOCUS on every update, takes focus from the sibling and
// keeps it through a click outside.
TEST_F(LineBoxTest, AlwaysFocusedKeepsTheKeyboardAndReportsEveryFrame) {
    auto* other = new TC_GUI_LINEBOX(6, render.fCreateTexture(100, 30), font.get());
    other->fSetPosition(500, 500);
    manager.fAdd(other);
    box->fSetAlwaysFocused(true);
    other->focused = 1;
    EXPECT_EQ(fFrame(), GUI_EVENT::PERMANENT_FOCUS);
    EXPECT_FALSE(other->focused) << "the walk takes the focus from the sibling";
    EXPECT_EQ(fClickAt(10, 10), GUI_EVENT::PERMANENT_FOCUS);
    EXPECT_TRUE(box->focused);
    fKey('Q', u"q");
    EXPECT_EQ(box->fGetText(), u"q");
}

TEST_F(LineBoxTest, CaretBlinksWhileFocusedStaysSolidWhileTypingAndHidesWithoutFocus) {
    box->focused = 1;
    box->fSetBlinkPeriod(0.5f);
    int flips = 0;
    uint8_t last = box->caretVisible;
    for (int i = 0; i < 62; ++i) {
        fFrame();
        if (box->caretVisible != last) ++flips;
        last = box->caretVisible;
    }
    EXPECT_EQ(flips, 2) << "a flip every half second and a frame";
    fFrame();
    while (box->caretVisible) fFrame();
    fKey('A', u"a");
    EXPECT_TRUE(box->caretVisible) << "typing shows the caret at once";
    const int withCaret = fQuadsDrawn();
    // A click outside clears focus and hides the caret, so one quad fewer is drawn.
    fClickAt(10, 10);
    EXPECT_FALSE(box->caretVisible);
    EXPECT_EQ(fQuadsDrawn(), withCaret - 1) << "background and text, no caret";
}

}  // namespace
