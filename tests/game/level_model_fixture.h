#pragma once
// A fresh game-wide state for level model tests: one player, empty progress,
// the game's own texts, a user folder in a temporary folder, and a recorder for
// everything the model hands to its scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/level/LEVEL_MODEL.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/TEXTS.h"
#include "game/shell/USER_FOLDER.h"
#include "test_support.h"

struct RECORDING_HOST : LEVEL_HOST {
    std::vector<std::string> messages;
    std::vector<int32_t> hints;
    std::vector<int32_t> closedHints;
    std::vector<int32_t> trophies;
    std::vector<LEVEL_SOUND> sounds;
    int32_t finishWindows = 0;
    int32_t nextBalls = 0;
    void fPlaySound(LEVEL_SOUND sound) override { sounds.push_back(sound); }
    void fShowMessage(const std::string& text, bool) override { messages.push_back(text); }
    void fShowHint(int32_t n, const std::string&) override { hints.push_back(n); }
    void fCloseHint(int32_t n) override { closedHints.push_back(n); }
    void fShowTrophyWindow(int32_t n) override { trophies.push_back(n); }
    void fShowFinishWindow() override { ++finishWindows; }
    void fStartNextBall() override { ++nextBalls; }
};

class LevelModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The source tree's texts, found from the environment ctest sets or from
        // this file's own place when the test program is run by hand.
        const char* source = std::getenv("PINVALE_SOURCE_DIR");
        const std::string root =
            source ? std::string(source) : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().string();
        const std::string texts = root + "/Resources/texts/texts.xml";
        ASSERT_TRUE(textsDocument.load_file(texts.c_str())) << texts;
        userFolder = temp.fString();
        std::filesystem::create_directories(temp.fPath() / "Saves");
        players = {};
        numberOfPlayers = 1;
        currentPlayer = 0;
        players[0].name = u"Tester";
        players[0].money = 500;
        levelsInfo = {};
        launchNumber = 5;
        gameMode = 0;
        currentPack = 0;
        currentLevel = 3;
        levelAttempts = {};
        hintShown = {};
        pauseRequested = false;
        sandboxMode = false;
        resetTenthFrameState();
        for (int32_t level = 0; level < 120; ++level) levelsInfo[0][0][level][FIELD_RESULT] = 1;
    }
    // Leaves the game-wide state as a fresh process has it, so tests that run
    // later in the same program start clean.
    void TearDown() override {
        resetTenthFrameState();
        textsDocument.reset();
        userFolder.clear();
        players = {};
        numberOfPlayers = 0;
        currentPlayer = 0;
        levelsInfo = {};
        launchNumber = 0;
        gameMode = 0;
        currentPack = 0;
        currentLevel = 0;
        levelAttempts = {};
        hintShown = {};
        pauseRequested = false;
        sandboxMode = false;
    }

    // Sets one text value (the element is created when missing).
    static void setText(const std::string& key, const std::string& value) {
        pugi::xml_node root = textsDocument.child("texts");
        pugi::xml_node node = root.child(key.c_str());
        if (!node) node = root.append_child(key.c_str());
        if (!node.attribute("text")) node.append_attribute("text");
        node.attribute("text").set_value(value.c_str());
    }

    // Writes a level file into the temporary folder and returns its path.
    std::string writeLevelFile(const std::string& name, const std::string& xml) {
        const auto path = temp.fPath() / name;
        test_support::fWriteFile(path, xml);
        return path.string();
    }

    test_support::HEADLESS_PLATFORM headless;
    test_support::LOG_CAPTURE log;
    test_support::TEMP_FOLDER temp;
    RECORDING_HOST host;
};

// Ten pins in a row at y 150 and four plain cards at y 350, no covering; all face
// up with fixed values so tests can reason about pairs.
inline std::string rowLevel(const std::string& values, int32_t stock = 20, int32_t piles = 2, int32_t bonus = 0) {
    std::string xml = "<level countOfCards=\"14\" numberOfCardsInStockPile=\"" + std::to_string(stock) +
                      "\" numberOfReservePiles=\"" + std::to_string(piles) + "\" numberOfBonusCards=\"" +
                      std::to_string(bonus) + "\">";
    size_t at = 0;
    for (int32_t slot = 0; slot < 14; ++slot) {
        const size_t comma = values.find(',', at);
        const std::string value = values.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        at = comma == std::string::npos ? values.size() : comma + 1;
        const float x = 80.0f + (slot % 10) * 90.0f;
        const float y = slot < 10 ? 150.0f : 350.0f;
        xml += "<card id=\"" + std::to_string(slot) + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
               "\" zLayer=\"0\" angle=\"0\" assignedValue=\"" + value + "\" isSpecial=\"" +
               (slot < 10 ? "true" : "false") + "\"/>";
    }
    return xml + "</level>";
}
