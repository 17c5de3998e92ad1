// The intro as the game runs it: the real start-up on the headless platform, then
// the engine's own update and draw steps on the virtual clock (a step that is early
// sleeps, which moves the clock on). Every image is a small PNG of a size of its
// own, so a draw tells by its texture's size which image it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "framework/PLATFORM/TC_RENDER_BACKEND_RECORDING.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "framework/CORE/TC_CALLBACK.h"
#include "framework/SERVICE/TC_FILE_SYSTEM.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "game/shell/BASE_SCENE.h"
#include "game/shell/ENTRY.h"
#include "game/shell/INTRO_SPLASH.h"
#include "game/shell/SHELL_STATE.h"
#include "test_support.h"

using namespace TVK;
namespace fs = std::filesystem;

namespace {

// Width and height of every image the intro and the border use.
struct IMAGE {
    const char* file;
    int width, height;
};
const IMAGE IMAGES[] = {
    {"splash/spl1.png", 30, 10},     {"splash/spl2.png", 32, 10},      {"splash/spl3.png", 34, 10},
    {"splash/office.png", 64, 48},   {"main_menu/background.png", 66, 48}, {"splash/sky.png", 60, 40},
    {"splash/road.png", 60, 20},     {"splash/mask.png", 50, 30},      {"splash/border.png", 54, 34},
    {"splash/road_line.png", 4, 12}, {"splash/mountain.png", 40, 20},  {"splash/tree1.png", 10, 20},
    {"splash/tree2.png", 12, 20},    {"splash/tree3.png", 14, 20},     {"splash/tree4.png", 16, 20},
    {"splash/widescreen_background_top.png", 1024, 216},
    {"splash/widescreen_background_bottom.png", 1024, 215},
    {"splash/widescreen_background_left.png", 400, 1200},
    {"splash/widescreen_background_right.png", 399, 1200},
};

// What the main menu receives; it stands in for the menu through the intro's route.
std::vector<std::string>* menuJournal = nullptr;
struct MENU_STANDIN : BASE_SCENE {
    void fInit() override {
        currentSceneKind = SCENE_KIND_MAINMENU;
        menuJournal->push_back("init");
    }
    void fUpdate() override { menuJournal->push_back("update"); }
    void fDraw() override { menuJournal->push_back("draw"); }
    void fOnKeyDown(int code) override { menuJournal->push_back("down " + std::to_string(code)); }
    void fOnKeyUp(int code) override { menuJournal->push_back("up " + std::to_string(code)); }
    void fOnMouseMove() override { menuJournal->push_back("move"); }
};
void routeToStandIn() {
    switchScene(new MENU_STANDIN);
    scenesStarted = true;
}

int updatesSeen = 0;
void countingUpdate(void* argument) {
    ++updatesSeen;
    onUpdate(argument);
}

class IntroTest : public ::testing::Test {
protected:
    // Lays out an installation with the given logos and starts the game in it.
    void fStartWith(std::set<int> logoNumbers) {
        temp = std::make_unique<test_support::TEMP_FOLDER>();
        const fs::path resources = temp->fPath() / "install/Resources";
        for (const IMAGE& image : IMAGES) {
            const std::string name = image.file;
            if (name.rfind("splash/spl", 0) == 0 && !logoNumbers.count(name[10] - '0')) continue;
            ASSERT_TRUE(test_support::fWritePng((resources / name).string(), image.width, image.height,
                                                std::vector<uint32_t>(image.width * image.height, 0xFF808080)));
        }
        // The file system is made once per process: point it at this installation.
        TC_FILE_SYSTEM* files = fGetFileSystem();
        savedFolders = {files->installFolder, files->resourcesFolder, files->currentFolder};
        files->installFolder = (temp->fPath() / "install").string() + "/";
        files->resourcesFolder = files->currentFolder = resources.string() + "/";
        fs::current_path(resources);
        headless.platform.documentsFolder = std::optional<std::string>(temp->fString() + "/Documents");
        fs::create_directories(temp->fPath() / "Documents");

        savedRoute = introToMainMenu;
        introToMainMenu = routeToStandIn;
        menuJournal = &journal;
        journal.clear();
        savedScene = currentScene;
        currentScene = nullptr;
        scenesStarted = false;
        debugMode = false;

        tcGAME = TC_GAME::fGetGame();
        registerHandlers();
        counting = std::make_unique<test_support::SLOT_HANDLER>(callbackUpdate, countingUpdate);
        fStart(tcGAME, "Pinvale");
        recorder = static_cast<TC_RENDER_BACKEND_RECORDING*>(tcRENDER->fDevice());
        tcGAME->drawAccumulator = 0;
        tcGAME->drawCount = 0;
        fTick(&tcGAME->updateTimer);  // the loop's clock starts now
        startMs = headless.platform.nowMs;
        updatesSeen = 0;
        started = true;
        ASSERT_NE(introScene, nullptr);
        ASSERT_TRUE(introRunning);
    }

