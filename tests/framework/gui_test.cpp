// The widget tree, buttons and labels, driven through the input state on the
// headless platform, drawn into the recording render device.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <map>
#include <vector>

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_MANAGER.h"
#include "framework/GUI/TC_GUI_WLABEL.h"
#include "framework/PLATFORM/TC_RENDER_BACKEND_RECORDING.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/CORE/TC_CALLBACK.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "tests/support/test_support.h"

using namespace TVK;

namespace {

// Key code that fFrame and the quick-click test press and release as the left button.
constexpr int LEFT = 1;

// A widget that reports a fixed code when asked and counts its updates and draws.
class PROBE : public TC_GUI_OBJECT {
public:
    // The trail is optional: when it is null, neither drawing nor destruction records anything.
    // The id goes to the base object, and the update tests show it coming back as event.id.
    PROBE(int id, int code, std::vector<int>* trail = nullptr) : TC_GUI_OBJECT(id), reportCode(code), trail(trail) {}
    // Destruction records the negated id, so one trail can tell destruction (-6, -5) apart from
    // drawing (6, 5), and DrawWalkOrderFindAndRemove can check the order of both.
    ~PROBE() override {
        if (trail) trail->push_back(-event.id);
    }
    // Counts every call, even one that reports nothing; that count is how the tests see which
    // widgets a walk reached. A zero code returns nullptr, which the manager treats as no report
    // and moves on.
    TS_GUI_EVENT* fUpdate() override {
        ++updates;
        event.code = reportCode;
        return reportCode ? &event : nullptr;
    }
    // Records the positive id, so the order of entries is the order of the draw walk.
    void fDraw() override {
        if (trail) trail->push_back(event.id);
    }
    int reportCode;
    int updates = 0;
    std::vector<int>* trail;
};

// Widths of the textures handed to fRecordRelease, used to tell buttons apart (500 versus 250).
// SetUp clears it so each test starts empty.
std::vector<int> gReleased;
// The callback gets a void pointer; it is cast back to TC_TEXTURE to read its width.
void fRecordRelease(void* texture) { gReleased.push_back(static_cast<TC_TEXTURE*>(texture)->width); }

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before every test. fRecorder and fDrawn depend on the device this leaves behind.
        render.fInit(nullptr, 0.1f, 1000.0f);
        gReleased.clear();
    }

    // The cast is unchecked; the tests assume the device made on the headless platform is the
    // recording backend.
    TC_RENDER_BACKEND_RECORDING* fRecorder() { return static_cast<TC_RENDER_BACKEND_RECORDING*>(render.fDevice()); }

    // One update of the manager at this mouse position, with the left button
    // going down or up first when asked; the input then ages as the engine does.
    TS_GUI_EVENT* fFrame(TC_GUI_MANAGER& manager, int x, int y, int button = 0) {
        // The position is set before the button changes, so a press or release in the same call
        // happens at (x, y).
        input.fMouseMoved(x, y);
        if (button > 0) input.fKeyDown(LEFT);
        if (button < 0) input.fKeyUp(LEFT);
        TS_GUI_EVENT* event = manager.fUpdate();
        // Kept so tests can check the result after the call; 0 and -1 mean nothing reported.
        lastCode = event ? event->code : 0;
        lastId = event ? event->id : -1;
        input.fAge();
        return event;
    }

    // Every vertex drawn in one frame of the manager.
    std::vector<TS_VERTEX> fDrawn(TC_GUI_MANAGER& manager) {
        // A full begin, draw and end, so lastFrame holds exactly the manager's draw calls. The
        // vertices of all calls are joined in order; one button yields a single quad of four
        // vertices.
        render.fBeginFrame();
        manager.fDraw();
        render.fEndFrame();
        std::vector<TS_VERTEX> all;
        for (auto& draw : fRecorder()->lastFrame) all.insert(all.end(), draw.vertices.begin(), draw.vertices.end());
        return all;
    }

    // Declared first, so it is built before render and input and destroyed after them.
    test_support::HEADLESS_PLATFORM headless;
    TC_RENDER render;
    TC_INPUT input;
    // Routes callbackTextureReleased to fRecordRelease for the lifetime of the fixture.
    test_support::SLOT_HANDLER released{callbackTextureReleased, fRecordRelease, "texture released"};
    int lastCode = 0, lastId = -1;
};

