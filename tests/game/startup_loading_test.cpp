// Start-up as a player sees it: the intro's first picture needs only what it draws,
// the rest of the start-up loads after it, one piece per update, and the first
// updates after the long start step at the target rate.
#include "framework/PLATFORM/TC_RENDER_BACKEND_RECORDING.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"
#include "game/shell/INTRO_SPLASH.h"
#include "game/shell/SHARED_FONTS.h"
#include "game/shell/SHARED_SOUNDS.h"
#include "running_game_fixture.h"

using namespace TVK;

namespace {

class StartUpLoadingTest : public RunningGameTest {
protected:
    void TearDown() override {
        // The intro of these starts is left where the test stopped it.
        introRunning = false;
        RunningGameTest::TearDown();
    }
    // The entry's start-up up to its first frame, as a fresh process runs it (no
    // update rate measured yet), without playing the intro.
    void fStartOnly() {
        tcGAME = TC_GAME::fGetGame();
        tcGAME->measuredUpdateRate = 0;
        std::filesystem::current_path(temp.fPath());
        std::filesystem::current_path(installDir);
        // A test starting more than once keeps the file access from before its first
        // start: the one made by an earlier start is deleted just below.
        if (!files) savedFiles = tcFILE_SYSTEM;
        files = std::make_unique<TC_FILE_SYSTEM>();
        tcFILE_SYSTEM = files.get();
        registerHandlers();
        loadTexts();
        fStart(tcGAME, "Pinvale");
        started = true;
        tcGAME->running = true;
    }
    // Resources of the loader held as byte buffers (sounds) and XML documents (font
    // descriptions).
    int32_t fCount(TS_RESOURCE::KIND kind) const {
        int32_t count = 0;
        for (const TS_PACK& pack : tcRESOURCE_LOADER->packs)
            for (const auto& [file, resource] : pack.resources) count += resource.ready && resource.kind == kind;
        return count;
    }
    int32_t fByteBuffers() const { return fCount(TS_RESOURCE::BYTE_BUFFER); }
    int32_t fDocuments() const { return fCount(TS_RESOURCE::XML_DOCUMENT); }
    bool fPackLoaded(const std::string& name) const {
        for (const TS_PACK& pack : tcRESOURCE_LOADER->packs)
            if (pack.name == name) return true;
        return false;
    }
    void fPass() {
        headless.platform.fAdvance(17);
        fUpdateStep(tcGAME);
        fDrawStep(tcGAME);
    }
};

TEST_F(StartUpLoadingTest, TheFirstPictureWaitsOnlyForWhatItShowsAndTheRestFollowsUpdateByUpdate) {
    fStartOnly();
    ASSERT_TRUE(introRunning);
    EXPECT_TRUE(startUpLoadingPending());
    EXPECT_FALSE(fPackLoaded("font")) << "fonts load after the first picture";
    EXPECT_FALSE(fPackLoaded("sounds")) << "sounds load after the first picture";
    EXPECT_EQ(tcRENDER->texturesDecoded, 0) << "nothing is decoded before something draws it";

    // Start-up took long on the process's clock; the intro's clock starts with its
    // first frame and steps at the target rate from there.
    headless.platform.fAdvance(1300);
    const int32_t presented = tcRENDER->framesPresented;
    fPass();
    ASSERT_EQ(tcRENDER->framesPresented, presented + 1) << "the first pass shows the first picture";
    EXPECT_NEAR(introScene->elapsed, 1 / 60.0f, 0.002f);
    EXPECT_EQ(introScene->phase, INTRO_LOGOS);
    EXPECT_EQ(tcGAME->measuredUpdateRate, 60);
    // The first logo and (the headless desktop is wide) the border images around the
    // play area: nothing else of the intro.
    EXPECT_EQ(tcRENDER->texturesDecoded, 5);
    EXPECT_TRUE(startUpLoadingPending());

    // One piece per update: no update reads more than one sound or makes more
    // than one font, and each ends with a presented frame.
    float elapsed = introScene->elapsed;
    int passes = 0;
    for (; passes < 200 && startUpLoadingPending(); ++passes) {
        const int32_t buffersBefore = fByteBuffers(), documentsBefore = fDocuments();
        const int32_t framesBefore = tcRENDER->framesPresented;
        fPass();
        EXPECT_LE(fByteBuffers() - buffersBefore, 1) << "pass " << passes;
        EXPECT_LE(fDocuments() - documentsBefore, 1) << "pass " << passes;
        EXPECT_EQ(tcRENDER->framesPresented, framesBefore + 1) << "pass " << passes;
        EXPECT_NEAR(introScene->elapsed - elapsed, 1 / 60.0f, 0.002f) << "pass " << passes;
        elapsed = introScene->elapsed;
    }
    EXPECT_FALSE(startUpLoadingPending()) << "the rest loads within " << passes << " updates";
    EXPECT_GT(passes, 30) << "fifteen effects, four tracks and 23 fonts, one per update";
    EXPECT_TRUE(fPackLoaded("font"));
    EXPECT_TRUE(fPackLoaded("sounds"));
    EXPECT_NE(sharedFont(20, 0), nullptr);
    EXPECT_NE(effectSound(1), nullptr);
    EXPECT_TRUE(introRunning) << "all of it while the first logo still shows";
    EXPECT_EQ(introScene->phase, INTRO_LOGOS);
}

// The border images fill the bars a desktop of another shape leaves beside or
// above the game in full screen. Where there are no bars (a window, a 4:3 screen)
// they would lie wholly outside the picture: they are neither drawn nor decoded.
TEST_F(StartUpLoadingTest, BorderImagesAreDrawnAndDecodedOnlyWhereThereAreBars) {
    struct CASE {
        const char* name;
        TS_POINT screen;
        bool windowed;
        bool bars;
    };
    const CASE cases[] = {
        {"full screen, wide desktop", {1920, 1080}, false, true},
        {"full screen, 5:4 desktop", {1280, 1024}, false, true},
        {"full screen, 4:3 desktop of the game's size", {1024, 768}, false, false},
        {"full screen, larger 4:3 desktop", {1600, 1200}, false, false},
        {"window on a wide desktop", {1920, 1080}, true, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        headless.platform.screenSize = c.screen;
        std::filesystem::remove(saves() / "players.xml");
        if (c.windowed)
            fWriteSave("players.xml", "<players numberOfPlayers=\"1\" currentPlayer=\"0\">"
                                      "<player id=\"0\" name=\"Ann\" isFullscreen=\"false\"/></players>");
        fStartOnly();
        ASSERT_TRUE(introRunning);
        const int32_t decodedBefore = tcRENDER->texturesDecoded;
        fPass();
        ASSERT_EQ(tcRENDER->fHasBars(), c.bars);
        auto* recording = static_cast<TC_RENDER_BACKEND_RECORDING*>(tcRENDER->fDevice());
        const std::vector<TC_RENDER_BACKEND_RECORDING::TS_DRAW>& frame = recording->lastFrame;
        ASSERT_GE(frame.size(), 4u);
        for (size_t i = 0; i < borderImages.size(); ++i) {
            TC_TEXTURE* texture = borderImages[i]->texture;
            EXPECT_NE(texture, tcRENDER->fDefaultTexture()) << "border " << i << " is a real image";
            EXPECT_EQ(TC_RENDER::fIsWaiting(texture), !c.bars) << "border " << i;
            // Drawn last, over the scene, in the order top, right, bottom, left.
            const auto& draw = frame[frame.size() - 4 + i];
            if (c.bars) EXPECT_EQ(draw.texture, texture->handle) << "border " << i;
            else
                for (const auto& any : frame) EXPECT_TRUE(texture->handle == 0 || any.texture != texture->handle);
        }
        // Only the first logo of the intro is decoded for the first picture, and the
        // four border images when they are seen.
        EXPECT_EQ(tcRENDER->texturesDecoded - decodedBefore, c.bars ? 5 : 1);
        // This run ends here; the next case starts the game afresh.
        shutDownGame();
        started = false;
        introRunning = false;
    }
}

// Whatever needs the rest before its turn gets all of it at once: here the main
// menu, made straight after start-up.
TEST_F(StartUpLoadingTest, TheMainMenuMadeEarlyFindsEverythingLoaded) {
    fStartOnly();
    ASSERT_TRUE(startUpLoadingPending());
    switchToMainMenu();
    EXPECT_FALSE(startUpLoadingPending());
    EXPECT_TRUE(fPackLoaded("font"));
    EXPECT_TRUE(fPackLoaded("sounds"));
    ASSERT_NE(currentScene, nullptr);
    EXPECT_EQ(currentSceneKind, SCENE_KIND_MAINMENU);
    EXPECT_NE(sharedFont(20, 0), nullptr);
}

}  // namespace