    // Puts back what the start-up changed, so the next start begins afresh.
    void fStop() {
        if (!started) return;
        started = false;
        // The game's own update handler back in its slot, then everything the
        // start-up made goes as it does when the game's loop returns.
        counting.reset();
        shutDownGame();
        currentScene = savedScene;
        introToMainMenu = savedRoute;
        menuJournal = nullptr;
        introRunning = false;
        debugMode = false;
        TC_FILE_SYSTEM* files = fGetFileSystem();
        std::tie(files->installFolder, files->resourcesFolder, files->currentFolder) = savedFolders;
        temp.reset();
    }
    void TearDown() override { fStop(); }

    // One pass of the main loop that makes an update (and the draw after it).
    void fFrame() {
        const int before = updatesSeen;
        for (int i = 0; i < 100 && updatesSeen == before; ++i) {
            fUpdateStep(tcGAME);
            fDrawStep(tcGAME);
        }
        ASSERT_EQ(updatesSeen, before + 1);
    }
    void fFrames(int count) {
        for (int i = 0; i < count; ++i) fFrame();
    }
    // Frames until the intro has run this long (its own clock, skips included).
    void fUntilElapsed(float seconds) {
        for (int i = 0; i < 5000 && introScene && introScene->elapsed < seconds; ++i) fFrame();
    }
    void fUntilPhase(int32_t phase) {
        for (int i = 0; i < 5000 && introScene && introScene->phase != phase; ++i) fFrame();
        ASSERT_TRUE(introScene);
        ASSERT_EQ(introScene->phase, phase);
    }
    // Seconds of the virtual clock since the start-up.
    float fVirtualSeconds() const { return float(headless.platform.nowMs - startMs) / 1000.0f; }

    // The image a draw shows, by its texture's size.
    std::string fImageOf(const TC_RENDER_BACKEND_RECORDING::TS_DRAW& draw) const {
        auto texture = recorder->textures.find(draw.texture);
        if (texture == recorder->textures.end()) return "?";
        for (const IMAGE& image : IMAGES)
            if (image.width == texture->second.width && image.height == texture->second.height) return image.file;
        return "?";
    }
    // The draws of the frame drawn last, as image names.
    std::vector<std::string> fLastFrameImages() const {
        std::vector<std::string> names;
        for (const auto& draw : recorder->lastFrame) names.push_back(fImageOf(draw));
        return names;
    }
    const TC_RENDER_BACKEND_RECORDING::TS_DRAW* fLastDrawOf(const std::string& image) const {
        const TC_RENDER_BACKEND_RECORDING::TS_DRAW* found = nullptr;
        for (const auto& draw : recorder->lastFrame)
            if (fImageOf(draw) == image) found = &draw;
        return found;
    }
    static int fAlpha(const TC_SPRITE* sprite) { return int(fGetCornerColor(sprite, 0) >> 24); }
    static TS_VEC2 fAt(const TC_SPRITE* sprite) { return fGetPosition(*sprite->transform); }