// Which cell of the five the button's image shows, from its texture coordinates.
int fShownCell(TC_GUI_BUTTON5* button) { return static_cast<int>(button->image->vertices[0].u * 5 + 0.5f); }

// The walk goes depth first, and the first widget that reports ends it. Children are updated
// before their parent, and a report skips both the parent and every later sibling.
TEST_F(GuiTest, UpdateWalkReportsTheFirstWidgetInTreeOrderAndSkipsTheRest) {
    TC_GUI_MANAGER manager;
    auto* parent = new PROBE(1, 0);
    auto* first = new PROBE(2, 3);
    auto* second = new PROBE(3, 3);
    parent->fAddChild(first);
    manager.fAdd(parent);
    manager.fAdd(second);

    TS_GUI_EVENT* event = manager.fUpdate();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->id, 2);
    EXPECT_EQ(event->code, 3);
    EXPECT_EQ(manager.lastEvent, event);
    EXPECT_EQ(parent->updates, 0) << "a parent whose child reported is not updated itself";
    EXPECT_EQ(second->updates, 0) << "later siblings are not updated in that frame";

    // With first silent, the walk goes first (0), then parent (0), then second (3). parent is now
    // updated once.
    first->reportCode = 0;
    event = manager.fUpdate();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->id, 3);
    EXPECT_EQ(parent->updates, 1);
}

TEST_F(GuiTest, DisabledParentSilencesItsSubtreeButInvisibleWidgetsStillReact) {
    TC_GUI_MANAGER manager;
    auto* parent = new PROBE(1, 0);
    auto* child = new PROBE(2, 7);
    parent->fAddChild(child);
    manager.fAdd(parent);

    // A disabled parent keeps the walk out of its whole subtree, so the child is never updated.
    parent->enabled = 0;
    EXPECT_EQ(manager.fUpdate(), nullptr);
    EXPECT_EQ(child->updates, 0);

    parent->enabled = 1;
    // Visibility does not gate updates: the invisible parent's child still reports.
    parent->visible = 0;
    TS_GUI_EVENT* event = manager.fUpdate();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->id, 2);
}

TEST_F(GuiTest, PressClickAndFocusClearTheFocusOfSiblingSubtrees) {
    struct CASE {
        int code;
        bool clears;
    };
    // Codes 7, 8 and 11 clear focus in every sibling subtree, nested widgets included, and leave
    // the root focused. Codes 3, 4 and 10 leave every flag as set and the root unfocused.
    for (CASE c : {CASE{3, false}, CASE{4, false}, CASE{7, true}, CASE{8, true}, CASE{10, false}, CASE{11, true}}) {
        TC_GUI_MANAGER manager;
        auto* box = new PROBE(1, c.code);
        auto* other = new PROBE(2, 0);
        auto* nested = new PROBE(3, 0);
        other->fAddChild(nested);
        manager.fAdd(box);
        manager.fAdd(other);
        // Everything starts focused, so any clearing shows.
        box->focused = other->focused = nested->focused = 1;

        manager.fUpdate();
        EXPECT_EQ(box->focused, 1) << "code " << c.code;
        EXPECT_EQ(other->focused, c.clears ? 0 : 1) << "code " << c.code;
        EXPECT_EQ(nested->focused, c.clears ? 0 : 1) << "code " << c.code;
        EXPECT_EQ(manager.fGetRoot()->focused, c.clears ? 1 : 0) << "code " << c.code;
    }
}

