#pragma once
// Up to five named players share one installation. Each has his own options,
// money, bonus stock, trophy flags, trophy statistics and hint flags, kept in a
// fixed table of five records and in userFolder + "/Saves/players.xml".
#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>

constexpr int32_t MAX_PLAYERS = 5;
constexpr int32_t TROPHY_COUNT = 24;

struct PLAYER {
    std::u16string name;
    int32_t money = 0;
    float soundVolume = 0.0f;
    float musicVolume = 0.0f;
    bool isFullscreen = false;
    // True: the game's own mouse cursor; false: the system arrow.
    bool isMuteAll = false;
    int32_t currentBack = 0;
    int32_t currentCardType = 0;
    int32_t additionalCardPlaces = 0;
    int32_t reshuffles = 0;
    int32_t jokers = 0;
    int32_t isShowedFirstHint = 0;
    bool isShowedHint29 = false;
    // trophies[k - 1] is trophy flag k (1-24). Flags 6-8 are never stored.
    std::array<bool, TROPHY_COUNT> trophies{};
    int32_t packs300Junior = 0;
    int32_t packs300Professional = 0;
    int32_t reshufflesUsed = 0;
    int32_t jokersUsed = 0;
    // While the command line's display mode holds for this run, the player's own
    // choice, which the file keeps (isFullscreen is then the run's mode).
    std::optional<bool> savedFullscreen;
    // The game's window in windowed mode, client area in pixels, stored as one
    // attribute "windowSize" ("2048x1536"); 0 x 0 when none is known (files from
    // before it was kept): the window is then sized to fit the desktop.
    int32_t windowWidth = 0;
    int32_t windowHeight = 0;
};

// The highest money, bonus stock and counter a player can have: every gain stops
// there instead of wrapping round to a negative number, and the players file is
// read within it (money is stored unsigned, so "4294967295" would otherwise read
// as -1).
constexpr int32_t PLAYER_COUNT_LIMIT = INT32_MAX;
// Bought places: five reserve piles at most, the level file giving at least one.
constexpr int32_t PLACES_LIMIT = 4;

// value + amount, kept within 0 .. PLAYER_COUNT_LIMIT.
int32_t saturatingAdd(int32_t value, int64_t amount);

extern std::array<PLAYER, MAX_PLAYERS> players;
extern int32_t numberOfPlayers;  // 0-5
extern int32_t currentPlayer;    // index of the active slot

// userFolder + "/Saves/players.xml".
std::string playersFilePath();

// Reads the players file into the table. A missing or unreadable file gives no
// players (the start-up then applies the first-run defaults).
void loadPlayers();
// Slot 0 gets the first-run options (full screen, game cursor, half volumes, two
// reshuffles, three jokers; everything else 0) and becomes current.
void applyFirstRunDefaults();

// Rewrites the whole file from memory, every field of players 0..numberOfPlayers-1.
// Writes even in sandbox mode (adding, renaming and deleting players is not progress).
void savePlayers();
// The slot writers update one player's attributes in the existing file: the
// options (no money, no bought or won items), the money with the places, reshuffles
// and jokers it bought, the trophies, the statistics. They do
// nothing in sandbox mode, and nothing for a player the file does not contain.
void saveOptions(int32_t slot);
void saveMoneyAndBonuses(int32_t slot);
void saveTrophies(int32_t slot);
void saveStatistics(int32_t slot);

// Trophy flags k = 1..24 of the current player; other k read false and change nothing.
bool getTrophy(int32_t k);
void setTrophy(int32_t k);
void clearTrophies(int32_t slot);

// The current player's record, or null when there is none.
PLAYER* currentPlayerRecord();
