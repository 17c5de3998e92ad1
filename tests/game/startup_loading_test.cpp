// Start-up as a player sees it: the intro's first picture needs only what it draws,
// the rest of the start-up loads after it, one piece per update, and the first
// updates after the long start step at the target rate.
#include "framework/PLATFORM/TC_RENDER_BACKEND_RECORDING.h"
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
        delete introScene;
        introScene = nullptr;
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
        savedFiles = tcFILE_SYSTEM;
        files = std::make_unique<TC_FILE_SYSTEM>();
        tcFILE_SYSTEM = files.get();
        registerHandlers();
        loadTexts();
        fStart(tcGAME, "Pinvale");
        tcGAME->running = true;
    }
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
    // The first logo and the border around the play area: nothing else of the intro.
    EXPECT_LE(tcRENDER->texturesDecoded, 5);
    EXPECT_GE(tcRENDER->texturesDecoded, 1);
    EXPECT_TRUE(startUpLoadingPending());

    float elapsed = introScene->elapsed;
    for (int pass = 0; pass < 8 && startUpLoadingPending(); ++pass) {
        fPass();
        EXPECT_NEAR(introScene->elapsed - elapsed, 1 / 60.0f, 0.002f) << "pass " << pass;
        elapsed = introScene->elapsed;
    }
    EXPECT_FALSE(startUpLoadingPending()) << "a few updates load the rest";
    EXPECT_TRUE(fPackLoaded("font"));
    EXPECT_TRUE(fPackLoaded("sounds"));
    EXPECT_NE(sharedFont(20, 0), nullptr);
    EXPECT_NE(effectSound(1), nullptr);
    EXPECT_TRUE(introRunning) << "all of it while the first logo still shows";
    EXPECT_EQ(introScene->phase, INTRO_LOGOS);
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