TEST_F(GuiTest, DrawWalkOrderFindAndRemove) {
    std::vector<int> trail;
    {
        TC_GUI_MANAGER manager;
        auto* a = new PROBE(1, 0, &trail);
        auto* a1 = new PROBE(5, 0, &trail);
        auto* a2 = new PROBE(6, 0, &trail);
        // Duplicate id: fFind returns the first match in depth-first order, so a1 is found, and b
        // only after a1 is removed.
        auto* b = new PROBE(5, 0, &trail);  // same id as a1, later in the tree
        a->fAddChild(a1);
        a1->fAddChild(a2);
        manager.fAdd(a);
        manager.fAdd(b);

        manager.fDraw();
        // Pre-order drawing: parent before children, then the next sibling.
        EXPECT_EQ(trail, (std::vector<int>{1, 5, 6, 5}));

        EXPECT_EQ(manager.fFind(5), a1) << "depth first: the child's own id before its siblings";
        EXPECT_EQ(manager.fFind(6), a2);
        EXPECT_EQ(manager.fFind(42), nullptr);

        trail.clear();
        // Hiding a1 also skips its child a2.
        a1->visible = 0;
        manager.fDraw();
        EXPECT_EQ(trail, (std::vector<int>{1, 5})) << "an invisible widget hides its subtree";

        trail.clear();
        // Removes only the first widget with id 5 (a1). Its child a2 is destroyed first, and b
        // stays in the tree.
        EXPECT_TRUE(manager.fRemove(5));
        EXPECT_EQ(trail, (std::vector<int>{-6, -5})) << "descendants go first";
        EXPECT_EQ(a->fChildren().size(), 0u);
        EXPECT_EQ(manager.fFind(5), b);
        EXPECT_FALSE(manager.fRemove(a2)) << "already gone";
        // Cleared so that, after the scope, the trail holds only what the manager's destructor
        // destroys.
        trail.clear();
    }
    // What is left, a and then b, is destroyed in tree order.
    EXPECT_EQ(trail, (std::vector<int>{-1, -5})) << "the manager destroys what is left";
}

TEST_F(GuiTest, ButtonCellSizeAndHitArea) {
    TC_GUI_MANAGER manager;
    // A 500 x 60 texture split into five cells gives a 100 x 60 button.
    auto* button = new TC_GUI_BUTTON5(9, render.fCreateTexture(500, 60));
    button->fSetPosition(200, 100);
    manager.fAdd(button);
    EXPECT_FLOAT_EQ(button->fGetWidth(), 100);
    EXPECT_FLOAT_EQ(button->fGetHeight(), 60);

    struct CASE {
        float x, y;
        bool inside;
    };
    // The hit area is centred on the position: x runs 200 ± 50 (150 to 250) and y runs 100 ± 30
    // (70 to 130), so 249 is inside and 251 is not.
    for (CASE c : {CASE{249, 100, true}, CASE{251, 100, false}, CASE{151, 100, true}, CASE{149, 100, false},
                   CASE{200, 129, true}, CASE{200, 131, false}}) {
        EXPECT_EQ(fHitTest(&button->hitArea, c.x, c.y), c.inside) << c.x << "," << c.y;
    }

    // Moving the root moves the drawn image and the hit area alike.
    auto before = fDrawn(manager);
    // Moving the root by 100 shifts every vertex x by 100. The hit area becomes 250 to 350, so 349
    // is inside and 149 is not.
    manager.fSetPosition(100, 0);
    auto after = fDrawn(manager);
    ASSERT_EQ(before.size(), 4u);
    ASSERT_EQ(after.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(after[i].x, before[i].x + 100);
        EXPECT_FLOAT_EQ(after[i].y, before[i].y);
    }
    // A leftmost vertex at 150, which is 200 - 50, shows the image is centred on the position just
    // like the hit area.
    EXPECT_FLOAT_EQ(std::min({before[0].x, before[1].x, before[2].x, before[3].x}), 150);
    EXPECT_TRUE(fHitTest(&button->hitArea, 349, 100));
    EXPECT_FALSE(fHitTest(&button->hitArea, 249 - 100, 100));
    EXPECT_FLOAT_EQ(manager.fGetPosition().x, 100);
}