    test_support::HEADLESS_PLATFORM headless;
    test_support::LOG_CAPTURE log;
    std::unique_ptr<test_support::TEMP_FOLDER> temp;
    bool started = false;
    // The counting update handler while a start-up is running.
    std::unique_ptr<test_support::SLOT_HANDLER> counting;
    uint32_t startMs = 0;
    TC_RENDER_BACKEND_RECORDING* recorder = nullptr;
    std::vector<std::string> journal;
    std::tuple<std::string, std::string, std::string> savedFolders;
    INTRO_ROUTE savedRoute = nullptr;
    BASE_SCENE* savedScene = nullptr;
};

TEST_F(IntroTest, LogosShowInTheirWindowsAndMissingOnesAreSkipped) {
    struct CASE {
        std::set<int> logos;
        std::vector<std::string> shown;  // in order, each once
        float officeAfter;               // seconds of the virtual clock until the office shows
    };
    const float window = 2.6666667f;
    const CASE cases[] = {
        {{1, 2, 3}, {"splash/spl1.png", "splash/spl2.png", "splash/spl3.png"}, 8.0f},
        {{1, 3}, {"splash/spl1.png", "splash/spl3.png"}, 8.0f - window},
        // The first window shows the first logo there is; no logo shows twice.
        {{2, 3}, {"splash/spl2.png", "splash/spl3.png"}, 8.0f - window},
        {{3}, {"splash/spl3.png"}, 8.0f - 2 * window},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.logos));
        fStop();
        fStartWith(c.logos);
        std::vector<std::string> shown;
        while (introScene->phase == INTRO_LOGOS && fVirtualSeconds() < 20) {
            fFrame();
            std::vector<std::string> logos;
            for (const std::string& image : fLastFrameImages())
                if (image.rfind("splash/spl", 0) == 0) logos.push_back(image);
            ASSERT_LE(logos.size(), 1u) << "one logo at a time";
            if (!logos.empty() && (shown.empty() || shown.back() != logos[0])) shown.push_back(logos[0]);
        }
        EXPECT_EQ(shown, c.shown);
        while (introScene && fAlpha(introScene->office.get()) == 0 && fVirtualSeconds() < 20) fFrame();
        EXPECT_NEAR(fVirtualSeconds(), c.officeAfter, 0.06f) << "the office fades in";
    }
}

TEST_F(IntroTest, LogoFadesInHoldsAndFadesOut) {
    fStartWith({1, 2, 3});
    struct CASE {
        float at;   // intro seconds
        int alpha;  // of the first logo, roughly
    };
    for (CASE c : {CASE{0.4f, 127}, CASE{1.5f, 255}, CASE{1.83f, 255}, CASE{2.24f, 127}}) {
        fUntilElapsed(c.at);
        const auto* draw = fLastDrawOf("splash/spl1.png");
        ASSERT_NE(draw, nullptr) << c.at;
        EXPECT_NEAR(int(draw->vertices[0].color >> 24), c.alpha, 8) << c.at;
        EXPECT_NEAR((draw->vertices[0].x + draw->vertices[2].x) / 2, 512, 0.5f) << "centred";
        EXPECT_NEAR((draw->vertices[0].y + draw->vertices[2].y) / 2, 384, 0.5f);
    }
}

TEST_F(IntroTest, WithoutLogosTheOfficeFadesInAfterTheFirstTwoFrames) {
    fStartWith({});
    fFrames(2);
    EXPECT_EQ(introScene->phase, INTRO_OFFICE);
    EXPECT_EQ(fAlpha(introScene->office.get()), 0);
    fFrame();
    EXPECT_GT(fAlpha(introScene->office.get()), 0);
    const auto* office = fLastDrawOf("splash/office.png");
    ASSERT_NE(office, nullptr);
    EXPECT_GT(office->vertices[0].color >> 24, 0u) << "drawn in that frame";
}

TEST_F(IntroTest, ALongFrameCountsAsThirteenHundredths) {
    fStartWith({});
    fUntilPhase(INTRO_LANDSCAPE);
    fFrame();
    // A slow frame (a busy machine) moves everything by 0.13 s at most. (A pass longer
    // than a quarter of a second is a stall the main loop itself turns into one
    // ordinary step, checked below.)
    for (const int ms : {200, 500}) {
        const float expected = ms == 200 ? 0.13f : 1.0f / 60;
        SCOPED_TRACE(ms);
        const float elapsedBefore = introScene->elapsed, fadeBefore = introScene->fade;
        const float mountainBefore = fAt(introScene->mountains[2].get()).x;
        headless.platform.fAdvance(ms);
        fFrame();
        EXPECT_NEAR(frameDelta, expected, 1e-4f) << "the rest of the frame sees the same step";
        EXPECT_NEAR(introScene->elapsed - elapsedBefore, expected, 1e-4f);
        EXPECT_NEAR(introScene->fade - fadeBefore, 400 * expected, 0.05f);
        EXPECT_NEAR(fAt(introScene->mountains[2].get()).x - mountainBefore, 150 * expected, 0.01f);
    }
}

