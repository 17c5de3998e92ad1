/*
 * Tests the game's entry point by running the real start-up on a headless platform. That platform
 * asks the game to close on its first poll and records what existed at that moment. Other tests
 * drive the shell's event handlers and scene switching directly on the process-wide shell state
 * (currentScene, introScene, introRunning, players and the engine component slots). Because that
 * state outlives each test, tests save and restore what they change or reset it at the end. The
 * second-copy and shutdown tests also depend on a lock file and saves in a temporary user folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <pugixml.hpp>

#include "framework/PLATFORM/TC_PLATFORM_HEADLESS.h"
#include "framework/PRIMITIVES/TC_RANDOM.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_FILE_LOCK.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "game/shell/BASE_SCENE.h"
#include "game/shell/ENTRY.h"
#include "game/shell/INTRO_SPLASH.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/SHARED_FONTS.h"
#include "game/shell/SHARED_SOUNDS.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/USER_FOLDER.h"
#include "test_support.h"

using namespace TVK;
namespace fs = std::filesystem;

namespace {
// Records which slots a scene received.
struct RECORDING_SCENE : BASE_SCENE {
    // Not owned: the test's vector outlives the scene, so every slot appends its name there in
    // call order.
    std::vector<std::string>* journal;
    explicit RECORDING_SCENE(std::vector<std::string>* j) : journal(j) {}
    void fInit() override { journal->push_back("init"); }
    void fUpdate() override { journal->push_back("update"); }
    void fDraw() override { journal->push_back("draw"); }
    // The key code is part of the entry so a test can tell which key reached the scene.
    void fOnKeyDown(int code) override { journal->push_back("down " + std::to_string(code)); }
    void fOnKeyUp(int code) override { journal->push_back("up " + std::to_string(code)); }
    void fOnMouseMove() override { journal->push_back("move"); }
    void fOnError(void*) override { journal->push_back("error"); }
};

// A scene that replaces itself on its second update, by the scene-switch rule.
struct LEAVING_SCENE : BASE_SCENE {
    std::vector<std::string>* journal;
    // Counts update calls; the second call is the one that switches.
    int updates = 0;
    explicit LEAVING_SCENE(std::vector<std::string>* j) : journal(j) {}
    ~LEAVING_SCENE() override { journal->push_back("leaving deleted"); }
    void fInit() override { journal->push_back("leaving init"); }
    // The first call raises updates to 1 and returns. The second raises it to 2, switches to a
    // RECORDING_SCENE sharing the journal, then deletes itself. The delete must be the last
    // statement, since no member may be touched afterwards.
    void fUpdate() override {
        if (++updates < 2) return;
        switchScene(new RECORDING_SCENE(journal));
        delete this;
    }
};

// Asks the game to close on the first pass of its loop, as a player closing the
// window at once, and notes what the game had made by then.
struct CLOSING_PLATFORM : TC_PLATFORM_HEADLESS {
    // Set on the first poll, so the close and the snapshot happen only once. If it stays false,
    // fPollEvents was never called, which means no main loop ran.
    bool asked = false;
    bool introMade = false;
    // Counts the non-null entries of borderImages at the moment of the close.
    int bordersMade = 0;
    bool engineMade = false;
    // When set, the current player's music volume just before the close, as a
    // player changing an option and closing the game.
    float musicVolume = -1;
    // A negative musicVolume leaves the current player untouched; 0 or above is written into it
    // before the close is queued.
    void fPollEvents(std::vector<TS_PLATFORM_EVENT>& out) override {
        // The base events come first, so anything the headless platform queued is still delivered
        // and the close is appended after it.
        TC_PLATFORM_HEADLESS::fPollEvents(out);
        if (asked) return;
        asked = true;
        if (musicVolume >= 0) players[currentPlayer].musicVolume = musicVolume;
        introMade = introScene != nullptr;
        for (TC_SPRITE* border : borderImages) bordersMade += border != nullptr;
        // True only if all seven engine component slots are filled while the loop runs.
        engineMade = tcINPUT && tcWINDOW && tcRENDER && tcTIMER && tcRANDOM && tcSOUND && tcRESOURCE_LOADER;
        TS_PLATFORM_EVENT close;
        close.kind = TS_PLATFORM_EVENT::CLOSE;
        out.push_back(close);
    }
};
// Installs the closing platform for the lifetime of this object. The destructor clears it while
// the member platform is still alive, so later tests never see a dangling platform.
struct CLOSING_PLATFORM_IN_USE {
    CLOSING_PLATFORM platform;
    CLOSING_PLATFORM_IN_USE() { fSetPlatform(&platform); }
    ~CLOSING_PLATFORM_IN_USE() { fSetPlatform(nullptr); }
};
}  // namespace

TEST(Entry, StartUpLogOrderAndUserFolders) {
    CLOSING_PLATFORM_IN_USE closing;
    test_support::LOG_CAPTURE log;
    test_support::TEMP_FOLDER temp;
    // Working from the temporary folder keeps every relative path the game writes inside it.
    fs::current_path(temp.fPath());
    closing.platform.documentsFolder = std::optional<std::string>(temp.fString() + "/Documents");
    fs::create_directories(temp.fPath() / "Documents");

    // One call covers start-up, the main loop until the injected close, and the end of the run.
    ASSERT_EQ(fCall(callbackGameEntry), 0) << "the game registered its entry before main";

    const std::vector<std::string> expectedOrder = {
        "Game construction ",
        "------------------------------------------- DWORD EntryPointer(DWORD) -------------------------------------------",
        "Input initialised", "WindowInit", "Window created", "Window initialised", "Render initialised",
        "Timer initialised", "Random initialised", "Sound initialised", "Resouce loader inited", "Start",
    };
    // Each line is searched only from where the previous one was found, so a line logged too early
    // is not found. For example, if Timer came before Render, the Timer search would start past it
    // and fail. The leading newline means only whole log lines match.
    size_t at = 0;
    for (const auto& line : expectedOrder) {
        size_t found = log.fText().find("\n" + line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << log.fText();
        at = found;
    }
    EXPECT_FALSE(tcGAME->running);
    EXPECT_EQ(tcGAME->targetUpdateRate, 60);
    EXPECT_TRUE(tcGAME->fullscreenScaling);
    // The whole chain of user folders is created under the platform's documents folder.
    for (const char* folder : {"Documents/Quillmoor", "Documents/Quillmoor/Pinvale", "Documents/Quillmoor/Pinvale/Saves",
                               "Documents/Quillmoor/Pinvale/Statistics"})
        EXPECT_TRUE(fs::is_directory(temp.fPath() / folder)) << folder;
    EXPECT_EQ(userFolder, temp.fString() + "/Documents/Quillmoor/Pinvale");
    // The game opens with the intro; the main menu comes later, from the intro.
    EXPECT_TRUE(introRunning);
    // These are read from the snapshot taken during the loop, because by the time fCall returns
    // the run has freed them.
    EXPECT_TRUE(closing.platform.introMade);
    EXPECT_EQ(currentSceneKind, SCENE_KIND_INTRO);
    EXPECT_FALSE(scenesStarted);
    EXPECT_EQ(closing.platform.bordersMade, 4);
    EXPECT_TRUE(closing.platform.engineMade);
}

// When the loop returns, the close handler has saved; then the game frees what it
// made and the engine its components, and nothing of them is left reachable. A
// second run in the same process starts afresh.
TEST(Entry, TheEndOfARunFreesTheScenesAndTheEngineAfterTheCloseHandlerSaved) {
    test_support::TEMP_FOLDER temp;
    fs::current_path(temp.fPath());
    // Written before the start-up, so the game reads one existing player from it.
    const fs::path playersFile = temp.fPath() / "Documents/Quillmoor/Pinvale/Saves/players.xml";
    test_support::fWriteFile(playersFile,
                             "<players numberOfPlayers=\"1\" currentPlayer=\"0\">"
                             "<player id=\"0\" name=\"Ada\" isFullscreen=\"false\" musicVolume=\"1\"/></players>");
    // Two runs in one process with different volumes. The second run proves the file is read again
    // and saved again: a save left over from the first run would still hold 0.25 where 0.5 is
    // expected.
    for (float volume : {0.25f, 0.5f}) {
        SCOPED_TRACE(volume);
        CLOSING_PLATFORM_IN_USE closing;
        closing.platform.musicVolume = volume;
        test_support::LOG_CAPTURE log;
        closing.platform.documentsFolder = std::optional<std::string>(temp.fString() + "/Documents");
        fs::create_directories(temp.fPath() / "Documents");
        ASSERT_EQ(fCall(callbackGameEntry), 0);
        EXPECT_TRUE(closing.platform.engineMade);
        EXPECT_EQ(numberOfPlayers, 1) << "the player of the file, read again on the second run";

        pugi::xml_document saved;
        ASSERT_TRUE(saved.load_file(playersFile.c_str()));
        EXPECT_FLOAT_EQ(saved.child("players").child("player").attribute("musicVolume").as_float(), volume)
            << "the close handler saved the option changed just before the close";
        // If "Start" is missing, find returns npos, which is larger than any position, so the
        // EXPECT_LT below fails as well.
        const size_t started = log.fText().find("\nStart");
        const size_t shutDown = log.fText().find("\nEngine shut down");
        ASSERT_NE(shutDown, std::string::npos) << log.fText();
        EXPECT_LT(started, shutDown);

        // Every scene, shared font, sound and border the game made is gone after the run.
        EXPECT_EQ(introScene, nullptr);
        EXPECT_EQ(currentScene, nullptr);
        for (TC_SPRITE* border : borderImages) EXPECT_EQ(border, nullptr);
        EXPECT_EQ(sharedFont(20, 0), nullptr);
        EXPECT_EQ(effectSound(SOUND_BUTTON_CLICK), nullptr);
        for (TC_SOUND* track : musicSounds) EXPECT_EQ(track, nullptr);
        EXPECT_FALSE(tcINPUT || tcWINDOW || tcRENDER || tcTIMER || tcRANDOM || tcSOUND || tcRESOURCE_LOADER)
            << "every engine component deleted and its slot emptied";
        EXPECT_EQ(TC_INPUT::fCurrent(), nullptr);
        EXPECT_EQ(TC_RANDOM::fCurrent(), nullptr);
        EXPECT_EQ(TC_RENDER::fCurrent(), nullptr);
        for (TC_CALLBACK* slot : {callbackUpdate, callbackDraw, callbackAfterStart, callbackKeyDown, callbackKeyUp,
                                  callbackMouseMove, callbackEngineError, callbackFocusLost, callbackFocusGained,
                                  callbackClose, callbackToggleFullscreen, callbackTextureReleased})
            EXPECT_EQ(slot, nullptr);
        EXPECT_NE(callbackGameEntry, nullptr) << "the entry stays registered for the next run";
    }
    // Clears the players read from the file, so later tests do not start with Ada.
    players.fill(PLAYER{});
    numberOfPlayers = 0;
    currentPlayer = 0;
}

// A second copy started while another runs with the same saves: it says so and
// leaves before any window, sound or save exists, and touches nothing in the
// folder, not even the temporary file of a save the other copy is writing.
TEST(Entry, ASecondCopyTellsThePlayerAndTouchesNoSave) {
    CLOSING_PLATFORM_IN_USE closing;
    test_support::TEMP_FOLDER temp;
    fs::current_path(temp.fPath());
    closing.platform.documentsFolder = std::optional<std::string>(temp.fString() + "/Documents");
    const fs::path folder = temp.fPath() / "Documents/Quillmoor/Pinvale";
    const std::string playersXml = "<players numberOfPlayers=\"1\" currentPlayer=\"0\"><player id=\"0\" name=\"Ada\"/></players>";
    test_support::fWriteFile(folder / "Saves/players.xml", playersXml);
    // The temporary file of a save being written by the other copy; it must still exist
    // afterwards.
    test_support::fWriteFile(folder / "Saves/player0.xml.tmp-Zz9Yy8", "<info/>");
    fs::create_directories(folder / "Statistics");
    // Holding the lock on pinvale.lock in the user folder plays the part of the copy already
    // running.
    TVK::TC_FILE_LOCK otherCopy;
    ASSERT_EQ(otherCopy.fAcquire((folder / "pinvale.lock").string()), TVK::TC_FILE_LOCK::LOCKED);
    // The timestamp catches even a rewrite that leaves the content unchanged.
    const auto before = fs::last_write_time(folder / "Saves/players.xml");

    test_support::LOG_CAPTURE log;
    EXPECT_EQ(fCall(callbackGameEntry), 0) << "a second copy is no failure";
    EXPECT_FALSE(closing.platform.asked) << "no main loop ran";
    EXPECT_EQ(tcWINDOW, nullptr);
    EXPECT_EQ(tcSOUND, nullptr);
    ASSERT_EQ(closing.platform.messageBoxes.size(), 1u);
    EXPECT_NE(closing.platform.messageBoxes[0].find("already running"), std::string::npos)
        << closing.platform.messageBoxes[0];
    EXPECT_TRUE(log.fContains("Another copy of the game is running with " + folder.string())) << log.fText();
    EXPECT_EQ(test_support::fReadFile(folder / "Saves/players.xml"), playersXml);
    EXPECT_EQ(fs::last_write_time(folder / "Saves/players.xml"), before);
    EXPECT_TRUE(fs::exists(folder / "Saves/player0.xml.tmp-Zz9Yy8"));
    // The statistics file only appears for a counted launch, so its absence here and its presence
    // after the release tell the two starts apart.
    EXPECT_FALSE(fs::exists(folder / "Statistics/statistics.xml")) << "this launch is not counted";

    // Once the other copy has ended, the next start plays (and counts its launch).
    otherCopy.fRelease();
    closing.platform.messageBoxes.clear();
    EXPECT_EQ(fCall(callbackGameEntry), 0);
    EXPECT_TRUE(closing.platform.engineMade);
    EXPECT_TRUE(closing.platform.messageBoxes.empty());
    EXPECT_TRUE(fs::exists(folder / "Statistics/statistics.xml"));
}

TEST(Entry, EventsRouteToTheCurrentSceneOnlyAfterTheIntro) {
    test_support::LOG_CAPTURE log;
    std::vector<std::string> journal;
    RECORDING_SCENE scene(&journal);
    // currentScene and introScene are process-wide, so both are put back at the end.
    BASE_SCENE* saved = currentScene;
    INTRO_SPLASH* savedIntro = introScene;
    currentScene = &scene;
    introScene = nullptr;

    // With introRunning set, update, draw, key down and mouse move all reach nothing.
    introRunning = true;
    onUpdate(nullptr);
    onDraw(nullptr);
    onKeyDown(fCodeArgument(65));
    onMouseMove(nullptr);
    EXPECT_TRUE(journal.empty()) << "while the intro runs, the scene receives nothing";

    introRunning = false;
    onKeyUp(fCodeArgument(65));  // a key held through the intro still reports its release
    onUpdate(nullptr);
    onDraw(nullptr);
    onKeyDown(fCodeArgument(1));
    onMouseMove(nullptr);
    onEngineError(nullptr);
    // Each handler forwards exactly once, in the order it was called.
    EXPECT_EQ(journal, (std::vector<std::string>{"up 65", "update", "draw", "down 1", "move", "error"}));

    currentScene = nullptr;
    onEngineError(nullptr);  // dropped, no crash
    currentScene = saved;
    introScene = savedIntro;
}

TEST(Entry, SceneSwitchRule) {
    std::vector<std::string> journal;
    BASE_SCENE* saved = currentScene;
    // Cleared so that onUpdate reaches the scene.
    introRunning = false;
    // switchScene runs the new scene's fInit at once, which is why "leaving init" comes first.
    switchScene(new LEAVING_SCENE(&journal));
    onUpdate(nullptr);
    onUpdate(nullptr);  // leaves here
    onUpdate(nullptr);  // the successor's first update
    // Trace: the first update only counts. The second initialises the successor ("init"), then the
    // leaving scene deletes itself. The third reaches the successor, so it gets no update in the
    // frame in which it was made.
    EXPECT_EQ(journal, (std::vector<std::string>{"leaving init", "init", "leaving deleted", "update"}));
    // The RECORDING_SCENE made by LEAVING_SCENE belongs to the test from here on.
    delete currentScene;
    currentScene = saved;
}

TEST(Entry, FocusLossPausesOnlyALevelOnce) {
    test_support::LOG_CAPTURE log;
    struct CASE {
        bool started;
        int32_t kind;
        int losses;
        bool paused;
    };
    // Only a started level pauses. Two losses still leave the request set, so a repeated loss does
    // not clear it. A menu, a level that has not started, or an editor never pause, however often
    // focus is lost.
    const CASE cases[] = {
        {true, SCENE_KIND_LEVEL, 2, true},
        {true, SCENE_KIND_MAINMENU, 1, false},
        {false, SCENE_KIND_LEVEL, 1, false},
        {true, SCENE_KIND_EDITOR, 3, false},
    };
    for (const auto& c : cases) {
        scenesStarted = c.started;
        currentSceneKind = c.kind;
        // Cleared for each case so a request from the case before cannot pass for this one.
        pauseRequested = false;
        for (int i = 0; i < c.losses; ++i) onFocusLost(nullptr);
        EXPECT_EQ(pauseRequested, c.paused) << c.kind;
    }
    // Cleared so that later tests do not find a pending pause.
    pauseRequested = false;
    EXPECT_TRUE(log.fContains("\nFocusLost!"));
    onFocusGained(nullptr);
    EXPECT_TRUE(log.fContains("\nFocusGAIN!"));
}