TEST_F(GuiTest, ButtonClickEnterLeaveAndCells) {
    TC_GUI_MANAGER manager;
    auto* button = new TC_GUI_BUTTON5(4, render.fCreateTexture(500, 60));
    button->fSetPosition(200, 100);
    manager.fAdd(button);

    // The sequence is: far away, nothing (cell 0); over the button, code 3 (cell 1); press, code
    // 7; held, cell 2; release over it, code 8, HOVER and cell 1; away, code 4, focus cleared,
    // cell 0.
    fFrame(manager, 10, 10);
    EXPECT_EQ(lastCode, 0);
    EXPECT_EQ(fShownCell(button), 0);

    fFrame(manager, 200, 100);
    EXPECT_EQ(lastCode, 3);
    EXPECT_EQ(lastId, 4);
    EXPECT_EQ(button->focused, 1);
    EXPECT_EQ(fShownCell(button), 1);

    fFrame(manager, 200, 100, +1);
    EXPECT_EQ(lastCode, 7);
    EXPECT_EQ(fShownCell(button), 1) << "the pressed cell shows from the next frame";
    fFrame(manager, 201, 100);
    EXPECT_EQ(lastCode, 0);
    EXPECT_EQ(fShownCell(button), 2);
    fFrame(manager, 202, 100);
    EXPECT_EQ(fShownCell(button), 2) << "held down over it, it stays pressed";

    fFrame(manager, 202, 100, -1);
    EXPECT_EQ(lastCode, 8);
    EXPECT_EQ(button->state, TC_GUI_BUTTON5::HOVER);
    EXPECT_EQ(fShownCell(button), 1);

    fFrame(manager, 500, 500);
    EXPECT_EQ(lastCode, 4);
    EXPECT_EQ(button->focused, 0);
    EXPECT_EQ(fShownCell(button), 0);
}

// Down and up both land before one update, yet the press is not lost: the updates report 7 and
// then 8 in turn.
TEST_F(GuiTest, QuickClickBetweenTwoUpdatesStillClicks) {
    TC_GUI_MANAGER manager;
    auto* button = new TC_GUI_BUTTON5(4, render.fCreateTexture(500, 60));
    button->fSetPosition(200, 100);
    manager.fAdd(button);
    std::vector<int> codes;
    fFrame(manager, 200, 100);
    codes.push_back(lastCode);
    // Down and up both before the next update.
    input.fMouseMoved(200, 100);
    input.fKeyDown(LEFT);
    input.fKeyUp(LEFT);
    for (int update = 0; update < 3; ++update) {
        TS_GUI_EVENT* event = manager.fUpdate();
        codes.push_back(event ? event->code : 0);
        input.fAge();
    }
    EXPECT_EQ(codes, (std::vector<int>{3, 7, 8, 0})) << "enter, press, click";
}

// x = 400 is past the right edge at 250. Leaving while pressed reports 4, releasing outside
// reports nothing, and coming back reports only 3: no click, and pressed is cleared.
TEST_F(GuiTest, PressThatLeavesBeforeReleaseIsCancelled) {
    TC_GUI_MANAGER manager;
    auto* button = new TC_GUI_BUTTON5(4, render.fCreateTexture(500, 60));
    button->fSetPosition(200, 100);
    manager.fAdd(button);

    std::vector<int> codes;
    auto note = [&] {
        if (lastCode) codes.push_back(lastCode);
    };
    fFrame(manager, 200, 100);
    note();
    fFrame(manager, 200, 100, +1);
    note();
    fFrame(manager, 400, 100);
    note();
    fFrame(manager, 400, 100, -1);
    note();
    fFrame(manager, 200, 100);
    note();
    fFrame(manager, 200, 100);
    note();
    EXPECT_EQ(codes, (std::vector<int>{3, 7, 4, 3}));
    EXPECT_EQ(button->pressed, 0);
}

