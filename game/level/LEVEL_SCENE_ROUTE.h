#pragma once
// The way into a level for code that must not see the level's own headers (their
// sound names clash with the shell's).
class BASE_SCENE;

// A new, not yet initialised level scene for the current player's first open frame
// (it sets currentLevel and currentPack).
BASE_SCENE* newLevelScene();
// A new, not yet initialised level scene for currentLevel as the packs or frames
// scene chose it (currentPack follows it; a tenth frame starts at its first ball).
BASE_SCENE* newChosenLevelScene();
