/*
 * Points the game's user folder at a fresh folder under the test's temporary folder, creates its
 * Saves and Statistics subfolders, and clears the store's globals before and after each test.
 * Tests then write saves through the helpers and read back the folder's listing.
 */
#pragma once
// A fresh user folder for the players, progress and statistics files, and the
// store's process-wide state reset around every test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/shell/PLAYERS.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SAVE_FILE.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/USER_FOLDER.h"
#include "test_support.h"

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // saves() builds its path from temp, not from userFolder, so both must keep naming the
        // same Pinvale folder.
        userFolder = temp.fString() + "/Pinvale";
        std::filesystem::create_directories(saves());
        std::filesystem::create_directories(temp.fPath() / "Pinvale/Statistics");
        resetState();
    }
    void TearDown() override {
        setSaveFaultForTesting(-1);
        resetState();
    }
    // Runs in SetUp and TearDown, so no test inherits players, progress or mode from another.
    static void resetState() {
        players.fill(PLAYER{});
        numberOfPlayers = 0;
        currentPlayer = 0;
        levelsInfo = LEVELS_TABLE{};
        launchNumber = 0;
        sandboxMode = false;
        gameMode = 0;
    }
    std::filesystem::path saves() const { return temp.fPath() / "Pinvale/Saves"; }
    std::filesystem::path playersFile() const { return saves() / "players.xml"; }
    void writePlayersFile(const std::string& content) const { test_support::fWriteFile(playersFile(), content); }
    // Names of the files in the saves folder, sorted.
    std::vector<std::string> savesListing() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(saves()))
            names.push_back(entry.path().filename().string());
        // Directory iteration order is unspecified; sorting keeps listings comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    test_support::TEMP_FOLDER temp;
    test_support::LOG_CAPTURE log;
};
