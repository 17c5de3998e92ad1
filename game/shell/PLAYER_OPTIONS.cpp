/*
 * Applies each option at once to the current player's record and to the running game. Volumes are
 * clamped and handed to applyPlayerGains, card back and face style are range-checked, and display
 * mode, windowed size and cursor go to tcGAME and tcWINDOW. When currentPlayerRecord gives null,
 * the record is skipped, and most setters then do nothing at all. Of these functions, only
 * togglePlayerFullscreen writes the players file. Both full-screen switches first call
 * endFullscreenForThisRun and finish with rememberWindowSize.
 */
#include "game/shell/PLAYER_OPTIONS.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/CORE/TC_LOG.h"
#include "framework/SERVICE/TC_WINDOW.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/RUN_DISPLAY_MODE.h"
#include "game/shell/SHARED_SOUNDS.h"

using namespace TVK;

void setPlayerVolume(int32_t kind, float value) {
    PLAYER* player = currentPlayerRecord();
    if (!player) return;
    // NaN and infinities become 0; other values are clamped, so 1.4 is stored as 1.0.
    value = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    if (kind == VOLUME_SOUND) {
        player->soundVolume = value;
        fLog("Sound volume = " + std::to_string(value));
    } else {
        player->musicVolume = value;
        fLog("Music volume = " + std::to_string(value));
    }
    applyPlayerGains();
}

float playerVolume(int32_t kind) {
    const PLAYER* player = currentPlayerRecord();
    if (!player) return 0.0f;
    const float value = kind == VOLUME_SOUND ? player->soundVolume : player->musicVolume;
    // Clamped again on reading, because the record holds whatever was stored, not only values set
    // above.
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

float volumeOfKnob(float knobX, float trackStart, float trackEnd) {
    // A zero-length or reversed track (or a NaN end) gives 0 rather than dividing by zero or a
    // negative span. Example: a knob at 150 on a track from 100 to 300 gives 0.25.
    if (!(trackEnd > trackStart)) return 0.0f;
    return std::clamp((knobX - trackStart) / (trackEnd - trackStart), 0.0f, 1.0f);
}

int32_t greenSkittles(float volume) {
    // A volume read from a hand-edited file may lie outside 0-1: the row shows its ends.
    if (!std::isfinite(volume)) return 0;
    // Example: 0.5 gives floor(3.5) = 3 green; 1.3 gives floor(8.3) = 8, so white is -2, clamped
    // to 0, and all 6 are green.
    const int32_t white = 6 - static_cast<int32_t>(std::floor(6.0f * volume + 0.5f));
    return 6 - std::clamp(white, 0, 6);
}

void setPlayerCardBack(int32_t back) {
    PLAYER* player = currentPlayerRecord();
    if (!player || back < 0 || back > 11) return;
    player->currentBack = back;
    fLog("Card back = " + std::to_string(back));
}

void setPlayerCardType(int32_t type) {
    PLAYER* player = currentPlayerRecord();
    if (!player || type < 0 || type > 2) return;
    player->currentCardType = type;
    fLog("Card type = " + std::to_string(type));
}

void setPlayerFullscreen(bool fullscreen) {
    // The player's own choice outlasts a mode the command line gave this run.
    endFullscreenForThisRun();
    if (PLAYER* player = currentPlayerRecord()) player->isFullscreen = fullscreen;
    fLog(std::string("Fullscreen = ") + (fullscreen ? "1" : "0"));
    // The size is fixed here, unlike the toggle, which keeps the current resolution.
    if (tcGAME) fSetDisplayMode(tcGAME, 1024, 768, fullscreen);
    rememberWindowSize();
}

void togglePlayerFullscreen() {
    if (!tcGAME) return;
    // The new mode comes from the game's actual mode, not from the record, so the toggle works
    // without a player.
    const bool fullscreen = !tcGAME->fullscreen;
    // As in the options: the player's own choice outlasts the command line's.
    endFullscreenForThisRun();
    if (PLAYER* player = currentPlayerRecord()) player->isFullscreen = fullscreen;
    fLog(std::string("Fullscreen = ") + (fullscreen ? "1" : "0"));
    fSetDisplayMode(tcGAME, tcGAME->resolution.x, tcGAME->resolution.y, fullscreen);
    rememberWindowSize();
    // The file is written only while a player exists; other option changes are left to the caller
    // to save.
    if (numberOfPlayers > 0) saveOptions(currentPlayer);
}

void rememberWindowSize() {
    PLAYER* player = currentPlayerRecord();
    if (!tcWINDOW || !player) return;
    const TS_POINT size = tcWINDOW->fWindowedSize();
    // A non-positive size is ignored, so a record of 0 x 0 keeps meaning that no size is known.
    if (size.x <= 0 || size.y <= 0) return;
    player->windowWidth = size.x;
    player->windowHeight = size.y;
}

void applyPlayerWindowSize() {
    const PLAYER* player = currentPlayerRecord();
    if (!tcWINDOW || !player || numberOfPlayers <= 0) return;
    // A record of 0 x 0 is passed on unchanged.
    tcWINDOW->fSetWindowedSize({player->windowWidth, player->windowHeight});
}

void setPlayerGameCursor(bool gameCursor) {
    if (PLAYER* player = currentPlayerRecord()) player->isMuteAll = gameCursor;
    fLog(std::string("Game cursor = ") + (gameCursor ? "1" : "0"));
    if (tcWINDOW) tcWINDOW->fUseGameCursor(gameCursor);
}

void applyPlayerCursor() {
    const PLAYER* player = currentPlayerRecord();
    // Without a player this passes false: the system arrow.
    if (tcWINDOW) tcWINDOW->fUseGameCursor(player && player->isMuteAll);
}
