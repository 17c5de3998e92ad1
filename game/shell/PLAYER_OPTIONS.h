#pragma once
// The options a player changes in an options window (the main menu's and the
// level's alike), each applied at once to the current player and to the game; none
// of them is written to the players file here (closing a window saves them).
#include <cstdint>

enum VOLUME_KIND : int32_t { VOLUME_SOUND = 0, VOLUME_MUSIC = 1 };

// The volume (clamped to 0-1) becomes the current player's, is logged as
// "Sound volume = " / "Music volume = " and drives the effect or music gains.
void setPlayerVolume(int32_t kind, float value);
// The current player's volume as the windows show it: within 0-1 (0 without a
// player or for a value that is not a number).
float playerVolume(int32_t kind);
// A knob's place on a track from trackStart to trackEnd as a volume, clamped to 0-1.
float volumeOfKnob(float knobX, float trackStart, float trackEnd);
// Green skittles of the six in a volume row: 6 x volume to the nearest whole
// number, halves upwards (0.08 shows none, 0.09 one).
int32_t greenSkittles(float volume);

// The card back (0-11) and card face style (0-2) dealt from now on, logged as
// "Card back = " / "Card type = "; values outside the range are ignored.
void setPlayerCardBack(int32_t back);
void setPlayerCardType(int32_t type);

// The display switches between full screen and a 1024 x 768 window at once.
void setPlayerFullscreen(bool fullscreen);
// The desktop's shortcut (F11, Alt+Enter): the display switches to the other mode
// at the resolution it has (the editor keeps its wider picture), the choice becomes
// the current player's and is saved with his options at once.
void togglePlayerFullscreen();
// The window's windowed size becomes the current player's, to be saved with his
// options (nothing when the window has none yet).
void rememberWindowSize();
// The current player's windowed size goes to the window before the display mode is
// set at start-up (none known: the window is sized to fit the desktop).
void applyPlayerWindowSize();
// isMuteAll: true shows the game's own cursor, false the system arrow, at once.
void setPlayerGameCursor(bool gameCursor);
// The cursor the current player's isMuteAll asks for (the system arrow without a player).
void applyPlayerCursor();