TEST_F(IntroTest, ARoadLinePastTheEndWaitsUntilTheLastStartedLineHasMovedOn) {
    fStartWith({});
    fUntilPhase(INTRO_MENU_BACKGROUND);  // the landscape is opaque now
    auto& lines = introScene->roadLines;
    fSetPosition(lines[0].get(), 507, 575);
    fSetPosition(lines[1].get(), 507, 405);  // not yet past y 415
    // Far enough from the end that neither reaches it before line 1 passes 415.
    fSetPosition(lines[2].get(), 507, 430);
    fSetPosition(lines[3].get(), 507, 460);
    fFrame();
    EXPECT_EQ(fAlpha(lines[0].get()), 0) << "waits out of sight";
    EXPECT_FLOAT_EQ(fAt(lines[0].get()).y, 575);
    int frames = 0;
    while (fAt(lines[1].get()).y < 415 && frames < 600) {
        EXPECT_FLOAT_EQ(fAt(lines[0].get()).y, 575);
        fFrame();
        ++frames;
    }
    EXPECT_GT(frames, 5);
    // The next frame finds line 1 past 415 and starts line 0 again at the far end.
    fFrame();
    EXPECT_LT(fAt(lines[0].get()).y, 398);
    EXPECT_GE(fAt(lines[0].get()).y, 397);
    EXPECT_EQ(fAlpha(lines[0].get()), 0) << "it fades in from the horizon";
    fFrames(20);
    EXPECT_EQ(fAlpha(lines[0].get()), 255);
    EXPECT_GT(fAt(lines[0].get()).y, 397 + 108 * 0.05f);
}

TEST_F(IntroTest, MountainsWrapAroundAndReturnBehindTheOthers) {
    fStartWith({});
    fUntilPhase(INTRO_MENU_BACKGROUND);
    INTRO_SPLASH* intro = introScene;
    TC_SPRITE* m[4] = {intro->mountains[0].get(), intro->mountains[1].get(), intro->mountains[2].get(),
                       intro->mountains[3].get()};
    // The centres of the mountain quads, in the order the frame drew them.
    auto drawnOrder = [&] {
        std::vector<float> xs;
        for (const auto& draw : recorder->lastFrame)
            if (fImageOf(draw) == "splash/mountain.png")
                for (size_t q = 0; q + 3 < draw.vertices.size(); q += 4)
                    xs.push_back((draw.vertices[q].x + draw.vertices[q + 2].x) / 2);
        return xs;
    };
    ASSERT_EQ(intro->mountainOrder, (std::array<TC_SPRITE*, 4>{m[1], m[3], m[0], m[2]}));

    fSetPosition(m[0], -95, 413);
    fFrames(1);
    EXPECT_FLOAT_EQ(fAt(m[0]).x, 681) << "a left-moving mountain comes back on the right";
    EXPECT_EQ(intro->mountainOrder, (std::array<TC_SPRITE*, 4>{m[0], m[3], m[1], m[2]}));
    fFrames(1);
    std::vector<float> xs = drawnOrder();
    ASSERT_EQ(xs.size(), 4u);
    EXPECT_NEAR(xs[0], fAt(m[0]).x, 0.01f) << "and is drawn first, furthest back";
    EXPECT_NEAR(xs[2], fAt(m[1]).x, 0.01f);

    fSetPosition(m[2], 1088, 413);
    fFrames(1);
    EXPECT_FLOAT_EQ(fAt(m[2]).x, 312) << "a right-moving mountain comes back on the left";
    EXPECT_EQ(intro->mountainOrder, (std::array<TC_SPRITE*, 4>{m[0], m[2], m[1], m[3]}));
    fFrames(1);
    xs = drawnOrder();
    ASSERT_EQ(xs.size(), 4u);
    EXPECT_NEAR(xs[1], fAt(m[2]).x, 0.01f) << "and is drawn second";
    EXPECT_NEAR(xs[3], fAt(m[3]).x, 0.01f);
}

