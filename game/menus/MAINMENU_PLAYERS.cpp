// Adding, deleting and switching players from the main menu. Each player's
// progress and score history live in files named by his slot, so deleting a
// player moves the files of every later player one slot down, as their records move.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_WLABEL.h"
#include "framework/CORE/TC_LOG.h"
#include "framework/SERVICE/TC_WINDOW.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "game/menus/SCENE_CARD_GAME_MAINMENU.h"
#include "game/menus/WINDOW_CHANGE_PLAYER.h"
#include "game/menus/WINDOW_MODE_SELECTION.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PLAYER_OPTIONS.h"
#include "game/shell/RUN_DISPLAY_MODE.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SCORE_HISTORY.h"
#include "game/shell/SHARED_FONTS.h"
#include "game/shell/TEXTS.h"

using namespace TVK;
namespace fs = std::filesystem;

namespace {

bool fExists(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// Removes a progress file; a missing one is no error.
void fRemoveProgress(const std::string& path) {
    if (!fExists(path)) return;
    if (std::remove(path.c_str()) != 0) fLog("Progress file " + path + " cannot be deleted: " + std::strerror(errno));
}

// Moves a file that must not be read as anyone's progress out of the way, under
// a name no slot uses; it is kept, never deleted, since it may be the only copy.
bool fPutAside(const std::string& path) {
    if (!fExists(path)) return true;
    std::string aside = path + ".orphaned";
    for (int n = 2; fExists(aside) && n < 100; ++n) aside = path + ".orphaned-" + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        fLog("Progress file " + path + " cannot be put aside: " + std::strerror(errno));
        return false;
    }
    fLog("Progress file " + path + " kept aside as " + aside);
    return true;
}

// Moves one progress file to the slot below. The target belongs to the player
// who was there before and must not survive as someone else's progress; a target
// that cannot be replaced is put aside, and the move tried again.
void fMoveProgress(const std::string& from, const std::string& to) {
    if (!fExists(from)) {
        fRemoveProgress(to);
        if (fExists(to)) fPutAside(to);
        return;
    }
    if (std::rename(from.c_str(), to.c_str()) == 0) return;
    fLog("Progress file " + from + " cannot be renamed to " + to + ": " + std::strerror(errno));
    if (fExists(to) && fPutAside(to) && std::rename(from.c_str(), to.c_str()) == 0) return;
    // The player's progress stays under the old name, and nobody else reads it:
    // the slot it names is the next one to be moved or freed.
    fLog("Progress file " + from + " keeps its name");
}

void fSetCursorFor(const PLAYER& player) {
    if (tcWINDOW) tcWINDOW->fUseGameCursor(player.isMuteAll);
}

}  // namespace

void SCENE_CARD_GAME_MAINMENU::fAddPlayer(const std::u16string& name) {
    if (numberOfPlayers >= MAX_PLAYERS || numberOfPlayers < 0) return;
    // The first player gets the mode on screen: full screen, unless the player has
    // already switched it with the desktop's shortcut.
    bool inheritedFullscreen = tcGAME ? tcGAME->fullscreen : true;
    if (numberOfPlayers > 0) {
        if (const PLAYER* current = currentPlayerRecord()) inheritedFullscreen = fullscreenToSave(*current);
    }
    currentPlayer = numberOfPlayers;
    ++numberOfPlayers;

    PLAYER& player = players[currentPlayer];
    player = PLAYER{};
    player.name = name;
    player.soundVolume = 0.5f;
    player.musicVolume = 0.5f;
    player.money = getTextInt("shop_price_joker");
    player.isFullscreen = inheritedFullscreen;
    fLog(std::string("savedFullscreenModeOfPreviousPlayer: ") + (inheritedFullscreen ? "1" : "0"));
    applyFullscreenForThisRun(player);
    player.isMuteAll = true;
    player.reshuffles = 2;
    player.jokers = 3;
    // The window keeps the size it has.
    rememberWindowSize();
    fSetCursorFor(player);
    // A new player starts with no progress in either mode, whatever a file left in
    // this slot says.
    clearSlot(currentPlayer);
    for (FRAME_RECORD& record : levelsInfo[1][currentPlayer]) record.fill(0);
    for (const std::string& path : playerSaveFiles(currentPlayer)) fPutAside(path);

    if (changePlayerWindow) changePlayerWindow->fLayout(true);
    if (playerNameLabel) playerNameLabel->fSetText(name);
    savePlayers();
}

