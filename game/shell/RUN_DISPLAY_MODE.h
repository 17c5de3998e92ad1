#pragma once
// A display mode asked for on the command line holds for this run only: the player
// records show it (every scene that sets the mode follows it), while the players
// file keeps each player's own choice. The player's own choice in the game (the
// options, a key) ends it, and from then on everything is saved as usual.
#include <optional>

struct PLAYER;

// Full screen (true) or windowed (false) for this run; none: each player's own mode.
void setFullscreenForThisRun(std::optional<bool> fullscreen);
std::optional<bool> fullscreenForThisRun();

// Puts the run's mode into the record, keeping the player's own one for the file.
// Every read of the players file and every new record goes through it.
void applyFullscreenForThisRun(PLAYER& player);
void applyFullscreenForThisRunToAll();

// The player chose a mode himself: the records get their own modes back and the
// run's mode is over (the caller then sets the current player's new mode).
void endFullscreenForThisRun();

// The mode the players file keeps for this record.
bool fullscreenToSave(const PLAYER& player);