TEST_F(IntroTest, TheViewIsDrawnThroughTheWindowMaskOnly) {
    fStartWith({});
    fUntilPhase(INTRO_MENU_BACKGROUND);
    fFrame();
    const auto& frame = recorder->lastFrame;
    auto at = [&](const std::string& image) {
        for (size_t i = 0; i < frame.size(); ++i)
            if (fImageOf(frame[i]) == image) return int(i);
        return -1;
    };
    const int sky = at("splash/sky.png"), frameImage = at("splash/border.png");
    // The mask is fully transparent: it only writes the stencil, and a quad that
    // shows nothing is drawn without its image. It is the draw just before the view.
    const int mask = sky - 1;
    ASSERT_GE(mask, 0);
    ASSERT_GT(frameImage, sky);
    EXPECT_TRUE(frame[mask].stencil.enabled);
    EXPECT_EQ(frame[mask].stencil.compare, TE_COMPARE::NEVER);
    EXPECT_EQ(frame[mask].stencil.reference, 2);
    EXPECT_EQ(frame[mask].stencil.failOp, TE_STENCIL_OP::REPLACE);
    for (const char* image : {"splash/sky.png", "splash/mountain.png", "splash/road.png", "splash/road_line.png",
                              "splash/tree1.png", "splash/tree2.png", "splash/tree3.png", "splash/tree4.png"}) {
        const auto* draw = fLastDrawOf(image);
        ASSERT_NE(draw, nullptr) << image;
        EXPECT_TRUE(draw->stencil.enabled) << image;
        EXPECT_EQ(draw->stencil.compare, TE_COMPARE::LESS) << image;
        EXPECT_EQ(draw->stencil.reference, 1) << image;
    }
    EXPECT_FALSE(frame[frameImage].stencil.enabled) << "the window frame is drawn over everything";
    EXPECT_FALSE(frame[at("splash/office.png")].stencil.enabled);
    // The view in its drawing order: sky, mountains, road, road lines, trees.
    std::vector<std::string> view;
    for (int i = mask + 1; i < frameImage; ++i) view.push_back(fImageOf(frame[i]));
    EXPECT_EQ(view, (std::vector<std::string>{"splash/sky.png", "splash/mountain.png", "splash/road.png",
                                               "splash/road_line.png", "splash/tree1.png", "splash/tree2.png",
                                               "splash/tree1.png", "splash/tree3.png", "splash/tree4.png",
                                               "splash/tree3.png"}));
    // Four road lines are drawn; the fifth never is.
    const auto* lines = fLastDrawOf("splash/road_line.png");
    EXPECT_EQ(lines->vertices.size(), 16u);
}

TEST_F(IntroTest, TheMainMenuGetsNothingUntilTheSlideOutHasEnded) {
    fStartWith({1, 2, 3});
    TS_PLATFORM_EVENT press;
    press.kind = TS_PLATFORM_EVENT::KEY_DOWN;
    press.code = 65;
    headless.platform.fInject(press);  // a key held through the intro
    fUntilPhase(INTRO_LANDSCAPE);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(currentScene, nullptr);
    EXPECT_FALSE(scenesStarted);

    fUntilPhase(INTRO_MENU_BACKGROUND);
    ASSERT_NE(currentScene, nullptr) << "the main menu is made when the landscape has faded in";
    EXPECT_EQ(journal, std::vector<std::string>{"init"});
    EXPECT_TRUE(introRunning);
    EXPECT_TRUE(scenesStarted);
    const float madeAt = fVirtualSeconds();
    EXPECT_NEAR(madeAt, 8.0f + 2 * (255.0f / 400.0f + 1.0f), 0.1f);

    TS_PLATFORM_EVENT move;
    move.kind = TS_PLATFORM_EVENT::MOUSE_MOVE;
    move.position = {300, 300};
    TS_PLATFORM_EVENT click = press;
    click.code = 1;
    for (const TS_PLATFORM_EVENT& event : {move, click}) headless.platform.fInject(event);
    fUntilPhase(INTRO_SLIDE_OUT);
    headless.platform.fInject(move);
    while (introRunning && fVirtualSeconds() < 30) {
        EXPECT_EQ(journal, std::vector<std::string>{"init"});
        fFrame();
    }
    ASSERT_FALSE(introRunning);
    EXPECT_EQ(introScene, nullptr) << "the intro is gone once it has ended";
    EXPECT_NEAR(fVirtualSeconds() - madeAt, 255.0f / 400.0f + 1.0f + 1.0f, 0.1f);
    // The frame in which the intro ended already draws the menu in its place.
    EXPECT_EQ(journal, (std::vector<std::string>{"init", "draw"}));

    TS_PLATFORM_EVENT release = press;
    release.kind = TS_PLATFORM_EVENT::KEY_UP;
    headless.platform.fInject(release);
    fFrame();
    headless.platform.fInject(move);
    fFrame();
    const std::vector<std::string> expected = {"init", "draw", "update", "up 65", "draw", "update", "move", "draw"};
    EXPECT_EQ(journal, expected);
}