TEST_F(GuiTest, DisabledButtonReportsNothingAndShowsCellFour) {
    TC_GUI_MANAGER manager;
    auto* button = new TC_GUI_BUTTON5(4, render.fCreateTexture(500, 60));
    button->fSetPosition(200, 100);
    manager.fAdd(button);
    // Disabling switches the image to cell 4 at once, without waiting for an update.
    button->fDisable();
    EXPECT_EQ(fShownCell(button), 4);
    // Hover, press, hold, release, hover: each frame returns nullptr while disabled.
    for (int button_ : {0, +1, 0, -1, 0}) {
        EXPECT_EQ(fFrame(manager, 200, 100, button_), nullptr);
    }
    EXPECT_EQ(fShownCell(button), 4);

    // Enabling restores cell 0 at once; the next frame over the button reports enter (3).
    button->fEnable();
    EXPECT_EQ(fShownCell(button), 0);
    fFrame(manager, 200, 100);
    EXPECT_EQ(lastCode, 3);
}

TEST_F(GuiTest, OverlappingButtonsEnterOneFrameApart) {
    TC_GUI_MANAGER manager;
    auto* a = new TC_GUI_BUTTON5(1, render.fCreateTexture(500, 60));
    auto* b = new TC_GUI_BUTTON5(2, render.fCreateTexture(500, 60));
    a->fSetPosition(200, 100);
    // a covers x 150 to 250 and b covers 170 to 270, so x = 210 is inside both. a comes first in
    // the tree, so its enter ends the first walk; a has nothing new on the second frame, so b
    // reports then.
    b->fSetPosition(220, 100);
    manager.fAdd(a);
    manager.fAdd(b);

    fFrame(manager, 210, 100);
    EXPECT_EQ(lastId, 1);
    EXPECT_EQ(lastCode, 3);
    fFrame(manager, 210, 100);
    EXPECT_EQ(lastId, 2);
    EXPECT_EQ(lastCode, 3);
}

TEST_F(GuiTest, DestroyedButtonsHandTheirTexturesBack) {
    {
        TC_GUI_MANAGER manager;
        auto* group = new TC_GUI_OBJECT(1);
        // The 500-wide button sits inside a plain group and is released only when the manager is
        // destroyed.
        group->fAddChild(new TC_GUI_BUTTON5(2, render.fCreateTexture(500, 60)));
        manager.fAdd(group);
        manager.fAdd(new TC_GUI_BUTTON5(3, render.fCreateTexture(250, 40)));
        // A label with a null font owns no texture, so it adds nothing to gReleased.
        manager.fAdd(new TC_GUI_WLABEL(4, nullptr, u"no texture of its own"));

        // Removal releases the 250-wide texture at once.
        EXPECT_TRUE(manager.fRemove(3));
        EXPECT_EQ(gReleased, (std::vector<int>{250}));
    }
    EXPECT_EQ(gReleased, (std::vector<int>{250, 500})) << "each button releases exactly once";
}

