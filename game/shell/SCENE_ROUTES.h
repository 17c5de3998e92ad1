#pragma once
// The ways from one scene to another. Every scene may include this; none
// includes another scene's folder. Each scene's folder defines its own entries.
class BASE_SCENE;

// Level (game/level) ---------------------------------------------------------
// A new, not yet initialised level scene for the current player's first open frame
// (it sets currentLevel and currentPack).
BASE_SCENE* newLevelScene();
// A new, not yet initialised level scene for currentLevel as the packs or frames
// scene chose it (currentPack follows it; a tenth frame starts at its first ball).
BASE_SCENE* newChosenLevelScene();
// A new, not yet initialised level scene for currentLevel as the editor leaves it.
BASE_SCENE* newEditedLevelScene();

// Level editor (game/editor) ----------------------------------------------------
// A new, not yet initialised editor for currentLevel.
BASE_SCENE* newEditorScene();

// Main menu (game/menus) ------------------------------------------------------
// A new, not yet initialised main menu scene.
BASE_SCENE* newMainMenuScene();
// Where the mode selection leads once the menu has slid away (next view 3): the
// level packs of the chosen mode.
using MAINMENU_EXIT_ROUTE = BASE_SCENE* (*)();
extern MAINMENU_EXIT_ROUTE mainMenuToLevelPacks;

// Level packs and frames (game/menus) ------------------------------------------
// A new, not yet initialised level packs scene for gameMode.
BASE_SCENE* newLevelPacksScene();
// A new, not yet initialised frames scene for currentPack.
BASE_SCENE* newFramesScene();