TEST_F(IntroTest, SlideOutMovesTheOfficeLeftAndTheWindowUp) {
    fStartWith({});
    fUntilPhase(INTRO_SLIDE_OUT);
    fFrames(20);
    INTRO_SPLASH* intro = introScene;
    ASSERT_NE(intro, nullptr);
    EXPECT_LT(fAt(intro->office.get()).x, -300);
    EXPECT_EQ(fAlpha(intro->background.get()), 255) << "the main menu's background is behind";
    EXPECT_FLOAT_EQ(fAt(intro->windowFrame.get()).y, 376 + intro->slide);
    EXPECT_FLOAT_EQ(fAt(intro->road.get()).y, 376 + intro->slide);
    EXPECT_FLOAT_EQ(fAt(intro->sky.get()).y, 401 + intro->slide);
    EXPECT_FLOAT_EQ(fAt(intro->windowMask.get()).y, 376 + intro->slide);
    EXPECT_FLOAT_EQ(fAt(intro->windowMask.get()).x, fAt(intro->sky.get()).x);
    EXPECT_LT(intro->slide, -300);
}

TEST_F(IntroTest, BorderImagesFramePlayAreaAfterEveryDrawUnlessDebugging) {
    fStartWith({});
    struct EXPECTED {
        const char* image;
        float left, top;  // of the quad, in game pixels
    };
    const EXPECTED borders[4] = {
        {"splash/widescreen_background_top.png", 0, -216},
        {"splash/widescreen_background_right.png", 1024, -216},
        {"splash/widescreen_background_bottom.png", 0, 768},
        {"splash/widescreen_background_left.png", 1 - 400, -216},
    };
    auto checkLastFour = [&](const char* when) {
        const auto& frame = recorder->lastFrame;
        ASSERT_GE(frame.size(), 4u) << when;
        for (int i = 0; i < 4; ++i) {
            const auto& draw = frame[frame.size() - 4 + i];
            EXPECT_EQ(fImageOf(draw), borders[i].image) << when;
            EXPECT_NEAR(draw.vertices[0].x, borders[i].left, 0.01f) << when << " " << borders[i].image;
            EXPECT_NEAR(draw.vertices[0].y, borders[i].top, 0.01f) << when << " " << borders[i].image;
            EXPECT_EQ(draw.vertices[0].color, 0xFFFFFFFFu);
        }
    };
    fFrame();
    checkLastFour("over the intro");
    fUntilPhase(INTRO_SLIDE_OUT);
    while (introRunning && fVirtualSeconds() < 30) fFrame();
    fFrame();
    ASSERT_EQ(journal.back(), "draw");
    checkLastFour("over the main menu");

    debugMode = true;
    // Until a frame without the borders has been presented.
    const int presents = recorder->presents;
    for (int i = 0; i < 10 && recorder->presents == presents; ++i) fFrame();
    ASSERT_GT(recorder->presents, presents);
    for (const auto& draw : recorder->lastFrame)
        EXPECT_EQ(fImageOf(draw).find("widescreen"), std::string::npos) << "hidden in debug mode";
}

}  // namespace