// A two-glyph font ('A' 10 px wide, 'B' 20 px) on a 64 x 32 page.
class GuiLabelTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        description.load_string(
            "<font><common lineHeight=\"24\"/><chars count=\"2\">"
            "<char id=\"65\" x=\"0\" y=\"0\" width=\"10\" height=\"20\" xoffset=\"0\" yoffset=\"0\" xadvance=\"10\"/>"
            "<char id=\"66\" x=\"10\" y=\"0\" width=\"20\" height=\"20\" xoffset=\"0\" yoffset=\"0\" xadvance=\"20\"/>"
            "</chars></font>");
        // The font keeps a pointer into description's parsed tree, which is a fixture member and
        // so lives as long as the font.
        font = std::make_unique<TC_FONT>(description.child("font"), render.fCreateTexture(64, 32), 100);
    }
    // Horizontal extent of each drawn line (glyph quads grouped by their top y).
    std::map<int, std::pair<float, float>> fLineExtents(TC_GUI_MANAGER& manager) {
        auto vertices = fDrawn(manager);
        std::map<int, std::pair<float, float>> lines;
        // Vertices are taken as quads of four; the q + 3 bound drops any trailing partial quad.
        for (size_t q = 0; q + 3 < vertices.size(); q += 4) {
            float top = std::min({vertices[q].y, vertices[q + 1].y, vertices[q + 2].y, vertices[q + 3].y});
            float left = std::min({vertices[q].x, vertices[q + 1].x, vertices[q + 2].x, vertices[q + 3].x});
            float right = std::max({vertices[q].x, vertices[q + 1].x, vertices[q + 2].x, vertices[q + 3].x});
            // Lines are keyed by top y truncated to int. The first quad at a top inserts its
            // extent, and later quads at that top widen it.
            auto [it, fresh] = lines.try_emplace(static_cast<int>(top), left, right);
            if (!fresh) {
                it->second.first = std::min(it->second.first, left);
                it->second.second = std::max(it->second.second, right);
            }
        }
        return lines;
    }
    pugi::xml_document description;
    std::unique_ptr<TC_FONT> font;
};

TEST_F(GuiLabelTest, CentredLabelCentresEachLineOnItsPosition) {
    TC_GUI_MANAGER manager;
    auto* label = new TC_GUI_WLABEL(1, font.get(), u"AB");
    label->fSetPosition(512, 300);
    manager.fAdd(label);
    // 0 is the default alignment, the centred one this test checks.
    EXPECT_EQ(label->alignment, 0);
    // Width is the font's text width (A 10 + B 20 = 30), and height is the description's
    // lineHeight, 24.
    EXPECT_FLOAT_EQ(label->fGetWidth(), static_cast<float>(font->fTextWidthW(u"AB")));
    EXPECT_FLOAT_EQ(label->fGetHeight(), 24);
    EXPECT_EQ(manager.fUpdate(), nullptr) << "labels never report";

    // The font places each glyph by its own pivot (half the narrowest glyph), so the
    // text's centre may sit up to that far from the anchor; what matters is that
    // every line shares one centre and that the centre follows the label.
    constexpr float glyphPivot = 5.0f;
    auto one = fLineExtents(manager);
    ASSERT_EQ(one.size(), 1u);
    float centre = (one.begin()->second.first + one.begin()->second.second) / 2;
    EXPECT_NEAR(centre, 512, glyphPivot + 0.5f);

    // Two lines: the map orders them by top, so begin is "AB" (30 wide) and rbegin is "A" (10
    // wide).
    label->fSetText(u"AB\nA");
    auto two = fLineExtents(manager);
    ASSERT_EQ(two.size(), 2u);
    for (auto& [top, extent] : two) EXPECT_NEAR((extent.first + extent.second) / 2, centre, 1.0f) << "line at " << top;
    EXPECT_GT(two.begin()->second.second - two.begin()->second.first,
              two.rbegin()->second.second - two.rbegin()->second.first);

    // A shift of 100 in position must shift each line's centre by exactly 100.
    label->fSetPosition(612, 300);
    auto moved = fLineExtents(manager);
    for (auto& [top, extent] : moved) EXPECT_NEAR((extent.first + extent.second) / 2, centre + 100, 1.0f);
}

TEST_F(GuiLabelTest, LabelLeavesASharedFontAlive) {
    {
        // The label is built on the stack with a borrowed font; its destruction must leave the
        // font usable, which the glyph width check below confirms.
        TC_GUI_WLABEL shared(1, font.get(), u"A");
    }
    EXPECT_EQ(font->fGlyphWidth('A'), 10) << "the shared font survives the label";
}

}  // namespace