void SCENE_CARD_GAME_MAINMENU::fDeletePlayer(int32_t slot) {
    if (slot < 0 || slot >= numberOfPlayers) return;
    for (const std::string& path : playerSaveFiles(slot)) {
        fRemoveProgress(path);
        // What cannot be deleted must still not pass to the next player.
        if (fExists(path)) fPutAside(path);
    }
    for (int32_t i = slot; i < numberOfPlayers - 1; ++i) {
        players[i] = players[i + 1];
        for (int32_t mode = 0; mode < MODE_COUNT; ++mode) levelsInfo[mode][i] = levelsInfo[mode][i + 1];
        const std::vector<std::string> from = playerSaveFiles(i + 1);
        const std::vector<std::string> to = playerSaveFiles(i);
        for (size_t file = 0; file < from.size(); ++file) fMoveProgress(from[file], to[file]);
    }
    const int32_t last = numberOfPlayers - 1;
    players[last].name.clear();
    players[last].money = 0;
    for (int32_t mode = 0; mode < MODE_COUNT; ++mode)
        for (FRAME_RECORD& record : levelsInfo[mode][last]) record.fill(0);

    // The current player stays the same person: his record moved down one place
    // when someone listed above him went. Deleting the current player himself
    // hands the game to the first one.
    if (slot == currentPlayer) currentPlayer = 0;
    else if (slot < currentPlayer) --currentPlayer;
    --numberOfPlayers;
    if (numberOfPlayers > 0 && currentPlayer >= numberOfPlayers) currentPlayer = numberOfPlayers - 1;
    if (numberOfPlayers == 0) currentPlayer = 0;

    if (changePlayerWindow) changePlayerWindow->fLayout(true);
    if (playerNameLabel) playerNameLabel->fSetText(numberOfPlayers > 0 ? players[currentPlayer].name : u"");
    if (numberOfPlayers > 0) fSetCursorFor(players[currentPlayer]);
    savePlayers();
}

void SCENE_CARD_GAME_MAINMENU::fPlayerChanged() {
    fRefreshPlayerNames();
    if (modeSelectionWindow) modeSelectionWindow->fPlayerChanged();
}

bool WINDOW_CHANGE_PLAYER::fSwitchByMouse(int32_t mouseX, int32_t mouseY) {
    for (int32_t i = 0; i < numberOfPlayers; ++i) {
        if (i == currentPlayer) continue;
        const TS_VEC2 place = fGetPosition(*names[i]->fGetTransform());
        if (mouseX < place.x - NAME_BOX_LEFT || mouseX > place.x + NAME_BOX_RIGHT || mouseY < place.y - NAME_BOX_TOP ||
            mouseY > place.y + NAME_BOX_BOTTOM)
            continue;
        return fSwitchTo(i);
    }
    return false;
}

bool WINDOW_CHANGE_PLAYER::fSwitchTo(int32_t slot) {
    if (slot < 0 || slot >= numberOfPlayers || slot == currentPlayer) return false;
    // The display stays as it is: the new player takes over the old one's mode.
    const bool fullscreen = players[currentPlayer].isFullscreen;
    currentPlayer = slot;
    players[slot].isFullscreen = fullscreen;
    fSetCursorFor(players[slot]);
    fLayout(false);
    fLog("currentPlayer: " + std::to_string(slot));
    menu.fPlayerChanged();
    savePlayers();
    return true;
}
